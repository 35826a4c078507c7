/*
 * Turns stored progress into a text of "key,value|" entries and back. GameDataToString gathers
 * preferences into parseData, and DataBoxing writes that into data. StringToGameData parses the
 * whole text before it sets a preference, so a faulty record leaves the store untouched. A good
 * record is merged in: keys it does not mention keep their values.
 */
#include "content/ProgressRecord.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace {

// Map and zone keys are recorded by presence alone: whatever number is stored under them, the
// record carries this one, and a restore writes it back.
constexpr int kStoredMark = 1;

// A record value: an optional "-" and decimal digits, in the signed 32-bit range.
std::optional<int> RecordValue(std::string_view text) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" reads as 12 but stops before the end, while "3000000000" is
    // consumed whole and reports a range error.
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string Shortened(std::string_view text) {
    constexpr std::size_t kShown = 40;
    return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

// The pairs of a record, or the first fault with the entry's number (from 1).
LoadResult<OrderedMap<std::string, int>> ParseRecord(std::string_view text) {
    using Result = LoadResult<OrderedMap<std::string, int>>;
    OrderedMap<std::string, int> pairs;
    std::size_t start = 0;
    int entry = 0;
    // An entry counts only once its bar is found: "a,1|b,2" yields a alone, and an empty text
    // succeeds with no pairs.
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos;
         start = bar + 1, bar = text.find('|', start)) {
        ++entry;
        const std::string_view item = text.substr(start, bar - start);
        // The first comma splits the entry, so "a,1,2" has the value "1,2" and is refused.
        const std::size_t comma = item.find(',');
        const std::string where =
            "progress record entry " + std::to_string(entry) + " \"" + Shortened(item) + "\"";
        if (comma == std::string_view::npos) {
            return Result::Failure(where + " has no \",\"");
        }
        if (comma == 0) {
            return Result::Failure(where + " has an empty key");
        }
        const std::optional<int> value = RecordValue(item.substr(comma + 1));
        if (!value) {
            return Result::Failure(where + " has a value that is not a whole number");
        }
        // When a key is repeated, the later value replaces the earlier one.
        pairs.insert_or_assign(std::string(item.substr(0, comma)), *value);
    }
    return Result::Success(std::move(pairs));
}

}  // namespace

std::string ProgressRecord::GameDataToString(const MapCatalog& mapData, const PrefsView& prefs) {
    parseData.clear();
    data = std::string();
    const auto addIfStored = [&](const std::string& key) {
        if (prefs.has(key)) {
            parseData.insert_or_assign(key, kStoredMark);
        }
    };
    for (const auto& [key, map] : mapData) {
        addIfStored(key);
        if (map.bigMap) {
            // A big map with key K and 3 zones has K, K_1, K_2 and K_3 looked up.
            const int zones = map.ZoneCount();
            for (int n = 1; n <= zones; ++n) {
                addIfStored(key + "_" + std::to_string(n));
            }
        }
    }
    for (int n = 1; n <= maxChapter; ++n) {
        const std::string key = std::to_string(n) + "_Clr";
        if (prefs.has(key)) {
            parseData.insert_or_assign(key, prefs.get(key));
        }
    }
    // Unlike the keys above, these two are written even when nothing is stored, with the 0 that
    // get returns for a missing key.
    parseData.insert_or_assign("Coin", prefs.get("Coin"));
    parseData.insert_or_assign("FirstStart", prefs.get("FirstStart"));
    DataBoxing();
    return *data;
}

void ProgressRecord::DataBoxing() {
    std::string text;
    for (const auto& [key, value] : parseData) {
        text += key;
        text += ',';
        text += std::to_string(value);
        text += '|';
    }
    data = std::move(text);
}

RestoreResult ProgressRecord::StringToGameData(const std::optional<std::string>& _data,
                                               PrefsView& prefs) {
    // Kept even when parsing fails, so after a fault data holds the refused text while parseData
    // is empty.
    data = _data;
    parseData.clear();
    if (!_data) {
        return {false, "data is Empty"};
    }
    LoadResult<OrderedMap<std::string, int>> pairs = ParseRecord(*_data);
    if (!pairs) {
        return {false, pairs.error()};
    }
    parseData = std::move(pairs).value();
    for (const auto& [key, value] : parseData) {
        prefs.set(key, value);
    }
    prefs.save();
    return {true, {}};
}

void ProgressRecord::DataReset(PrefsView& prefs) {
    prefs.clear();
    prefs.save();
}
