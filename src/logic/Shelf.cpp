/*
 * Keeps a list of key and code pairs and turns it into text and back, one pair a line. Reading
 * stops at the first faulty line, so a shelf loads whole or not at all. Adding and merging look a
 * code up before they give it a key, so neither puts a code on the shelf a second time. Lookups
 * scan from the front, and the pointers they return hold only until the list changes.
 */
#include "logic/Shelf.h"

#include <algorithm>
#include <charconv>

namespace tessera {

// The length test also refuses leading zeros: "090001" parses to 90001 but has six characters. The
// end test refuses trailing text, as in "9000a".
bool IsShelfKey(std::string_view key) {
    int value = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    return ec == std::errc{} && end == key.data() + key.size() && key.size() == 5 &&
           value >= kShelfFirstKey && value <= kShelfLastKey;
}

LoadResult<Shelf> Shelf::Read(std::string_view text) {
    Shelf shelf;
    int lineNumber = 0;
    while (!text.empty()) {
        // With no newline left, find gives npos and both minimums fall back to the text's size, so
        // an unterminated last line is still read and the loop ends.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        const std::string_view code =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        const auto fault = [&](const std::string& why) {
            return LoadResult<Shelf>::Failure("shelf line " + std::to_string(lineNumber) + ": " +
                                              why);
        };
        if (!IsShelfKey(key)) {
            return fault("\"" + std::string(key.substr(0, 16)) + "\" is not a shelf key");
        }
        // A second space on the line ends up in the code and is refused here, as the alphabet has
        // no space.
        if (code.empty() ||
            code.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ") != std::string_view::npos) {
            return fault("no code after the key");
        }
        if (shelf.find(key) != nullptr) {
            return fault("the key " + std::string(key) + " comes twice");
        }
        shelf.entries_.push_back({std::string(key), std::string(code)});
    }
    return LoadResult<Shelf>::Success(std::move(shelf));
}

std::string Shelf::Text() const {
    std::string text;
    for (const ShelfEntry& e : entries_) {
        text += e.key + " " + e.code + "\n";
    }
    return text;
}

const ShelfEntry* Shelf::find(std::string_view key) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const ShelfEntry& e) { return e.key == key; });
    return it == entries_.end() ? nullptr : &*it;
}

const ShelfEntry* Shelf::findCode(std::string_view code) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const ShelfEntry& e) { return e.code == code; });
    return it == entries_.end() ? nullptr : &*it;
}

// Gives one past the highest key held: 90001 and 90003 give 90004. The result is empty when the
// whole range is taken.
std::string Shelf::FreeKey() const {
    // Keys are never given again while the shelf holds a later one, so that a deleted
    // picture's progress is not inherited by the next picture added.
    int next = kShelfFirstKey;
    for (const ShelfEntry& e : entries_) {
        next = std::max(next, std::stoi(e.key) + 1);
    }
    if (next <= kShelfLastKey) {
        return std::to_string(next);
    }
    // Reached only when 99999 is held; the lowest gap is then given, so 90001, 90003 and 99999
    // give 90002.
    for (int key = kShelfFirstKey; key <= kShelfLastKey; ++key) {
        if (find(std::to_string(key)) == nullptr) {
            return std::to_string(key);
        }
    }
    return {};
}

std::optional<std::string> Shelf::Add(const std::string& code) {
    if (const ShelfEntry* known = findCode(code)) {
        return known->key;
    }
    std::string key = FreeKey();
    if (key.empty()) {
        return std::nullopt;
    }
    entries_.push_back({key, code});
    return key;
}

bool Shelf::Remove(std::string_view key) {
    const auto before = entries_.size();
    std::erase_if(entries_, [&](const ShelfEntry& e) { return e.key == key; });
    return entries_.size() != before;
}

// A code held here keeps this shelf's key, whatever key the other copy has for it. A moved code
// can push the next one on: with 90001 here, the other's new codes at 90001 and 90002 land at
// 90002 and 90003.
void Shelf::Merge(const Shelf& other) {
    for (const ShelfEntry& e : other.entries_) {
        if (findCode(e.code) != nullptr) {
            continue;
        }
        if (find(e.key) == nullptr) {
            entries_.push_back(e);
        } else {
            Add(e.code);
        }
    }
    // Comparing keys as text gives number order because shelf keys all have five digits.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ShelfEntry& a, const ShelfEntry& b) { return a.key < b.key; });
}

}  // namespace tessera
