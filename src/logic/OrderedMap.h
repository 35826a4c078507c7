// A dictionary that keeps its entries in insertion order, for catalogs and records that must be
// walked in document order. Named like the standard containers so that range-for works.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Adds a new entry at the end; false (and no change) when the key is already present.
    bool insert(K key, V value) {
        if (!index_.try_emplace(key, entries_.size()).second) {
            return false;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    // Replaces the value of a present key in its place, or adds the entry at the end.
    void insert_or_assign(K key, V value) {
        if (V* old = find(key)) {
            *old = std::move(value);
            return;
        }
        insert(std::move(key), std::move(value));
    }

    const V* find(const K& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* find(const K& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    // The i-th entry in insertion order.
    const value_type& operator[](std::size_t i) const { return entries_[i]; }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

  private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t> index_;
};
