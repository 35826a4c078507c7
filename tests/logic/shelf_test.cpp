// The shelf file of "My pictures": its keys stay in their own range, a damaged file is refused
// whole with the line that says where, and another copy's pictures join without replacing any.
#include <gtest/gtest.h>

#include "logic/Shelf.h"
#include "logic/StoredRanges.h"

namespace tessera {
namespace {

TEST(Shelf, KeysStayInTheirOwnRange) {
    for (const char* shipped : {"1001", "4060", "10001", "10312", "9001", "900010", "090001"}) {
        EXPECT_FALSE(IsShelfKey(shipped)) << shipped;
    }
    EXPECT_TRUE(IsShelfKey("90001"));
    EXPECT_TRUE(IsShelfKey("99999"));
    // Their clears are stored and carried in the progress record as any stage's.
    EXPECT_EQ(StoredRange("90001"), (ValueRange{0, 1}));
}

// A deleted picture's key is not handed to the next picture while a later one is kept, so no
// picture inherits another's clear; a code already there keeps its key.
TEST(Shelf, AddGivesFreshKeys) {
    Shelf shelf;
    EXPECT_EQ(shelf.Add("AAAA"), "90001");
    EXPECT_EQ(shelf.Add("BBBB"), "90002");
    EXPECT_EQ(shelf.Add("AAAA"), "90001");
    EXPECT_TRUE(shelf.Remove("90001"));
    EXPECT_EQ(shelf.Add("CCCC"), "90003");
    const auto back = Shelf::Read(shelf.Text());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), shelf);
}

TEST(Shelf, ADamagedFileIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* line;
    } rows[] = {
        {"90001 AB\n1001 CD\n", "shelf line 2: \"1001\" is not a shelf key"},
        {"90001\n", "shelf line 1: no code after the key"},
        {"90001 ab!\n", "shelf line 1: no code after the key"},
        {"90001 AB\n90001 CD\n", "shelf line 2: the key 90001 comes twice"},
    };
    for (const auto& row : rows) {
        const auto read = Shelf::Read(row.text);
        ASSERT_FALSE(read) << row.text;
        EXPECT_EQ(read.error(), row.line);
    }
    EXPECT_TRUE(Shelf::Read("\n\r\n").value().empty());
}

// Two machines' shelves: the other's codes join; one under a key taken here gets a free one.
TEST(Shelf, MergeKeepsEveryPicture) {
    Shelf here = Shelf::Read("90001 AAAA\n90002 BBBB\n").value();
    const Shelf there = Shelf::Read("90001 AAAA\n90002 CCCC\n90005 DDDD\n").value();
    here.Merge(there);
    EXPECT_EQ(here.Text(), "90001 AAAA\n90002 BBBB\n90003 CCCC\n90005 DDDD\n");
}

}  // namespace
}  // namespace tessera
