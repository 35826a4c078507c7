// "My pictures": the player's own stages, each a key of the shelf's own range and the share
// code that is the stage. Kept as lines of text in the save folder and in the cloud copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/LoadResult.h"

namespace tessera {

// The shelf's keys, far from the shipped ones (pictures 1001..4999 by chapter, big maps
// 10001..10399 with their zones), so that a shelf stage's progress can never be taken for a
// shipped stage's, nor the other way round.
inline constexpr int kShelfFirstKey = 90001;
inline constexpr int kShelfLastKey = 99999;
// Twelve pictures a page, as a chapter's list.
inline constexpr int kShelfPageSize = 12;

bool IsShelfKey(std::string_view key);

struct ShelfEntry {
    std::string key;
    std::string code;

    bool operator==(const ShelfEntry&) const = default;
};

class Shelf {
  public:
    // The text of the shelf file: "KEY CODE" lines, oldest first. A blank text is an empty shelf;
    // a line that is not a shelf key and a code is an error naming the line.
    static LoadResult<Shelf> Read(std::string_view text);
    std::string Text() const;

    const std::vector<ShelfEntry>& entries() const { return entries_; }
    const ShelfEntry* find(std::string_view key) const;
    const ShelfEntry* findCode(std::string_view code) const;
    bool empty() const { return entries_.empty(); }

    // Adds the code under the first free key and gives that key; the key it has when the
    // shelf holds the code already; none when every key is taken.
    std::optional<std::string> Add(const std::string& code);
    bool Remove(std::string_view key);
    // Takes in what another copy of the shelf holds (the cloud's): codes not on this shelf
    // join it under their own key when it is free here, else under a free one.
    void Merge(const Shelf& other);

    bool operator==(const Shelf&) const = default;

  private:
    std::vector<ShelfEntry> entries_;
    std::string FreeKey() const;
};

}  // namespace tessera
