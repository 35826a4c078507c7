// Things other than pictures that a world makes once and shares after (a painter with its
// tables, a set of frames, a tally), each under a key naming what it is made from.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace eng {

// Kept by the world's resources, so a new world starts without any. Used on the main thread only:
// a painter running off it holds its own values, never this store.
class Kept {
  public:
    // The T kept under `key`: the first call keeps what `make` returns (a std::shared_ptr<T>; null
    // keeps nothing, and the next call asks again), every later one shares it. The same key
    // names different things for different types.
    template <class T, class Make>
    std::shared_ptr<T> get(const std::string& key, Make&& make) {
        const Slot slot{std::type_index(typeid(T)), key};
        if (const auto it = items_.find(slot); it != items_.end()) {
            return std::static_pointer_cast<T>(it->second);
        }
        std::shared_ptr<T> made = std::forward<Make>(make)();
        if (made) {
            items_.emplace(slot, made);
        }
        return made;
    }

    template <class T>
    bool has(const std::string& key) const {
        return items_.count(Slot{std::type_index(typeid(T)), key}) != 0;
    }
    std::size_t size() const { return items_.size(); }

  private:
    using Slot = std::pair<std::type_index, std::string>;
    std::map<Slot, std::shared_ptr<void>> items_;
};

}  // namespace eng
