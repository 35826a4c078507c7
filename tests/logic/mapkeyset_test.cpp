// Per-chapter progress counts: cleared pictures, fully cleared pages and done big maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/ChapterMapKeySet.h"
#include "logic/MemoryPrefs.h"

namespace {

// Keys "1001" .. of one chapter's list.
std::vector<std::string> ChapterKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i) {
        keys.push_back(std::to_string(1000 + i));
    }
    return keys;
}

// Stores picture numbers first..last (1-based) of the chapter.
void Clear(MemoryPrefs& prefs, int first, int last) {
    for (int i = first; i <= last; ++i) {
        prefs.set(std::to_string(1000 + i), 1);
    }
}

TEST(ChapterMapKeySetTest, CountsFullyClearedPages) {
    const struct {
        const char* what;
        int keys;
        std::vector<std::pair<int, int>> cleared;
        int pages;
    } cases[] = {
        {"pages one and three of five", 60, {{1, 12}, {25, 36}}, 2},
        {"page one lacks its last key", 60, {{1, 11}, {25, 36}}, 1},
        {"everything", 60, {{1, 60}}, 5},
        {"all but the last key", 60, {{1, 59}}, 4},
        // With 24 keys a page tests only its first 24 ÷ 5 = 4 keys.
        {"short list tests fewer keys", 24, {{1, 4}, {13, 16}}, 2},
        // With 120 keys the tenth page's test runs past the end of the list.
        {"long list, tested keys past the end", 120, {{1, 120}}, 9},
        {"fewer than a page", 11, {{1, 11}}, 0},
    };
    for (const auto& c : cases) {
        MemoryPrefs prefs;
        for (const auto& [first, last] : c.cleared) {
            Clear(prefs, first, last);
        }
        ChapterMapKeySet set;
        set.normalMapKeySet = ChapterKeys(c.keys);
        EXPECT_EQ(set.CurClearNormalMapNum(prefs), c.pages) << c.what;
    }
}

// Presence counts, whatever value is stored; keys of other lists do not.
TEST(ChapterMapKeySetTest, CountsStoredKeys) {
    MemoryPrefs prefs({{"1001", 1}, {"1005", 0}, {"1060", 7}, {"10001", 1}, {"10102", 1}});
    ChapterMapKeySet set;
    set.normalMapKeySet = ChapterKeys(60);
    set.bigMapKeySet = {"10001", "10002", "10003"};
    EXPECT_EQ(set.CurClearNormalMapSettingNum(prefs), 3);
    EXPECT_EQ(set.CurClearBigMapNum(prefs), 1);
}

}  // namespace
