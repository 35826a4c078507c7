// The stage catalog as the game keeps it: checked whole when its text is read (the document,
// the keys and every stage's group structure, as ReadStageCatalog checks them), but a stage's
// numbers are read only when that stage is first asked for. A catalog of 1,500 stages is then
// mostly a scan, and a stage load reads one element.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "logic/LoadResult.h"
#include "logic/StageData.h"

class CatalogXml;

class StageCatalogIndex {
  public:
    // The catalog of that text, or the first fault, with the same error line as
    // ReadStageCatalog gives.
    static LoadResult<StageCatalogIndex> Read(std::string_view text);

    // Takes over the stages `older` has read whose attributes are the same here, so that a
    // changed text reads again only what changed, and `older` has little left to free.
    void KeepReadStagesOf(StageCatalogIndex& older);

    // The stage of that key, read on first use; null for an unknown key.
    const StageData* find(const std::string& key) const;
    bool contains(const std::string& key) const { return index_.count(key) != 0; }
    // Where a stage stands in document order; size() for an unknown key.
    std::size_t position(const std::string& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? entries_.size() : it->second;
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Stages in document order, read as they are reached.
    const std::string& key_at(std::size_t i) const { return entries_[i].key; }
    const StageData& at(std::size_t i) const;

    class const_iterator {
      public:
        using value_type = std::pair<const std::string&, const StageData&>;
        const_iterator(const StageCatalogIndex* c, std::size_t i) : c_(c), i_(i) {}
        value_type operator*() const { return {c_->key_at(i_), c_->at(i_)}; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

      private:
        const StageCatalogIndex* c_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries_.size()}; }

  private:
    // Views into text_ of one stage's attributes.
    struct Entry {
        std::string key;
        std::string_view storageSize, spin, blocknum, data, hintdata, emptydata;
        mutable std::optional<StageData> stage;
    };

    // The parsed document, which the entries' views point into. Its error lines are only asked
    // for while reading: they also read the text the catalog was read from.
    // Copies share it.
    std::shared_ptr<const CatalogXml> xml_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
