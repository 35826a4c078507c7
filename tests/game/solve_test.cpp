// The puzzle played by pointer events in the headless game: whole stages dragged to their
// solution, turning with the handle, overlap markers, empty cells, and where a released block
// ends up.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "engine/View.h"
#include "engine/sdl/Offscreen.h"
#include "game/play/BlockTray.h"
#include "logic/Landing.h"
#include "support/StagePlayer.h"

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
    return StagePlayer(h.driver, StagePlayer::Options{dragSteps});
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
    BlockTray* tray = BlockTray::GetInstance();
    ASSERT_EQ(tray->emptyTileSet.size(), 1u);
    tray->emptyTileSet[0]->set_local_scale(0);  // as it is while its pop tween waits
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
// finger: whether another block, the empty cell or the board's edge is in the way. Where it
// fits it lands under the finger. (Released over the tray it goes home: tray_test.)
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

// The turning ring lies over the neighbours of its block: a press on a neighbouring block
// under the ring picks that block and moves it, and leaves the block inside the ring unturned.
TEST(Solve, PressOnABlockUnderTheRingPicksThatBlock) {
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    ASSERT_EQ(player.Load(kSpinStage), "");
    ASSERT_EQ(player.DragBlockTo(kBar, {3, 5}), "");
    ASSERT_EQ(player.DragBlockTo(kP, {4, 7}), "");  // (4, 6) (5, 6) (4, 7) (5, 7) (4, 8)
    ASSERT_EQ(player.TapBlock(kBar), "");           // the ring goes round the bar
    ASSERT_TRUE(player.State().spinShown);
    const auto found = h.run("find SpinHandle")["objects"][0]["rect"];
    const float width = found[2].get<float>();
    const eng::Vec2 centre{found[0].get<float>() + width / 2, found[1].get<float>() + width / 2};
    const eng::Vec2 press = player.State().CellScreen({5, 7});
    // On the ring's band, which reaches from 0.36 to 0.5 of its width from its centre.
    const float along = eng::Vec2::distance(press, centre) / width;
    ASSERT_GT(along, 0.38f);
    ASSERT_LT(along, 0.48f);

    const auto at = [](eng::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    const eng::Vec2 begin = press + eng::Vec2{0, -16};
    const eng::Vec2 grip = begin - player.State().Block(kP)->screen;
    h.run("down " + at(press));
    h.run("move " + at(begin));
    h.run("move " + at(player.State().CellScreen({4, 10}) + grip));
    h.run("move " + at(player.State().CellScreen({4, 13}) + grip));
    h.run("up " + at(player.State().CellScreen({4, 13}) + grip));
    ASSERT_EQ(player.Refresh(), "");
    EXPECT_EQ(CellsOf(player, kP), (std::vector<Cell>{{4, 12}, {5, 12}, {4, 13}, {5, 13}, {4, 14}}))
        << player.State().BoardText();
    EXPECT_EQ(player.State().Block(kBar)->rotateNum, 0);
    EXPECT_EQ(CellsOf(player, kBar), Row(2, 5, 5));
}

// An empty cell dragged away is deleted, or moved onto another picture cell; the reset button
// brings it back to its place, out of play, and the stage can be solved again.
TEST(Solve, ResetBringsTheEmptyCellsBack) {
    struct Case {
        const char* name;
        bool deleted;
    };
    const Case cases[] = {{"dragged high and deleted", true}, {"moved to another cell", false}};
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    const auto at = [](eng::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.Load(kSpinStage), "");
        const auto& s = player.State();
        const eng::Vec2 from = s.CellScreen(kEmptyCell);
        eng::Vec2 to = s.ToScreen({s.CellScreen(kEmptyCell).x, 560});
        to.x = from.x;
        if (!c.deleted) {
            to = s.CellScreen({11, 13});  // another picture cell
        }
        h.run("drag " + at(from) + " " + at(to) + " 10");
        ASSERT_EQ(player.Refresh(), "");
        if (c.deleted) {
            ASSERT_TRUE(player.State().emptyCells.empty());
        } else {
            ASSERT_EQ(player.State().emptyCells.size(), 1u);
            ASSERT_NE(player.State().emptyCells[0], kEmptyCell);
        }
        const auto r = h.run("find ResetButton")["objects"][0]["rect"];
        h.run("tap " + at({r[0].get<float>() + r[2].get<float>() / 2,
                           r[1].get<float>() + r[3].get<float>() / 2}));
        h.run("wait 0.6");
        ASSERT_EQ(player.Refresh(), "");
        EXPECT_EQ(player.State().emptyCells, std::vector<Cell>{kEmptyCell});
        const auto& board = player.State().board;
        EXPECT_EQ(board.isActive[board.Index(kEmptyCell.col, kEmptyCell.row)], 0);
        const auto problems = player.Solve(TestContent(), kSpinStage);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

// The landing shadow reads over white picture cells in every chapter's colours: its fill
// tints the cell and its outline stands out strongly.
TEST(Solve, LandingShadowReadsOverWhitePictureCells) {
    GameHarness h(kCatalog, 1080, 1920);
    StagePlayer player = PlayerFor(h);
    eng::sdl::Offscreen offscreen(1080, 1920);
    ASSERT_TRUE(offscreen.ok());
    const auto at = [](eng::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    const auto difference = [](eng::Rgba8 a, eng::Rgba8 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    for (int chapter = 0; chapter < 4; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter + 1));
        h.run("stage 1003 0 " + std::to_string(chapter));
        h.run("wait 1.5");
        ASSERT_EQ(player.Refresh(), "");
        // A place on the picture where the bar fits, all four cells white picture cells.
        const auto& board = player.State().board;
        std::optional<Cell> spot;
        BlockCells cells;
        for (int r = 0; r < board.rows && !spot; ++r) {
            for (int c = 0; c < board.cols && !spot; ++c) {
                const auto shape = player.State().Block(kBar)->shape;
                if (CanLand(board.View(), shape, 0, {c, r}, cells) &&
                    std::all_of(cells.View().begin(), cells.View().end(), [&](Cell x) {
                        return board.isAnswer[board.Index(x.col, x.row)] != 0;
                    })) {
                    spot = Cell{c, r};
                }
            }
        }
        ASSERT_TRUE(spot);
        const eng::Texture before = *offscreen.capture(h.world);  // a copy: the capture is reused
        // Held over the picture, then moved past the board's edge: the shadow stays on the picture.
        const eng::Vec2 slot = player.State().Block(kBar)->screen;
        const eng::Vec2 lift{0, 0.6f / eng::View::world_per_ui * player.State().uiScale};
        const eng::Vec2 over = player.State().CellScreen(*spot) + lift;
        h.run("down " + at(slot));
        h.run("move " + at(slot + (over - slot) * 0.5f));
        h.run("move " + at(over));
        h.run("move " + at(player.State().CellScreen({20, 18}) + lift + eng::Vec2{60, 0}));
        const eng::Texture during = *offscreen.capture(h.world);
        h.run("up " + at(player.State().CellScreen({20, 18}) + lift + eng::Vec2{60, 0}));
        ASSERT_TRUE(h.dump("game")["shadowTileObj"].is_null());  // gone with the release
        const float cell = player.State().layout.tileSize * player.State().uiScale;
        for (const Cell c : cells.View()) {
            const eng::Vec2 p = player.State().CellScreen(c);
            const int x = static_cast<int>(p.x), y = 1920 - 1 - static_cast<int>(p.y);
            const int edge = static_cast<int>(p.x - cell * 0.44f);
            EXPECT_GE(difference(before.get_pixel(x, y), during.get_pixel(x, y)), 60)
                << "fill of " << c.col << "," << c.row;
            EXPECT_GE(difference(before.get_pixel(edge, y), during.get_pixel(edge, y)), 150)
                << "outline of " << c.col << "," << c.row;
        }
    }
}

}  // namespace
}  // namespace testing
}  // namespace tessera
