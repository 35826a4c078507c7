// The progress record: building it from the store in catalog order, storing it back (merging,
// malformed records rejected whole, values clamped to their keys' ranges, records the store
// cannot hold refused), the reset, and the stored keys' texts.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "logic/MemoryPrefs.h"
#include "logic/PrefKeys.h"
#include "logic/ProgressRecord.h"

namespace {

// Tests the text form of the player's progress in both directions against an in-memory store.
// GameDataToString writes "key,value|" entries from the store, using the catalog for their order;
// StringToGameData parses such a text, merges it into a store and saves once. The record object
// keeps the text in data and the parsed pairs in parseData, from which DataBoxing can write the
// text again. Parsing has to succeed as a whole before the store is touched.
MapCatalog SmallCatalog() {
    MapCatalog catalog;
    // The insertion order 1001, 10001, 1002 is deliberately not the text order, in which "10001"
    // sorts before "1001". A record that followed the store's sorted keys would therefore fail the
    // cases below.
    catalog.insert("1001", MapData(false, "Kite", "연", "たこ", 5, 5, 0, 0, 0, std::nullopt));
    catalog.insert("10001",
                   MapData(true, "Garden", "정원", "にわ", 25, 25, 0, 0, 5, std::vector<int>{5}));
    catalog.insert("1002", MapData(false, "Cup", "컵", "カップ", 6, 6, 6, 0, 0, std::nullopt));
    return catalog;
}

// Players' save files and cloud copies hold these texts: a key spelled anew loses their progress.
TEST(PrefKeyTest, KeysKeepTheTextsPlayersHaveStored) {
    const std::pair<std::string, std::string> keys[] = {
        {PrefKey::Coin, "Coin"},
        {PrefKey::FirstStart, "FirstStart"},
        {PrefKey::ChapterClear(1), "1_Clr"},
        {PrefKey::ChapterClear(4), "4_Clr"},
        {PrefKey::EasyMode, "EasyMode"},
        {PrefKey::BgmMode, "BgmMode"},
        {PrefKey::BgmVolume, "BgmVolume"},
        {PrefKey::SoundMode, "SoundMode"},
        {PrefKey::EftVolume, "EftVolume"},
        {PrefKey::EasyModeTuto, "EasyModeTuto"},
        {PrefKey::FirstDragHint, "FirstDragHint"},
        {PrefKey::TurnTipShown, "TurnTipShown"},
        {PrefKey::EmptyCellTipShown, "EmptyCellTipShown"},
        {PrefKey::RatePopupOn, "RatePopupOn"},
        {PrefKey::MainPlanetPage, "MainPlanetPage"},
        {PrefKey::BigMapView(0), "curChagerOnBigMap0"},
        {PrefKey::BigMapView(3), "curChagerOnBigMap3"},
    };
    for (const auto& [key, stored] : keys) {
        EXPECT_EQ(key, stored);
    }
}

// Catalog entries come first, then progress keys the catalog lacks, then chapter entries, and last
// Coin and FirstStart, which are written as 0 when the store has no such key. A stored 1002 with
// value 7 comes out as "1002,1", whereas 3_Clr keeps its -4.
TEST(ProgressRecordTest, BuildsEntriesInCatalogOrder) {
    const struct {
        const char* what;
        std::map<std::string, int> stored;
        const char* record;
    } cases[] = {
        {"the worked example",
         {{"1001", 1}, {"10001_1", 1}, {"10001_2", 1}, {"Coin", 57}, {"FirstStart", 1}},
         "1001,1|10001_1,1|10001_2,1|Coin,57|FirstStart,1|"},
        {"an empty store", {}, "Coin,0|FirstStart,0|"},
        // Map and zone entries always carry 1; chapter entries carry their value.
        {"odd stored values",
         {{"1002", 7}, {"10001", 3}, {"10001_25", 0}, {"3_Clr", -4}, {"1_Clr", 2}, {"Coin", -1}},
         "10001,1|10001_25,1|1002,1|1_Clr,2|3_Clr,-4|Coin,-1|FirstStart,0|"},
        {"keys outside the record", {{"5_Clr", 1}, {"EasyMode", 0}}, "Coin,0|FirstStart,0|"},
        // Stored progress is never left out, even of pictures and zones the catalog lacks.
        {"progress keys the catalog does not list",
         {{"10001_26", 1}, {"1003", 3}, {"1001", 1}, {"Coin", 2}},
         "1001,1|10001_26,1|1003,1|Coin,2|FirstStart,0|"},
    };
    for (const auto& c : cases) {
        // The store is const, so building a record can only read it.
        const MemoryPrefs prefs(c.stored);
        ProgressRecord record;
        EXPECT_EQ(record.GameDataToString(SmallCatalog(), prefs), c.record) << c.what;
        // The returned text must also be left in the record itself.
        EXPECT_EQ(record.data, c.record) << c.what;
    }
}

// With the picture catalog rejected (an empty one) the record still carries every map and zone
// key, so a cloud copy made from it erases nothing.
TEST(ProgressRecordTest, AnEmptyCatalogLosesNoProgress) {
    // With no catalog order to follow, the map keys are expected in text order, 10001 before 1001.
    // BgmMode is a setting and stays out of the record.
    const MemoryPrefs prefs({{"1001", 1},
                             {"10001", 1},
                             {"10001_3", 1},
                             {"2_Clr", 4},
                             {"Coin", 9},
                             {"FirstStart", 6},
                             {"BgmMode", 1}});
    ProgressRecord record;
    const std::string text = record.GameDataToString(MapCatalog(), prefs);
    EXPECT_EQ(text, "10001,1|10001_3,1|1001,1|2_Clr,4|Coin,9|FirstStart,6|");
    // Starting from an empty store means that a key found afterwards can only have come from the
    // record.
    MemoryPrefs fresh;
    ASSERT_TRUE(record.StringToGameData(text, fresh));
    for (const char* key : {"1001", "10001", "10001_3"}) {
        EXPECT_TRUE(fresh.has(key)) << key;
    }
}

// The values are in the store, but a store that cannot reach the disk makes the restore fail.
TEST(ProgressRecordTest, ARestoreThatCannotBeSavedReportsFailure) {
    MemoryPrefs prefs;
    // Makes the store's save fail while setting values still works.
    prefs.saveFails = true;
    ProgressRecord record;
    const RestoreResult result = record.StringToGameData("Coin,5|", prefs);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              "progress record: its values are kept for this run but could not be saved");
    // The failure does not roll the values back: Coin holds 5 for the rest of the run.
    EXPECT_EQ(prefs.get("Coin"), 5);
}

// A record read back stores the same values it was built from.
TEST(ProgressRecordTest, RoundTripsThroughAFreshStore) {
    // The values are chosen to survive the trip. A map key stored as 7 would come back as 1, and a
    // missing Coin or FirstStart would come back as 0, so either would break the comparison of the
    // whole stores.
    const MemoryPrefs source(
        {{"1001", 1}, {"10001_3", 1}, {"2_Clr", 12}, {"Coin", 23}, {"FirstStart", 6}});
    ProgressRecord record;
    const std::string text = record.GameDataToString(SmallCatalog(), source);
    MemoryPrefs target;
    ASSERT_TRUE(record.StringToGameData(text, target));
    EXPECT_EQ(target.values, source.values);
}

TEST(ProgressRecordTest, RestoreMergesIntoTheStore) {
    const struct {
        const char* what;
        std::optional<std::string> record;
        std::map<std::string, int> after;
        int saves;
    } cases[] = {
        {"a coin balance", "Coin,5|", {{"Coin", 5}, {"1001", 1}, {"BgmMode", 1}}, 1},
        {"a new key and a negative value",
         "10001_2,1|1_Clr,-3|",
         {{"Coin", 40}, {"1001", 1}, {"BgmMode", 1}, {"10001_2", 1}, {"1_Clr", -3}},
         1},
        {"the later of two values wins",
         "Coin,1|Coin,2|",
         {{"Coin", 2}, {"1001", 1}, {"BgmMode", 1}},
         1},
        {"an empty text still saves", "", {{"Coin", 40}, {"1001", 1}, {"BgmMode", 1}}, 1},
        {"none touches nothing", std::nullopt, {{"Coin", 40}, {"1001", 1}, {"BgmMode", 1}}, 0},
    };
    for (const auto& c : cases) {
        MemoryPrefs prefs({{"Coin", 40}, {"1001", 1}, {"BgmMode", 1}});
        ProgressRecord record;
        const RestoreResult result = record.StringToGameData(c.record, prefs);
        EXPECT_EQ(result.ok, c.record.has_value()) << c.what;
        EXPECT_EQ(prefs.values, c.after) << c.what;
        EXPECT_EQ(prefs.saveCount, c.saves) << c.what;
        EXPECT_EQ(record.data, c.record) << c.what;
    }
}

TEST(ProgressRecordTest, NoneIsReportedAsEmpty) {
    MemoryPrefs prefs;
    ProgressRecord record;
    EXPECT_EQ(record.StringToGameData(std::nullopt, prefs).error, "data is Empty");
}

TEST(ProgressRecordTest, RestoreKeepsInsertionOrder) {
    MemoryPrefs prefs;
    ProgressRecord record;
    // Coin appears twice, first as 3 and then as 4.
    ASSERT_TRUE(record.StringToGameData("Coin,3|1002,1|1001,1|Coin,4|", prefs));
    // Until this call data still holds the text as it was read, with both Coin entries. Writing it
    // from the parsed pairs leaves one, at the place of the first and with the value of the last.
    record.DataBoxing();
    EXPECT_EQ(record.data, "Coin,4|1002,1|1001,1|");
}

// A malformed record stores nothing at all, not even its well-formed entries, and says why.
TEST(ProgressRecordTest, MalformedRecordsStoreNothing) {
    const struct {
        const char* record;
        const char* error;
    } cases[] = {
        {"Coin,5|FirstStart|", "progress record entry 2 \"FirstStart\" has no \",\""},
        {"Coin,5|,3|", "progress record entry 2 \",3\" has an empty key"},
        {"|", "progress record entry 1 \"\" has no \",\""},
        {"Coin,|", "progress record entry 1 \"Coin,\" has a value that is not a whole number"},
        {"Coin,-|", "progress record entry 1 \"Coin,-\" has a value that is not a whole number"},
        {"Coin,+5|", "progress record entry 1 \"Coin,+5\" has a value that is not a whole number"},
        {"Coin, 5|", "progress record entry 1 \"Coin, 5\" has a value that is not a whole number"},
        {"Coin,1.5|",
         "progress record entry 1 \"Coin,1.5\" has a value that is not a whole number"},
        {"Coin,1,2|",
         "progress record entry 1 \"Coin,1,2\" has a value that is not a whole number"},
        {"Coin,2147483648|",
         "progress record entry 1 \"Coin,2147483648\" has a value that is not a whole number"},
        {"Coin,-2147483649|",
         "progress record entry 1 \"Coin,-2147483649\" has a value that is not a whole number"},
        // Keys the store could never write: stray, overlong and surrogate bytes.
        {"\xff\xfe,1|",
         "progress record entry 1 \"\\xff\\xfe,1\" has a key that is not valid UTF-8"},
        {"Coin,1|\xc0\xaf,1|",
         "progress record entry 2 \"\\xc0\\xaf,1\" has a key that is not valid UTF-8"},
        {"\xed\xa0\x80,1|",
         "progress record entry 1 \"\\xed\\xa0\\x80,1\" has a key that is not valid UTF-8"},
        {"Zo\xc3,1|", "progress record entry 1 \"Zo\\xc3,1\" has a key that is not valid UTF-8"},
        // Fault: text after the last "|" was dropped, so "a,1" restored as an empty record.
        {"a,1", "progress record entry 1 \"a,1\" does not end with \"|\""},
        {"1002,1|Coin,9", "progress record entry 2 \"Coin,9\" does not end with \"|\""},
        {"Coin,9|junk", "progress record entry 2 \"junk\" does not end with \"|\""},
    };
    for (const auto& c : cases) {
        MemoryPrefs prefs({{"Coin", 40}});
        ProgressRecord record;
        const RestoreResult result = record.StringToGameData(std::string(c.record), prefs);
        EXPECT_FALSE(result.ok) << c.record;
        EXPECT_EQ(result.error, c.error) << c.record;
        EXPECT_EQ(prefs.values, (std::map<std::string, int>{{"Coin", 40}})) << c.record;
        EXPECT_EQ(prefs.saveCount, 0) << c.record;
        EXPECT_TRUE(record.parseData.empty()) << c.record;
    }
}

TEST(ProgressRecordTest, ValuesSpanTheWholeIntRange) {
    MemoryPrefs prefs;
    ProgressRecord record;
    // Both ends of the 32-bit range are accepted, one step inside the values rejected above.
    // Leading zeros are allowed and read as decimal, so 007 gives 7.
    ASSERT_TRUE(record.StringToGameData("a,-2147483648|b,2147483647|c,007|", prefs));
    // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(prefs.values,
              (std::map<std::string, int>{{"a", -2147483647 - 1}, {"b", 2147483647}, {"c", 7}}));
}

// A value outside what its key can mean is stored clamped into its range, with one line for the
// record; the rest of the record is stored as it is. Keys without a range keep any value.
TEST(ProgressRecordTest, ValuesOutsideTheirKeysRangeAreStoredClamped) {
    const struct {
        const char* record;
        std::map<std::string, int> stored;
        const char* note;
    } cases[] = {
        {"Coin,-2147483648|1001,1|",
         {{"Coin", 0}, {"1001", 1}},
         "progress record: \"Coin\" -2147483648 is outside 0..9999; kept as 0"},
        {"Coin,10000|",
         {{"Coin", 9999}},
         "progress record: \"Coin\" 10000 is outside 0..9999; kept as 9999"},
        {"FirstStart,-3|",
         {{"FirstStart", 0}},
         "progress record: \"FirstStart\" -3 is outside 0..6; kept as 0"},
        {"FirstStart,7|",
         {{"FirstStart", 6}},
         "progress record: \"FirstStart\" 7 is outside 0..6; kept as 6"},
        {"EasyMode,9|",
         {{"EasyMode", 1}},
         "progress record: \"EasyMode\" 9 is outside 0..1; kept as 1"},
        {"BgmVolume,-1|",
         {{"BgmVolume", 0}},
         "progress record: \"BgmVolume\" -1 is outside 0..1; kept as 0"},
        {"Ch1NormalScrollPos,2147483647|",
         {{"Ch1NormalScrollPos", 83}},
         "progress record: \"Ch1NormalScrollPos\" 2147483647 is outside 0..83; kept as 83"},
        {"curChagerOnBigMap3,2|",
         {{"curChagerOnBigMap3", 1}},
         "progress record: \"curChagerOnBigMap3\" 2 is outside 0..1; kept as 1"},
        {"1002,7|10001_3,-1|Coin,-5|",
         {{"1002", 1}, {"10001_3", 0}, {"Coin", 0}},
         "progress record: \"1002\" 7 is outside 0..1; kept as 1 (and 2 more clamped)"},
        {"Coin,9999|FirstStart,6|EasyMode,0|1001,1|",
         {{"Coin", 9999}, {"FirstStart", 6}, {"EasyMode", 0}, {"1001", 1}},
         ""},
        {"2_Clr,-4|Ch5NormalScrollPos,-1|a,2147483647|",
         {{"2_Clr", -4}, {"Ch5NormalScrollPos", -1}, {"a", 2147483647}},
         ""},
    };
    for (const auto& c : cases) {
        MemoryPrefs prefs;
        ProgressRecord record;
        const RestoreResult result = record.StringToGameData(std::string(c.record), prefs);
        EXPECT_TRUE(result.ok) << c.record;
        EXPECT_EQ(result.note, c.note) << c.record;
        EXPECT_EQ(prefs.values, c.stored) << c.record;
        // The pairs kept are the stored ones, so a record written from them reads back the same.
        for (const auto& [key, value] : record.parseData) {
            EXPECT_EQ(value, prefs.get(key)) << c.record << " " << key;
        }
    }
}

// A record of this many entries, "k0,1|k1,1|...".
std::string ManyKeys(std::size_t count, const std::string& prefix = "k") {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += prefix + std::to_string(i) + ",1|";
    }
    return text;
}

// Fault: a record of a million keys was stored, and its store no longer fitted its file. A
// record the store could not keep stores nothing and says why; counted with the keys already
// stored, since a restore merges.
TEST(ProgressRecordTest, ARecordTheStoreCannotHoldStoresNothing) {
    const std::size_t most = ProgressRecord::maxStoredKeys;
    const struct {
        const char* what;
        std::string record;
        std::map<std::string, int> stored;
        const char* error;  // nullptr: stored
    } cases[] = {
        {"a million keys",
         ManyKeys(1000000),
         {{"Coin", 40}},
         "progress record: 1000000 entries, more than the store holds (20000 keys); nothing was "
         "stored"},
        {"as many keys as the store holds, with one other stored",
         ManyKeys(most),
         {{"Coin", 40}},
         "progress record: 20001 keys with those already stored, more than the store holds "
         "(20000 keys); nothing was stored"},
        {"as many keys as the store holds, one of them stored already",
         ManyKeys(most),
         {{"k7", 1}},
         nullptr},
        {"a key longer than the store takes",
         std::string(65, 'k') + ",1|",
         {{"Coin", 40}},
         "progress record entry 1 \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\" has a key of "
         "65 bytes, more than the store takes (64)"},
        {"a key as long as the store takes", std::string(64, 'k') + ",1|", {{"Coin", 40}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPrefs prefs(c.stored);
        ProgressRecord record;
        const RestoreResult result = record.StringToGameData(c.record, prefs);
        if (c.error == nullptr) {
            EXPECT_TRUE(result.ok) << result.error;
            EXPECT_EQ(prefs.saveCount, 1);
            continue;
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(prefs.values, c.stored);
        EXPECT_EQ(prefs.saveCount, 0);
    }
}

// The reset needs no record object. It must save after deleting, or the emptied store would not be
// written out.
TEST(ProgressRecordTest, ResetDeletesEveryKeyAndSaves) {
    MemoryPrefs prefs({{"Coin", 40}, {"1001", 1}});
    ProgressRecord::DataReset(prefs);
    EXPECT_TRUE(prefs.values.empty());
    EXPECT_EQ(prefs.saveCount, 1);
}

}  // namespace
