// The rules of a stage's end and of the help, called directly.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logic/MemoryPrefs.h"
#include "logic/PrefKeys.h"
#include "logic/StageRules.h"

namespace {

using tessera::ZoneKey;

// Zone keys of map 10001 for the given zones.
MemoryPrefs ClearedZones(const std::vector<int>& zones) {
    // Only the zone keys are stored, such as "10001_4" for zone 4. The map's own key "10001" stays
    // out, and a test that wants the whole map done sets it itself.
    MemoryPrefs prefs;
    for (const int z : zones) {
        prefs.set(ZoneKey(10001, z), 1);
    }
    return prefs;
}

// Both ends are included: Range(2, 25) holds 24 zones. With from above to the list is empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int z = from; z <= to; ++z) {
        v.push_back(z);
    }
    return v;
}

TEST(ScrollPage, PageOfTheClearedMapTwelveToAPage) {
    // Guards the off-by-one of the page: the 12th stage is still on page 0, the 13th is not.
    const struct {
        // The rows follow (code % 1000 - 1) / 12 in whole numbers: 1012 gives 11 / 12 = 0, 1013
        // gives 12 / 12 = 1 and 2025 gives 24 / 12 = 2. Big map codes, with five digits, have no
        // page.
        int mapCode;
        std::optional<int> page;
    } cases[] = {
        {1001, 0},
        {1012, 0},
        {1013, 1},
        {2024, 1},
        {2025, 2},
        {4060, 4},
        {9999, (999 - 1) / 12},
        {10001, std::nullopt},
        {10312, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tessera::NormalScrollPage(c.mapCode), c.page) << c.mapCode;
    }
}

TEST(ScrollPage, KeyOfEachChapterAndNoneOutside) {
    // The chapter index counts from 0 and the key name from 1, so index 3 reads Ch4.
    EXPECT_EQ(tessera::NormalScrollPosKey(0), "Ch1NormalScrollPos");
    EXPECT_EQ(tessera::NormalScrollPosKey(3), "Ch4NormalScrollPos");
    EXPECT_EQ(tessera::NormalScrollPosKey(-1), std::nullopt);
    EXPECT_EQ(tessera::NormalScrollPosKey(4), std::nullopt);
}

TEST(RecordClear, FirstClearStoresItsKeyAReplayNothing) {
    // before and after are the full contents of the store, and first is the expected return value.
    // The replay row starts from 7 because a stored 1 would not show whether the replay wrote over
    // it. The last row shows that the map's own key does not make one of its zones count as
    // cleared.
    const struct {
        const char* name;
        bool bigMap;
        int key, zone;
        bool skip;
        std::map<std::string, int> before, after;
        bool first;
    } cases[] = {
        {"normal map", false, 1013, 0, false, {}, {{"1013", 1}}, true},
        {"normal replay", false, 1013, 0, false, {{"1013", 7}}, {{"1013", 7}}, false},
        {"zone", true, 10001, 3, false, {}, {{"10001_3", 1}}, true},
        {"zone replay keeps skip off",
         true,
         10001,
         3,
         true,
         {{"10001_3", 1}},
         {{"10001_3", 1}},
         false},
        {"zone of a normal key",
         true,
         10001,
         4,
         false,
         {{"10001", 1}},
         {{"10001", 1}, {"10001_4", 1}},
         true},
    };
    for (const auto& c : cases) {
        MemoryPrefs prefs(c.before);
        EXPECT_EQ(tessera::RecordClear(prefs, c.bigMap, c.key, c.zone, c.skip), c.first) << c.name;
        // The whole store is compared, so a key written by mistake fails the row just as a missing
        // one does.
        EXPECT_EQ(prefs.values, c.after) << c.name;
    }
}

TEST(RecordClear, SkipSwitchStoresEveryZoneOnTheFirstClear) {
    MemoryPrefs prefs;
    // Clearing zone 7 with the switch on stores zones 1 to 25. The map's own key is not among
    // them, so the checks below expect exactly 25 entries and no "10001".
    EXPECT_TRUE(tessera::RecordClear(prefs, true, 10001, 7, true));
    EXPECT_EQ(prefs.values.size(), 25u);
    EXPECT_TRUE(prefs.has("10001_1"));
    EXPECT_TRUE(prefs.has("10001_25"));
    EXPECT_FALSE(prefs.has("10001_26"));
    EXPECT_FALSE(prefs.has("10001"));
}

TEST(NextOpenZone, SearchesOnwardsAndWrapsSkippingListedAndCleared) {
    // The search starts at the zone after current, goes on to 25, continues at 1 and reaches
    // current itself last. Listed and cleared zones are passed over: from 4 with 5 listed the
    // answer is 6.
    const struct {
        const char* name;
        int current;
        std::vector<int> listed;
        std::vector<int> cleared;
        std::optional<int> next;
    } cases[] = {
        {"the following zone", 4, {5, 13, 21}, {4}, 6},
        {"listed zone skipped", 4, {5}, {}, 6},
        {"wrap from 25 to 1", 25, {}, Range(2, 25), 1},
        {"zone 3 after 8..25, 1, 2",
         7,
         {13, 21},
         [] {
             auto v = Range(8, 25);
             v.push_back(1);
             v.push_back(2);
             return v;
         }(),
         3},
        // The current zone is stored by the clear before the search runs, so none is left.
        {"none left", 9, {5, 13, 21}, Range(1, 25), std::nullopt},
        {"only the current zone open comes round again",
         9,
         {},
         [] {
             auto v = Range(1, 25);
             // Range starts at 1, so index 8 holds zone 9, the current one.
             v.erase(v.begin() + 8);
             return v;
         }(),
         9},
    };
    for (const auto& c : cases) {
        const MemoryPrefs prefs = ClearedZones(c.cleared);
        EXPECT_EQ(tessera::NextOpenZone(prefs, 10001, c.current, c.listed), c.next) << c.name;
    }
}

TEST(ClearCaption, ZoneCountUntilTheBigMapIsDone) {
    // These three zones are left out of both numbers in the caption: 25 - 3 gives the 22, and of
    // the stored zones 1, 5 and 13 only zone 1 counts.
    const std::vector<int> listed{5, 13, 21};
    const struct {
        const char* name;
        bool bigMap;
        std::vector<int> cleared;
        bool mapDone;
        std::string caption;
    } cases[] = {
        {"normal map", false, {}, false, "Garden"},
        {"5 of 22", true, {1, 2, 3, 4, 6}, false, "5 / 22"},
        // Listed zones never count as cleared, even when their key is stored.
        {"listed keys ignored", true, {1, 5, 13}, false, "1 / 22"},
        {"whole map done", true, {1, 2}, true, "Garden"},
    };
    for (const auto& c : cases) {
        MemoryPrefs prefs = ClearedZones(c.cleared);
        // The map's own key brings the name back, not the number of zones: the row that uses it
        // has just two zones stored.
        if (c.mapDone) {
            prefs.set("10001", 1);
        }
        EXPECT_EQ(tessera::ClearCaption(prefs, c.bigMap, 10001, listed, "Garden"), c.caption)
            << c.name;
    }
}

TEST(EasyMode, BlocksPlacedAndOfferByBlockCount) {
    // The two tables differ for stages without turning at 9, 11 and 13 blocks.
    const struct {
        // Without turning, the blocks placed rise to 1, 2, 3 and 4 at 8, 10, 12 and 14 blocks, and
        // the offer rises at 8, 9, 11 and 13. With turning, both rise at 6, 7, 9 and 11. The rows
        // sit on both sides of each step, so a limit moved by one fails.
        int blocks;
        bool spin;
        int placed;
        int offer;
    } cases[] = {
        {0, false, 0, 0},  {7, false, 0, 0},  {8, false, 1, 1},  {9, false, 1, 2},
        {10, false, 2, 2}, {11, false, 2, 3}, {12, false, 3, 3}, {13, false, 3, 4},
        {14, false, 4, 4}, {30, false, 4, 4}, {5, true, 0, 0},   {6, true, 1, 1},
        {7, true, 2, 2},   {8, true, 2, 2},   {9, true, 3, 3},   {10, true, 3, 3},
        {11, true, 4, 4},  {20, true, 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tessera::EasyModeBlockCount(c.blocks, c.spin), c.placed)
            << c.blocks << (c.spin ? " with turning" : "");
        EXPECT_EQ(tessera::EasyModeOffer(c.blocks, c.spin), c.offer)
            << c.blocks << (c.spin ? " with turning" : "");
    }
}

TEST(EasyMode, SwitchIsOnOnlyWhenStoredAsZero) {
    // The stored value is inverted, 0 for on. A missing key must therefore be told apart from a
    // stored 0, or a new player would start with the mode on.
    EXPECT_FALSE(tessera::EasyModeSwitchedOn(MemoryPrefs{}));
    EXPECT_TRUE(tessera::EasyModeSwitchedOn(MemoryPrefs({{PrefKey::EasyMode, 0}})));
    EXPECT_FALSE(tessera::EasyModeSwitchedOn(MemoryPrefs({{PrefKey::EasyMode, 1}})));
    EXPECT_FALSE(tessera::EasyModeSwitchedOn(MemoryPrefs({{PrefKey::EasyMode, -3}})));
}

}  // namespace

namespace {

// The store keeps zones under "map_zone", the stage catalog under "map|zone": mixing the two
// looks up a stage that is not there, or records a clear nobody reads.
TEST(StageKeys, StoreAndCatalogKeysOfAZone) {
    // The map may be given as text or as a number, and both forms must yield the same key.
    EXPECT_EQ(tessera::ZoneKey("10105", 7), "10105_7");
    EXPECT_EQ(tessera::ZoneKey(10105, 7), "10105_7");
    EXPECT_EQ(tessera::StageKey("10105", true, 7), "10105|7");
    // A normal stage has no zone, so the zone argument leaves no trace in its key.
    EXPECT_EQ(tessera::StageKey("1001", false, 0), "1001");
}

}  // namespace
