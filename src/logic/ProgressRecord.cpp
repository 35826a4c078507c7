#include "logic/ProgressRecord.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "logic/PrefKeys.h"
#include "logic/StoredRanges.h"

namespace {

constexpr int kStoredMark = 1;

// A record value: an optional "-" and decimal digits, in the signed 32-bit range.
std::optional<int> RecordValue(std::string_view text) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Whether the text is well-formed UTF-8: no stray, overlong or surrogate sequences and nothing
// beyond U+10FFFF. The store writes its keys as JSON, which takes nothing else.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char c = byte(i);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
        if (c < 0x80) {
            length = 1;
        } else if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            low = c == 0xe0 ? 0xa0 : 0x80;
            high = c == 0xed ? 0x9f : 0xbf;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            low = c == 0xf0 ? 0x90 : 0x80;
            high = c == 0xf4 ? 0x8f : 0xbf;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char b = byte(i + k);
            if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xbf)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Part of an entry for an error line: at most 40 bytes, and bytes that are not printable
// UTF-8 written as \xNN, so the line itself stays readable.
std::string Shortened(std::string_view text) {
    constexpr std::size_t kShown = 40;
    const std::string_view head = text.substr(0, kShown);
    std::string shown;
    const bool utf8 = IsUtf8(head);
    for (const char ch : head) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || (!utf8 && c >= 0x80)) {
            static constexpr char kHex[] = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xf];
        } else {
            shown += ch;
        }
    }
    return text.size() <= kShown ? shown : shown + "...";
}

// Map and zone keys: a decimal map key, or a map key, "_" and a zone number.
bool IsProgressKey(std::string_view key) {
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::size_t bar = key.find('_');
    return bar == std::string_view::npos
               ? digits(key)
               : digits(key.substr(0, bar)) && digits(key.substr(bar + 1));
}

// The pairs of a record, or the first fault with the entry's number (from 1).
LoadResult<OrderedMap<std::string, int>> ParseRecord(std::string_view text) {
    using Result = LoadResult<OrderedMap<std::string, int>>;
    OrderedMap<std::string, int> pairs;
    std::size_t start = 0;
    int entry = 0;
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos;
         start = bar + 1, bar = text.find('|', start)) {
        ++entry;
        const std::string_view item = text.substr(start, bar - start);
        const std::size_t comma = item.find(',');
        const std::string where =
            "progress record entry " + std::to_string(entry) + " \"" + Shortened(item) + "\"";
        if (comma == std::string_view::npos) {
            return Result::Failure(where + " has no \",\"");
        }
        if (comma == 0) {
            return Result::Failure(where + " has an empty key");
        }
        if (!IsUtf8(item.substr(0, comma))) {
            return Result::Failure(where + " has a key that is not valid UTF-8");
        }
        if (comma > ProgressRecord::maxKeyBytes) {
            return Result::Failure(where + " has a key of " + std::to_string(comma) +
                                   " bytes, more than the store takes (" +
                                   std::to_string(ProgressRecord::maxKeyBytes) + ")");
        }
        const std::optional<int> value = RecordValue(item.substr(comma + 1));
        if (!value) {
            return Result::Failure(where + " has a value that is not a whole number");
        }
        pairs.insert_or_assign(std::string(item.substr(0, comma)), *value);
    }
    // Every entry ends with "|": a tail without one is a record cut short or run together.
    if (start < text.size()) {
        return Result::Failure("progress record entry " + std::to_string(entry + 1) + " \"" +
                               Shortened(text.substr(start)) + "\" does not end with \"|\"");
    }
    return Result::Success(std::move(pairs));
}

// The keys the store would hold with the record's: those stored and the record's new ones.
std::size_t KeysAfterMerge(const OrderedMap<std::string, int>& pairs, const PrefsView& prefs) {
    std::size_t count = pairs.size();
    for (const std::string& key : prefs.keys()) {
        count += pairs.contains(key) ? 0 : 1;
    }
    return count;
}

// `what`: "entries", or "keys with those already stored".
std::string TooManyKeys(std::size_t count, std::string_view what) {
    return "progress record: " + std::to_string(count) + " " + std::string(what) +
           ", more than the store holds (" + std::to_string(ProgressRecord::maxStoredKeys) +
           " keys); nothing was stored";
}

// Brings every value within its key's range; the line that tells of the clamps, empty when
// there were none. One line for the record, however many values it had to change.
std::string ClampValues(OrderedMap<std::string, int>& pairs) {
    std::string first;
    int clamped = 0;
    for (const auto& [key, value] : pairs) {
        const std::optional<ValueRange> range = StoredRange(key);
        if (!range || range->Holds(value)) {
            continue;
        }
        const int kept = range->Clamp(value);
        if (clamped++ == 0) {
            first = ClampedLine(Shortened(key), value, kept, *range);
        }
        *pairs.find(key) = kept;
    }
    if (clamped == 0) {
        return {};
    }
    return "progress record: " + first +
           (clamped > 1 ? " (and " + std::to_string(clamped - 1) + " more clamped)" : "");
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
            const int zones = map.ZoneCount();
            for (int n = 1; n <= zones; ++n) {
                addIfStored(key + "_" + std::to_string(n));
            }
        }
    }
    // Stored progress the catalog does not list (a catalog that was rejected, or a picture
    // taken out of it) is carried all the same: a record without it would erase it from the
    // cloud copy.
    for (const std::string& key : prefs.keys()) {
        if (IsProgressKey(key) && parseData.find(key) == nullptr) {
            parseData.insert_or_assign(key, kStoredMark);
        }
    }
    for (int n = 1; n <= maxChapter; ++n) {
        const std::string key = PrefKey::ChapterClear(n);
        if (prefs.has(key)) {
            parseData.insert_or_assign(key, prefs.get(key));
        }
    }
    parseData.insert_or_assign(PrefKey::Coin, prefs.get(PrefKey::Coin));
    parseData.insert_or_assign(PrefKey::FirstStart, prefs.get(PrefKey::FirstStart));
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
    data = _data;
    parseData.clear();
    if (!_data) {
        return {false, "data is Empty", {}};
    }
    // Counted before the parse, so that a record of millions of entries is not built first.
    if (const auto entries =
            static_cast<std::size_t>(std::count(_data->begin(), _data->end(), '|'));
        entries > maxStoredKeys) {
        return {false, TooManyKeys(entries, "entries"), {}};
    }
    LoadResult<OrderedMap<std::string, int>> pairs = ParseRecord(*_data);
    if (!pairs) {
        return {false, pairs.error(), {}};
    }
    if (const std::size_t keys = KeysAfterMerge(pairs.value(), prefs); keys > maxStoredKeys) {
        return {false, TooManyKeys(keys, "keys with those already stored"), {}};
    }
    parseData = std::move(pairs).value();
    std::string note = ClampValues(parseData);
    for (const auto& [key, value] : parseData) {
        prefs.set(key, value);
    }
    if (!prefs.save()) {
        return {false, "progress record: its values are kept for this run but could not be saved",
                std::move(note)};
    }
    return {true, {}, std::move(note)};
}

bool ProgressRecord::DataReset(PrefsView& prefs) {
    prefs.clear();
    return prefs.save();
}
