/*
 * Reads a preference and, when it lies outside its range, stores the clamped value, so the next
 * read finds a valid one and logs nothing. A missing key gives 0 and is neither clamped nor
 * stored.
 */
#include "game/common/StoredValue.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

int Within(eng::Prefs& prefs, const std::string& key, ValueRange range) {
    if (!prefs.has(key)) {
        return 0;
    }
    const int value = prefs.get(key);
    if (range.Holds(value)) {
        return value;
    }
    const int kept = range.Clamp(value);
    eng::log("preferences: " + ClampedLine(key, value, kept, range));
    prefs.set(key, kept);
    return kept;
}

}  // namespace

int StoredValue(eng::Prefs& prefs, const std::string& key) {
    const std::optional<ValueRange> range = StoredRange(key);
    return range ? Within(prefs, key, *range) : prefs.get(key);
}

int StoredValue(eng::Prefs& prefs, const std::string& key, ValueRange range) {
    if (const std::optional<ValueRange> own = StoredRange(key)) {
        range = {std::max(range.low, own->low), std::min(range.high, own->high)};
        // Ranges 5..9 and 0..2 do not meet and would give 5..2; raising the high end to 5 keeps
        // the range valid for clamping.
        range.high = std::max(range.low, range.high);
    }
    return Within(prefs, key, range);
}
