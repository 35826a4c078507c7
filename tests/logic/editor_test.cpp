// The stage editor's plain parts: catalog edits that read back, the crash-safe write, the
// solution capture by the completion rule, and counting a stage's solutions.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/TracedChild.h"
#include "engine/WholeFile.h"
#include "logic/CatalogEdit.h"
#include "logic/SafeWrite.h"
#include "logic/SolutionCapture.h"
#include "logic/StageCatalog.h"
#include "logic/TileCatalog.h"
#include "solver/SolutionCount.h"
#include "support/BoardTextParse.h"

namespace tessera::editor {
namespace {

namespace fs = std::filesystem;

// Builds a catalog of two-cell shapes numbered from 0 to count - 1 with no gaps, so the count is
// also the next free number.
std::string Shapes(int count) {
    std::string text = "<?xml version=\"1.0\"?>\n<tileinfo>\n";
    for (int n = 0; n < count; ++n) {
        text += "  <info num=\"" + std::to_string(n) + "\" x=\"2\" y=\"1\" arr=\"0|1\" />\n";
    }
    return text + "</tileinfo>\n";
}

TEST(EditorCatalog, ShapeArrListsFilledCellsRowByRow) {
    // A 3 × 2 grid, bottom row and the top-left cell filled ([row × 3 + col]).
    EXPECT_EQ(ShapeArr(3, 2, {true, true, true, true, false, false}), "0|1|2|3");
    // With a width of 2 the index is row × 2 + col: 1 is the right cell of the bottom row, 2 and 3
    // fill the middle row, and 5 is the right cell of the top row.
    EXPECT_EQ(ShapeArr(2, 3, {false, true, true, true, false, true}), "1|2|3|5");
    // A grid with nothing filled gives an empty list, which AppendShape refuses in its turn.
    EXPECT_EQ(ShapeArr(2, 2, {false, false, false, false}), "");
}

TEST(EditorCatalog, AppendedShapeIsNumberedAfterThoseThere) {
    // Shapes(12) uses the numbers 0 to 11, so the appended shape must come back as 12 and the
    // catalog must hold 13.
    const auto edited = AppendShape(Shapes(12), 3, 2, "0|1|2|3");
    ASSERT_TRUE(edited) << edited.error();
    const auto read = ReadTileCatalog(edited.value());
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read.value().size(), 13u);
    const TileData* added = read.value().find(12);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(*added, TileData(12, 0, 3, 2, {0, 1, 2, 3}));
    // Appending again extends the same catalog.
    const auto again = AppendShape(edited.value(), 1, 2, "0|1");
    ASSERT_TRUE(again);
    EXPECT_NE(ReadTileCatalog(again.value()).value().find(13), nullptr);
}

TEST(EditorCatalog, ShapeEditsThatWouldNotReadBackAreRefused) {
    const struct {
        std::string catalog;
        int width, height;
        const char* arr;
    } rows[] = {
        {"<tileinfo>", 2, 1, "0|1"},    // not XML
        {"<stageinfo/>", 2, 1, "0|1"},  // another catalog
        {Shapes(2), 0, 1, "0"},         // no box
        {Shapes(2), 2, 1, ""},          // no cell
        // Numbered by the count, 1, which a shape already has: the catalog would be rejected.
        {"<tileinfo><info num=\"1\" x=\"1\" y=\"1\" arr=\"0\"/></tileinfo>", 1, 1, "0"},
    };
    // The result tests false on a refusal, so the catalog text is printed to tell which row was
    // let through.
    for (const auto& row : rows) {
        EXPECT_FALSE(AppendShape(row.catalog, row.width, row.height, row.arr)) << row.catalog;
    }
}

// The two elements with the key 10001|4 are there on purpose, and 10001|3 has hint data of its
// own, so a change to the wrong stage would show.
const char* kStages = R"(<?xml version="1.0"?>
<stageinfo>
  <stage key="10001|3" blocknum="1" storageSize="0.6" spin="False" data="0|0|1|2|0" hintdata="0|0|3|4|0" emptydata="" />
  <stage key="10001|4" blocknum="1" storageSize="0.6" spin="False" data="0|0|5|5|0" hintdata="0|0|5|5|0" emptydata="" />
  <stage key="10001|4" blocknum="0" storageSize="0.6" spin="False" data="" hintdata="" emptydata="" />
</stageinfo>
)";

TEST(EditorCatalog, SavingZoneFourReplacesOnlyItsOwnStage) {
    // Two groups of five numbers in the data and in the hint data match the block count of 2. The
    // coordinates take in a fraction and negatives, so both have to survive the write and the
    // read.
    const StageEntry entry{
        "10001|4", 2, 0.85f, true, "1|2|-10.5|-800|90|0|1|3|4|0", "1|2|40|40|270|0|1|80|80|0",
        "4|7|5|7"};
    // The text had two elements of that key (it would not have read); both go.
    const auto edited = ReplaceStage(kStages, entry);
    ASSERT_TRUE(edited) << edited.error();
    const auto read = ReadStageCatalog(edited.value());
    ASSERT_TRUE(read) << read.error();
    // Three elements went in. The two that shared a key became one, so two stages remain.
    ASSERT_EQ(read.value().size(), 2u);
    const StageData* zone3 = read.value().find("10001|3");
    ASSERT_NE(zone3, nullptr);
    EXPECT_EQ((*zone3->hintDataSet)[0], (StageData::BlockData{0, 0, 3, 4, 0}));
    const StageData* zone4 = read.value().find("10001|4");
    ASSERT_NE(zone4, nullptr);
    // Compared exactly, since 0.85f is written as 0.85 and must read back as the same float.
    EXPECT_EQ(zone4->storageSize, 0.85f);
    EXPECT_TRUE(zone4->useSpin);
    EXPECT_EQ((*zone4->BlockDataSet)[0], (StageData::BlockData{1, 2, -10.5f, -800, 90}));
    // The empty list is made of pairs: 4|7|5|7 holds four numbers, hence two cells.
    EXPECT_EQ(zone4->emptyDataSet->size(), 2u);
    // Reading back would not show how the text is spelled, so the raw element is checked too:
    // attribute order, a capital True, and decimals without padding.
    EXPECT_NE(edited.value().find(
                  "<stage key=\"10001|4\" blocknum=\"2\" storageSize=\"0.85\" spin=\"True\" "
                  "data=\"1|2|-10.5|-800|90|0|1|3|4|0\""),
              std::string::npos);
}

TEST(EditorCatalog, StageEditsThatWouldNotReadBackAreRefused) {
    const struct {
        const char* why;
        StageEntry entry;
    } rows[] = {
        {"a group of four", {"1001", 1, 0.6f, false, "0|0|1|2", "0|0|1|2|0", ""}},
        {"more groups than blocks",
         {"1001", 1, 0.6f, false, "0|0|1|2|0|0|0|1|2|0", "0|0|1|2|0", ""}},
        {"an odd empty list", {"1001", 1, 0.6f, false, "0|0|1|2|0", "0|0|1|2|0", "4|7|5"}},
    };
    // Each row breaks one rule: four numbers do not fill a group of five, ten numbers make two
    // groups for one block, and three numbers cannot be split into pairs.
    for (const auto& row : rows) {
        EXPECT_FALSE(ReplaceStage(kStages, row.entry)) << row.why;
    }
}

TEST(EditorCatalog, DecimalsUseAPointAndNoTrailingZeros) {
    // Values are rounded to two decimals, so -802.6667 becomes -802.67. A tiny negative such as
    // -0.001 rounds to zero and must lose its minus sign as well.
    const struct {
        float value;
        const char* text;
    } rows[] = {{0.6f, "0.6"}, {-802.6667f, "-802.67"}, {0, "0"}, {-0.001f, "0"},
                {12, "12"},    {0.85f, "0.85"}};
    for (const auto& row : rows) {
        EXPECT_EQ(DecimalText(row.value), row.text) << row.value;
    }
}

// A kill at any moment of a write leaves the old catalog or the new one, whole.
TEST(EditorWrite, KilledWriteLeavesTheOldCatalogWhole) {
    const fs::path dir =
        fs::temp_directory_path() / ("tessera-safewrite-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "stageInfo.xml";
    const std::string old = "<stageinfo>old</stageinfo>\n";
    ASSERT_EQ(WriteFileWhole(path, old), "");
    const std::string fresh(64 << 20, 'n');
    for (const int delayMs : {0, 2, 10, 40}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteFileWhole(path, fresh);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = eng::read_whole_file(path).value_or("");
        EXPECT_TRUE(now == old || now == fresh)
            << "killed after " << delayMs << " ms: " << now.size() << " bytes";
        if (now == fresh) {
            ASSERT_EQ(WriteFileWhole(path, old), "");
        }
    }
    // A folder that cannot be written is reported, and the file is not touched.
    EXPECT_NE(WriteFileWhole(dir / "stageInfo.xml" / "inside", "x"), "");
    fs::remove_all(dir);
}

// A catalog of `count` one-block stages keyed 1 upwards.
std::string StageCatalogOf(int count) {
    std::string text = "<?xml version=\"1.0\"?>\n<stageinfo>\n";
    for (int n = 1; n <= count; ++n) {
        text += "  <stage key=\"" + std::to_string(n) +
                "\" blocknum=\"1\" storageSize=\"0.6\" spin=\"False\" data=\"0|0|1|2|0\" "
                "hintdata=\"0|0|3|4|0\" emptydata=\"\" />\n";
    }
    return text + "</stageinfo>\n";
}

std::string ReadAll(const fs::path& path) {
    return eng::read_whole_file(path).value_or("");
}

// The files of a folder other than `kept`: temporaries a write left behind.
std::vector<std::string> OthersIn(const fs::path& dir, const std::string& kept) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename() != kept) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

struct CatalogDir {
    CatalogDir() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~CatalogDir() { fs::remove_all(dir); }
    const fs::path dir =
        fs::temp_directory_path() / ("tessera-writers-" + std::to_string(::getpid()));
    const fs::path path = dir / "stageInfo.xml";
};

// Two writers of one catalog at once, the second in between the first's steps: each writes a
// file of its own, and the catalog is one of their texts, whole.
TEST(EditorWrite, TwoWritersOfOneCatalogNeverMixTheirTexts) {
    if (!tessera_test::kCanTraceCalls) {
        GTEST_SKIP() << "tracing a writer's calls is done on x86-64 only";
    }
    const CatalogDir folder;
    ASSERT_EQ(WriteFileWhole(folder.path, StageCatalogOf(1)), "");
    const std::string shorter = StageCatalogOf(2), longer = StageCatalogOf(300);
    tessera_test::TracedChild first(
        [&] { return WriteFileWhole(folder.path, shorter, StageCatalogProblem).empty() ? 0 : 1; });
    // Its file is made, and nothing written in it yet.
    ASSERT_TRUE(first.run_to_next_change());
    ASSERT_TRUE(first.run_to_next_change());
    EXPECT_EQ(WriteFileWhole(folder.path, longer, StageCatalogProblem), "");
    EXPECT_TRUE(ReadAll(folder.path) == longer);
    EXPECT_EQ(first.finish(), 0);
    const std::string now = ReadAll(folder.path);
    EXPECT_TRUE(now == shorter) << now.size() << " bytes: " << now.substr(0, 400);
    EXPECT_TRUE(OthersIn(folder.dir, "stageInfo.xml").empty());
}

// A file cut short under its writer before it reached the disk (as a writer of an older build
// did, truncating the one temporary name all writers shared) is not saved over the catalog.
TEST(EditorWrite, ACatalogThatDoesNotReadBackWholeIsNotSaved) {
    if (!tessera_test::kCanTraceCalls) {
        GTEST_SKIP() << "tracing a writer's calls is done on x86-64 only";
    }
    const CatalogDir folder;
    const std::string old = StageCatalogOf(3);
    ASSERT_EQ(WriteFileWhole(folder.path, old), "");
    const struct {
        const char* why;
        std::string text;
        ReadBackCheck check;
    } rows[] = {
        {"a stage catalog", StageCatalogOf(40), StageCatalogProblem},
        {"a text without a check", std::string(5000, 'x'), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        tessera_test::TracedChild writer(
            [&] { return WriteFileWhole(folder.path, row.text, row.check).empty() ? 0 : 1; });
        // Made, written, and about to be flushed.
        bool stopped = true;
        for (int i = 0; i < 3 && stopped; ++i) {
            stopped = writer.run_to_next_change();
        }
        ASSERT_TRUE(stopped);
        const std::vector<std::string> temporaries = OthersIn(folder.dir, "stageInfo.xml");
        ASSERT_EQ(temporaries.size(), 1u);
        fs::resize_file(folder.dir / temporaries[0], row.text.size() / 2);
        EXPECT_EQ(writer.finish(), 1);
        const std::string now = ReadAll(folder.path);
        EXPECT_TRUE(now == old) << now.size() << " bytes: " << now.substr(0, 400);
        EXPECT_TRUE(OthersIn(folder.dir, "stageInfo.xml").empty());
    }
    // The check alone turns a text away that the catalog's reader does not take.
    EXPECT_NE(WriteFileWhole(folder.path, "<stageinfo>", StageCatalogProblem), "");
    EXPECT_EQ(ReadAll(folder.path), old);
}

// A writer that finds every temporary name of its own taken (left by a dead process that had its
// id) gives up, and leaves each of those files where it found it.
TEST(EditorWrite, AWriterRemovesOnlyTheFileItMade) {
    const CatalogDir folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string mine = folder.path.string() + ".tmp-" + std::to_string(::getpid()) + "-";
        for (int n = 1; n < 1000; ++n) {
            std::ofstream(mine + std::to_string(n)) << "another's";
        }
        const std::string error = WriteFileWhole(folder.path, StageCatalogOf(1));
        const bool kept = fs::exists(mine + "999") && fs::exists(mine + "1");
        ::_exit(error.find("File exists") != std::string::npos && kept ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(folder.path));
}

// Board fixtures: '#' picture cells, '.' free cells; cover counts beside them.
BoardCells Board(const char* flags, const char* covers) {
    auto board = ParseBoardText(flags);
    EXPECT_TRUE(board);
    // The counts are read into the board just parsed, so the flags must come first.
    EXPECT_TRUE(ParseCoverText(covers, *board));
    return *board;
}

TEST(EditorCapture, OnlyASolvedBoardIsRecorded) {
    // The same blocks serve for every row: the cover counts alone decide whether the board is
    // solved, and the blocks only supply the recorded text.
    const std::vector<StageData::BlockData> placed{{0, 3, -40, 0, 0}, {1, 2, 40.5f, 0, 90}};
    const struct {
        const char* why;
        const char* covers;
        bool solved;
        // Cells are column, then row counted from the bottom. In "..../.11./.1../...." the open
        // cell is in the third line of four, which is row 1, at column 2: {2, 1}.
        std::vector<Cell> uncovered, doubled, outside;
    } rows[] = {
        {"every picture cell once", "..../.11./.11./....", true, {}, {}, {}},
        {"one open", "..../.11./.1../....", false, {{2, 1}}, {}, {}},
        {"one twice", "..../.21./.11./....", false, {}, {{1, 2}}, {}},
        {"one outside", "..../.11./.111/....", false, {}, {}, {{3, 1}}},
    };
    for (const auto& row : rows) {
        const BoardCells board = Board("..../.##./.##./....", row.covers);
        const std::vector<Cell> empties{{0, 0}};
        const SolutionCapture c = CaptureSolution(board.View(), placed, empties);
        EXPECT_EQ(c.solved, row.solved) << row.why;
        EXPECT_EQ(c.uncovered, row.uncovered) << row.why;
        EXPECT_EQ(c.doubled, row.doubled) << row.why;
        EXPECT_EQ(c.outside, row.outside) << row.why;
        // An unsolved board must give empty texts, not a partial record. A solved one lists five
        // numbers for each block, in the order placed.
        EXPECT_EQ(c.hintData, row.solved ? "0|3|-40|0|0|1|2|40.5|0|90" : "") << row.why;
        EXPECT_EQ(c.emptyData, row.solved ? "0|0" : "") << row.why;
    }
    // No block at all records nothing, even on a board with nothing to cover.
    const BoardCells empty = Board("../..", "../..");
    // With no picture cell nothing is left uncovered, so only the lack of blocks can make this
    // false.
    EXPECT_FALSE(CaptureSolution(empty.View(), {}, {}).solved);
}

}  // namespace
}  // namespace tessera::editor

namespace tessera::stagegen {
namespace {

TEST(SolutionCount, CountsDistinctTilingsUpToTheLimit) {
    // Shape 0 is a flat domino, 1 an upright one, and 2 a 2 × 2 square.
    const std::vector<CatalogShape> shapes{
        {0, {2, 1, {0, 1}}}, {1, {1, 2, {0, 1}}}, {2, {2, 2, {0, 1, 2, 3}}}};
    const struct {
        const char* why;
        const char* board;
        // Each block is a shape number and an angle. The angle holds only when spin is false; with
        // spin, two flat dominoes can also stand upright, which gives the square its second
        // tiling.
        std::vector<CountedBlock> blocks;
        bool spin;
        // Tilings are counted by the layout, not by which of two equal blocks lies where: two
        // dominoes in a square give 2, not 4.
        std::uint64_t count;
        bool more;
    } rows[] = {
        {"two dominoes turning in a square", "##/##", {{0, 0}, {0, 0}}, true, 2, false},
        {"two flat dominoes in a square", "##/##", {{0, 0}, {0, 0}}, false, 1, false},
        {"one flat, one upright", "##/##", {{0, 0}, {0, 90}}, false, 0, false},
        {"upright by shape or by angle alike", "##/##", {{1, 0}, {0, 90}}, false, 1, false},
        {"three dominoes in 2 x 3", "###/###", {{0, 0}, {0, 0}, {0, 0}}, true, 3, false},
        {"the square alone", "##/##", {{2, 0}}, false, 1, false},
        {"eight dominoes in 4 x 4: 36 tilings", "####/####/####/####",
         std::vector<CountedBlock>(8, {0, 0}), true, 11, true},
        {"too few blocks", "###/###", {{0, 0}, {0, 0}}, true, 0, false},
    };
    for (const auto& row : rows) {
        const auto board = ParseBoardText(row.board);
        ASSERT_TRUE(board);
        // The limit is 10, so the 4 × 4 board stops at 11, one past it, with more set, instead of
        // going on to 36.
        const SolutionCount c = CountSolutions(board->View(), row.blocks, shapes, row.spin, 10);
        EXPECT_EQ(c.count, row.count) << row.why;
        EXPECT_EQ(c.more, row.more) << row.why;
        // Stopping at the limit is not giving up; the two are reported apart.
        EXPECT_FALSE(c.gaveUp) << row.why;
    }
    // Cells out of play (an empty cell) need no block.
    auto board = ParseBoardText("###/###");
    // Takes the left column out of play, leaving a 2 × 2 square that two flat dominoes fill in one
    // way.
    board->isActive[board->Index(0, 0)] = 0;
    board->isActive[board->Index(0, 1)] = 0;
    EXPECT_EQ(CountSolutions(board->View(), {{{0, 0}, {0, 0}}}, shapes, false, 10).count, 1u);
    // No shape is numbered 7, and that must come back as an error text, not as a plain count of
    // zero.
    EXPECT_NE(CountSolutions(board->View(), {{{7, 0}}}, shapes, false, 10).error, "");
}

}  // namespace
}  // namespace tessera::stagegen
