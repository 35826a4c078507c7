/*
 * Counts progress by asking the store whether a key exists; the stored value is not read, so a key
 * saved with 0 counts too.
 */
#include "logic/ChapterMapKeySet.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kPageSize = 12;
constexpr std::size_t kKeysTestedDivisor = 5;

int CountStored(const std::vector<std::string>& keys, const PrefsView& prefs) {
    return static_cast<int>(std::count_if(keys.begin(), keys.end(),
                                          [&](const std::string& key) { return prefs.has(key); }));
}

}  // namespace

int ChapterMapKeySet::CurClearNormalMapSettingNum(const PrefsView& prefs) const {
    return CountStored(normalMapKeySet, prefs);
}

int ChapterMapKeySet::CurClearNormalMapNum(const PrefsView& prefs) const {
    const std::size_t length = normalMapKeySet.size();
    const std::size_t pages = length / kPageSize;
    // The tested run grows with the list while the page step stays 12. With 30 keys there are 2
    // pages of 6 tests, indices 0-5 and 12-17; with 120 keys page 9 starts at 108 and tests up to
    // 131, so it cannot count.
    const std::size_t tested = length / kKeysTestedDivisor;
    int cleared = 0;
    for (std::size_t page = 0; page < pages; ++page) {
        bool complete = true;
        for (std::size_t i = 0; i < tested && complete; ++i) {
            // Long lists reach past their end; a key that is not there is not cleared.
            const std::size_t index = kPageSize * page + i;
            complete = index < length && prefs.has(normalMapKeySet[index]);
        }
        cleared += complete ? 1 : 0;
    }
    return cleared;
}

int ChapterMapKeySet::CurClearBigMapNum(const PrefsView& prefs) const {
    return CountStored(bigMapKeySet, prefs);
}
