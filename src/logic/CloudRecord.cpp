// Cloud records: checked whole before use, merged so that progress only grows.
#include "logic/CloudRecord.h"

#include <algorithm>

#include "logic/MemoryPrefs.h"
#include "logic/PrefKeys.h"
#include "logic/StoredRanges.h"

namespace {

// The record's pairs, or the fault.
RestoreResult Parse(std::string_view text, ProgressRecord& record) {
    // The parse gets a throwaway store, so a malformed record cannot leave part of itself in the
    // player's; callers use what is in `record`.
    MemoryPrefs scratch;
    return record.StringToGameData(std::string(text), scratch);
}

// Values that count up (a balance, a tutorial step) rather than mark a clear.
bool IsCounter(const std::string& key) {
    return key == PrefKey::Coin || key == PrefKey::FirstStart || key.ends_with("_Clr");
}

}  // namespace

std::string CloudRecordFault(std::string_view text) {
    if (text.empty()) {
        return "the progress record is empty";
    }
    // The empty test above has to come first, since `back()` needs at least one character.
    if (text.back() != '|') {
        return "the progress record is cut short: its last entry has no \"|\"";
    }
    // Counting separators is cheap and happens before the parse, so an oversized text is turned
    // away without building its entries.
    if (const auto entries = static_cast<std::size_t>(std::count(text.begin(), text.end(), '|'));
        entries > kMaxCloudRecordEntries) {
        return "the progress record has " + std::to_string(entries) + " entries, more than the " +
               std::to_string(kMaxCloudRecordEntries) + " a record of this game can have";
    }
    ProgressRecord record;
    if (const RestoreResult parsed = Parse(text, record); !parsed) {
        return parsed.error;
    }
    for (const char* key : {PrefKey::Coin, PrefKey::FirstStart}) {
        if (record.parseData.find(key) == nullptr) {
            return std::string("the progress record has no \"") + key + "\" entry";
        }
    }
    return {};
}

RestoreResult MergeCloudRecord(std::string_view text, PrefsView& prefs) {
    ProgressRecord record;
    // Returns before the first `set`, so a record that fails to parse leaves the store as it was.
    if (RestoreResult parsed = Parse(text, record); !parsed) {
        return parsed;
    }
    for (const auto& [key, stored] : record.parseData) {
        // Clamped before comparing, so an out-of-range value cannot win the maximum. With 50 coins
        // stored, a record's 80 gives 80 and its 30 leaves 50. A key that is present and no
        // counter keeps the local value.
        const int value = Clamped(key, stored);
        if (!prefs.has(key)) {
            prefs.set(key, value);
        } else if (IsCounter(key)) {
            prefs.set(key, std::max(prefs.get(key), value));
        }
    }
    // The merged values stay in `prefs` when saving fails.
    if (!prefs.save()) {
        return {false, "progress record: merged for this run but could not be saved", {}};
    }
    return {true, {}, {}};
}
