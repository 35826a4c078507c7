// The puzzle played by pointer events in the headless game: whole stages dragged to their
// solution, turning with the handle, overlap markers, empty cells, and where a released block
// ends up.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "StagePlayer.h"
#include "blocks/TileReadyBox.h"
#include "board/GameManager.h"
#include "scenes/GameLayout.h"

namespace tessera {

// Cells in failure messages as (column, row).
inline void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.col << ", " << c.row << ")";
}

namespace testing {
namespace {

using stagecheck::StagePlayer;
using stagecheck::StageRef;

const std::string kCatalog = std::string(TESSERA_TEST_DATA) + "/catalog";

const stagecheck::StageContent& TestContent() {
    static const stagecheck::StageContent content = [] {
        std::string error;
        auto loaded = stagecheck::LoadStageContent(kCatalog, error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : stagecheck::StageContent{};
    }();
    return content;
}

const StageRef kSpinStage{"1003", "1003", 0};
// Stage 1003: block 1 is a P pentomino (2 × 3), block 3 a bar of four; both start unturned.
// Columns 0 to 6 of its 21 × 21 board are free parking space, row 0 is out of play, and an
// empty cell sits on picture cell (13, 14).
constexpr int kP = 1;
constexpr int kBar = 3;
constexpr Cell kEmptyCell{13, 14};

StagePlayer PlayerFor(GameHarness& h, int dragSteps = 4) {
    return StagePlayer([&h](const std::string& line) { return h.driver.run(line); },
                       StagePlayer::Options{dragSteps});
}

int TotalFill(const StagePlayer& p) {
    int total = 0;
    for (const int f : p.State().board.isFill) {
        total += f;
    }
    return total;
}

std::vector<Cell> Sorted(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end(),
              [](Cell a, Cell b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    return cells;
}

std::vector<Cell> CellsOf(const StagePlayer& p, int blockNum) {
    const auto* b = p.State().Block(blockNum);
    return b != nullptr && b->cells ? Sorted(*b->cells) : std::vector<Cell>{};
}

std::vector<Cell> Row(int fromCol, int toCol, int row) {
    std::vector<Cell> cells;
    for (int c = fromCol; c <= toCol; ++c) {
        cells.push_back({c, row});
    }
    return cells;
}

std::vector<Cell> Column(int col, int fromRow, int toRow) {
    std::vector<Cell> cells;
    for (int r = fromRow; r <= toRow; ++r) {
        cells.push_back({col, r});
    }
    return cells;
}

// Every stage of the test catalog, dragged block by block from the tray to its solution
// (1003 also turns its two turned blocks with the handle), must end in the clear sequence.
TEST(Solve, EveryTestStageIsSolvedByDraggingItsBlocks) {
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    const auto stages = stagecheck::PlayableStages(TestContent());
    ASSERT_FALSE(stages.empty());
    for (const StageRef& stage : stages) {
        const auto problems = player.Play(TestContent(), stage);
        EXPECT_TRUE(problems.empty()) << stage.key << ": " << problems.front();
    }
}

// An empty cell needs no block: the solved stage leaves its picture cell uncovered and out of
// play, and the clear sequence still starts.
TEST(Solve, EmptyCellCountsAsDoneWithoutACover) {
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    const auto problems = player.Play(TestContent(), kSpinStage);
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(player.Refresh(), "");
    const auto& board = player.State().board;
    const int i = board.Index(kEmptyCell.col, kEmptyCell.row);
    EXPECT_EQ(board.isAnswer[i], 1);
    EXPECT_EQ(board.isActive[i], 0);
    EXPECT_EQ(board.isFill[i], 0);
}

// A press on a waiting block picks that block up even while an empty cell has not begun to
// grow in yet: with more empty cells than blocks, the last ones still have scale 0 when the
// touch blocker lifts, and such an invisible cell must not take the touch.
TEST(Solve, PressIgnoresAnEmptyCellThatHasNotGrownIn) {
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    ASSERT_EQ(player.Load(kSpinStage), "");
    GameManager* gm = GameManager::GetInstance();
    ASSERT_EQ(gm->emptyTileSet.size(), 1u);
    gm->emptyTileSet[0]->set_local_scale(0);  // as it is while its pop tween waits
    EXPECT_EQ(player.DragBlockTo(kBar, {3, 5}), "");
    EXPECT_EQ(player.State().emptyCells, std::vector<Cell>{kEmptyCell});
}

// The handle's sweep picks the quarter turn: the bar on (3, 5) turns about its pivot cell, its
// shape data turn with it, and a sweep too small to choose a turn records the block again as
// it was instead of leaving its cells released.
TEST(Solve, HandleDragTurnsAPlacedBlock) {
    struct Case {
        float sweep;
        int rotateNum, width, height;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {90, 90, 1, 4, Column(3, 4, 7)},   {180, 180, 4, 1, Row(1, 4, 5)},
        {-90, 270, 1, 4, Column(3, 3, 6)}, {30, 0, 4, 1, Row(2, 5, 5)},
        {-30, 0, 4, 1, Row(2, 5, 5)},
    };
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    for (const Case& c : cases) {
        SCOPED_TRACE("sweep " + std::to_string(c.sweep));
        ASSERT_EQ(player.Load(kSpinStage), "");
        ASSERT_EQ(player.DragBlockTo(kBar, {3, 5}), "");
        ASSERT_EQ(CellsOf(player, kBar), Row(2, 5, 5));
        ASSERT_TRUE(player.State().spinShown);
        ASSERT_EQ(player.TurnWithHandle(c.sweep), "");
        const auto& bar = *player.State().Block(kBar);
        EXPECT_EQ(bar.rotateNum, c.rotateNum);
        EXPECT_EQ(bar.shape.tileWidth, c.width);
        EXPECT_EQ(bar.shape.tileHeight, c.height);
        EXPECT_EQ(CellsOf(player, kBar), c.cells);
        for (const Cell cell : c.cells) {
            EXPECT_EQ(player.State().Fill(cell), 1);
        }
        EXPECT_EQ(TotalFill(player), 4);
    }
}

// The handle takes touches only on its ring: a press in its middle reaches the placed block
// beneath, which a drag then moves away unturned.
TEST(Solve, BlockUnderTheHandleCanBeDraggedAway) {
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    ASSERT_EQ(player.Load(kSpinStage), "");
    ASSERT_EQ(player.DragBlockTo(kBar, {3, 5}), "");
    ASSERT_TRUE(player.State().spinShown);
    const auto at = [](eng::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    const eng::Vec2 from = player.State().CellScreen({3, 5});  // the bar's pivot, mid-handle
    const eng::Vec2 begin = from + eng::Vec2{0, -16};          // past the drag threshold
    const eng::Vec2 to = player.State().CellScreen({3, 10}) + (begin - from);
    h.run("down " + at(from));
    h.run("move " + at(begin));
    h.run("move " + at(to));
    h.run("up " + at(to));
    ASSERT_EQ(player.Refresh(), "");
    EXPECT_EQ(player.State().Block(kBar)->rotateNum, 0);
    EXPECT_EQ(CellsOf(player, kBar), Row(2, 5, 10));
}

// A turn into another block marks each shared cell; moving the other block away clears the
// marks and leaves every cell covered once.
TEST(Solve, OverlapMarkersFollowTurnsAndMoves) {
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    ASSERT_EQ(player.Load(kSpinStage), "");
    ASSERT_EQ(player.DragBlockTo(kBar, {3, 5}), "");
    ASSERT_EQ(player.DragBlockTo(kP, {3, 7}), "");
    EXPECT_TRUE(player.State().overlaps.empty());
    ASSERT_EQ(player.TapBlock(kBar), "");  // brings the handle back over the bar
    ASSERT_EQ(player.TurnWithHandle(90), "");

    const std::vector<Cell> shared{{3, 6}, {3, 7}};
    EXPECT_EQ(Sorted(player.State().overlaps), shared);
    for (const Cell c : shared) {
        EXPECT_EQ(player.State().Fill(c), 2);
    }

    ASSERT_EQ(player.DragBlockTo(kP, {3, 13}), "");
    EXPECT_TRUE(player.State().overlaps.empty());
    for (const Cell c : shared) {
        EXPECT_EQ(player.State().Fill(c), 1);
    }
    EXPECT_EQ(TotalFill(player), 4 + 5);
}

// Released where it does not fit, a block lands where its shadow last was (A), not under the
// finger: whether another block, the empty cell, the board's edge or a row out of play is in
// the way. The last row fits and lands under the finger.
TEST(Solve, BlockReleasedWhereItDoesNotFitLandsAtTheLastShadow) {
    struct Case {
        const char* name;
        bool parkP;  // P on (3, 13) first
        Cell release;
        std::vector<Cell> lands;
    };
    const Cell A{3, 5};
    const Case cases[] = {
        {"over another block", true, {4, 13}, Row(2, 5, 5)},
        {"over the empty cell", false, {12, 14}, Row(2, 5, 5)},
        {"past the board's edge", false, {19, 10}, Row(2, 5, 5)},
        {"on a row out of play", false, {3, 0}, Row(2, 5, 5)},
        {"where it fits", false, {3, 10}, Row(2, 5, 10)},
    };
    GameHarness h;
    StagePlayer player = PlayerFor(h, 1);  // one jump per leg: no shadow on the way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.Load(kSpinStage), "");
        if (c.parkP) {
            ASSERT_EQ(player.DragBlockTo(kP, {3, 13}), "");
        }
        ASSERT_EQ(player.DragBlockThrough(kBar, {A, c.release}), "");
        const auto& bar = *player.State().Block(kBar);
        EXPECT_FALSE(bar.inTray);
        EXPECT_EQ(CellsOf(player, kBar), c.lands);
        EXPECT_EQ(player.State().Fill(kEmptyCell), 0);
        EXPECT_EQ(TotalFill(player), 4 + (c.parkP ? 5 : 0));
    }
}

// A block goes back to its tray slot, recording no cells, when its shadow lies below the tray
// line at release, or when it never found a shadow (picked from a place it now overlaps and
// released where nothing fits). The tray line is scene data: the first two rows raise it to
// the board's middle so that shadows can lie below it.
TEST(Solve, ReleasedBlockGoesBackToTheTray) {
    struct Case {
        const char* name;
        bool raiseLine;
        bool overlapFirst;
        Cell release;
        bool back;
    };
    const Case cases[] = {
        {"shadow below the tray line", true, false, {3, 8}, true},
        {"shadow above the tray line", true, false, {3, 12}, false},
        {"no shadow at all", false, true, {3, 0}, true},
    };
    GameHarness h;
    StagePlayer player = PlayerFor(h, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.Load(kSpinStage), "");
        const eng::Vec2 slot = player.State().Block(kP)->screen;
        int fillBefore = 0;
        if (c.raiseLine) {
            GameManager::GetInstance()->tileReadyBox->getBlockLinePos->set_anchored_position(
                GameLayout::boardCentre);
        }
        if (c.overlapFirst) {
            ASSERT_EQ(player.DragBlockTo(kBar, {3, 5}), "");
            ASSERT_EQ(player.DragBlockTo(kP, {3, 7}), "");
            ASSERT_EQ(player.TapBlock(kBar), "");
            ASSERT_EQ(player.TurnWithHandle(90), "");
            ASSERT_EQ(player.State().overlaps.size(), 2u);
            fillBefore = 4;
        }
        ASSERT_EQ(player.DragBlockThrough(kP, {c.release}), "");
        h.run("wait 0.4");  // the way back to the slot
        ASSERT_EQ(player.Refresh(), "");
        const auto& p = *player.State().Block(kP);
        EXPECT_EQ(p.inTray, c.back);
        if (c.back) {
            EXPECT_EQ(p.cells, std::nullopt);
            EXPECT_EQ(TotalFill(player), fillBefore);
            EXPECT_TRUE(player.State().overlaps.empty());
            EXPECT_NEAR(p.screen.x, slot.x, 0.5);
            EXPECT_NEAR(p.screen.y, slot.y, 0.5);
        } else {
            EXPECT_EQ(CellsOf(player, kP).size(), 5u);
        }
    }
}

}  // namespace
}  // namespace testing
}  // namespace tessera
