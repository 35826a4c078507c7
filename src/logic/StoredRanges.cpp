/*
 * Finds the range of a preference key from its name alone: first among the fixed names, then by
 * the pattern of the numbered ones. Clamped builds on that lookup, while ClampedLine only words
 * the message and relies on its caller for the kept value and the range.
 */
#include "logic/StoredRanges.h"

#include <array>
#include <utility>

namespace {

constexpr ValueRange kSwitch{0, 1};

// Keys stored under one fixed name.
constexpr std::array<std::pair<std::string_view, ValueRange>, 10> kFixedKeys = {{
    {"Coin", {0, kMaxCoins}},
    // 0 is what the record carries for a player before the first start; 1..6 its steps.
    {"FirstStart", {0, 6}},
    {"EasyMode", kSwitch},
    {"EasyModeTuto", kSwitch},
    {"BgmMode", kSwitch},
    {"SoundMode", kSwitch},
    {"BgmVolume", kSwitch},
    {"EftVolume", kSwitch},
    {"RatePopupOn", kSwitch},
    {"MineDifficulty", {0, 2}},
}};

bool AllDigits(std::string_view text) {
    // An empty text is refused, so that "_3" and "10001_" do not pass as zone keys.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "Ch1NormalScrollPos" to "Ch4NormalScrollPos".
bool IsListPageKey(std::string_view key) {
    constexpr std::string_view kHead = "Ch", kTail = "NormalScrollPos";
    // The length is compared first: it makes the index of the chapter digit valid and stops head
    // and tail from overlapping in a short key.
    return key.size() == kHead.size() + 1 + kTail.size() && key.starts_with(kHead) &&
           key.ends_with(kTail) && key[kHead.size()] >= '1' && key[kHead.size()] <= '4';
}

// "curChagerOnBigMap0" to "curChagerOnBigMap3".
bool IsListViewKey(std::string_view key) {
    constexpr std::string_view kHead = "curChagerOnBigMap";
    return key.size() == kHead.size() + 1 && key.starts_with(kHead) && key.back() >= '0' &&
           key.back() <= '3';
}

// A map key ("1001") or a zone key ("10001_3"): 1 when cleared.
bool IsClearKey(std::string_view key) {
    // Only the first underscore splits the key. A second one falls into the zone part and fails
    // the digit test, as letters there do, so "1_2_3" is no clear key.
    const std::size_t bar = key.find('_');
    return bar == std::string_view::npos
               ? AllDigits(key)
               : AllDigits(key.substr(0, bar)) && AllDigits(key.substr(bar + 1));
}

}  // namespace

std::optional<ValueRange> StoredRange(std::string_view key) {
    for (const auto& [name, range] : kFixedKeys) {
        if (name == key) {
            return range;
        }
    }
    if (IsListPageKey(key)) {
        return ValueRange{0, kMaxListPage};
    }
    if (IsListViewKey(key) || IsClearKey(key)) {
        return kSwitch;
    }
    return std::nullopt;
}

int Clamped(std::string_view key, int value) {
    const std::optional<ValueRange> range = StoredRange(key);
    return range ? range->Clamp(value) : value;
}

std::string ClampedLine(std::string_view key, int value, int kept, ValueRange range) {
    return "\"" + std::string(key) + "\" " + std::to_string(value) + " is outside " +
           std::to_string(range.low) + ".." + std::to_string(range.high) + "; kept as " +
           std::to_string(kept);
}
