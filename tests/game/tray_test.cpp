// The way home to the tray, played by pointer: released over the tray, sent home by a
// right-click or a double-click, and the angle a block keeps through its slot; and where a
// block picked up by the mouse or by a finger lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameHarness.h"
#include "logic/Shape.h"
#include "support/StagePlayer.h"

namespace tessera {

inline void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.col << ", " << c.row << ")";
}

namespace testing {
namespace {

using eng::Vec2;
using stagecheck::StagePlayer;
using stagecheck::StageRef;

// Stage 1003 of the test catalog: a 21 × 21 board whose row 0 is out of play and whose row 1
// lies below the tray line; block 0 starts at 90°, block 1 is a P pentomino, block 2 starts at
// 180°, block 3 is a bar of four. Columns 0 to 6 are free parking space.
const StageRef kStage{"1003", "1003", 0};
constexpr int kTurnedAt90 = 0;
constexpr int kP = 1;
constexpr int kTurnedAt180 = 2;
constexpr int kBar = 3;
constexpr Cell kA{3, 5};

StagePlayer PlayerFor(GameHarness& h, int dragSteps = 4) {
    return StagePlayer(h.driver, StagePlayer::Options{dragSteps});
}

std::string At(Vec2 p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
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

// The cells a block lying at `pivot` covers by its shape data as they are now, at `angle`.
std::vector<Cell> DrawnCells(const ShapeData& shape, int angle, Cell pivot) {
    std::vector<Cell> cells(kMaxBlockCells);
    cells.resize(
        CoveredCells(shape, AnchorOffsets(shape.tileWidth, shape.tileHeight, angle), pivot, cells));
    return Sorted(cells);
}

// A block released while the pointer is over the tray goes home, whatever its landing shadow,
// and so does one whose shadow lies at or below the tray line, or that never found a place;
// a block released above the line with its shadow there lands.
TEST(Tray, ReleasedBlockGoesHomeOverTheTray) {
    using Gesture = std::function<std::string(GameHarness&, StagePlayer&, Vec2 slot)>;
    struct Case {
        const char* name;
        int block;
        Gesture gesture;
        bool home;
    };
    const Case cases[] = {
        {"placed block dragged into the tray", kBar,
         [](GameHarness&, StagePlayer& p, Vec2 slot) {
             if (auto e = p.DragBlockTo(kBar, kA); !e.empty()) {
                 return e;
             }
             return p.DragBlockThrough(kBar, {}, slot);
         },
         true},
        {"placed block flicked into the tray", kBar,
         [](GameHarness& h, StagePlayer& p, Vec2 slot) {
             if (auto e = p.DragBlockTo(kBar, kA); !e.empty()) {
                 return e;
             }
             const Vec2 from = p.State().CellScreen(kA);
             h.run("down " + At(from));
             h.run("move " + At(slot));
             h.run("up " + At(slot));
             return std::string();
         },
         true},
        {"from the tray over the board and back, shadow left on the board", kBar,
         [](GameHarness&, StagePlayer& p, Vec2 slot) {
             return p.DragBlockThrough(kBar, {kA}, slot);
         },
         true},
        {"released on the row out of play", kBar,
         [](GameHarness&, StagePlayer& p, Vec2) {
             return p.DragBlockThrough(kBar, {kA, {3, 0}});
         },
         true},
        {"shadow on a row below the tray line, pointer above it", kP,
         [](GameHarness& h, StagePlayer& p, Vec2) {
             // Turned a quarter, the P lies two rows high with its pivot on its lower row; held
             // by its upper row, it is let go with its pivot on row 1.
             if (auto e = p.DragBlockTo(kP, {3, 10}); !e.empty()) {
                 return e;
             }
             if (auto e = p.TurnWithHandle(90); !e.empty()) {
                 return e;
             }
             if (auto e = p.DismissHandle(); !e.empty()) {
                 return e;
             }
             const auto& P = *p.State().Block(kP);
             const Cell top = *std::find_if(P.cells->begin(), P.cells->end(),
                                            [](Cell c) { return c.row == 11; });
             const Vec2 press = p.State().CellScreen(top);
             const Vec2 begin = press + Vec2{0, -16};
             const Vec2 grip = begin - P.screen;
             h.run("down " + At(press));
             h.run("move " + At(begin));
             h.run("move " + At(p.State().CellScreen({3, 4}) + grip));
             h.run("move " + At(p.State().CellScreen({3, 1}) + grip));
             const float trayLine = h.dump("game")["trayLineScreenY"].get<float>();
             if (!(p.State().CellScreen({3, 1}).y + grip.y < trayLine)) {
                 return std::string("the pointer is not above the tray line");
             }
             h.run("up " + At(p.State().CellScreen({3, 1}) + grip));
             return std::string();
         },
         true},
        {"no place found at all", kP,
         [](GameHarness&, StagePlayer& p, Vec2) {
             // Moved off a place it now overlaps and released where nothing fits.
             for (auto e : {p.DragBlockTo(kBar, kA), p.DragBlockTo(kP, {3, 7}), p.TapBlock(kBar),
                            p.TurnWithHandle(90)}) {
                 if (!e.empty()) {
                     return e;
                 }
             }
             return p.DragBlockThrough(kP, {{13, 14}});  // over the empty cell
         },
         true},
        // The finger lies 115 UI units below the block, under the tray line.
        {"from the tray onto a row above the tray line, the finger below it", kBar,
         [](GameHarness&, StagePlayer& p, Vec2) {
             return p.DragBlockThrough(kBar, {{3, 2}});
         },
         false},
        {"released above the tray line where it fits", kBar,
         [](GameHarness&, StagePlayer& p, Vec2) {
             return p.DragBlockThrough(kBar, {{3, 12}});
         },
         false},
    };
    GameHarness h;
    StagePlayer player = PlayerFor(h, 1);  // one jump per leg: no shadow on the way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.Load(kStage), "");
        const Vec2 slot = player.State().Block(c.block)->screen;
        ASSERT_EQ(c.gesture(h, player, slot), "");
        h.run("wait 0.4");  // the way back to the slot
        ASSERT_EQ(player.Refresh(), "");
        const auto& b = *player.State().Block(c.block);
        EXPECT_EQ(b.inTray, c.home) << player.State().BoardText();
        if (c.home) {
            EXPECT_EQ(b.cells, std::nullopt);
            EXPECT_NEAR(b.screen.x, slot.x, 0.5);
            EXPECT_NEAR(b.screen.y, slot.y, 0.5);
            const auto* bar = player.State().Block(kBar);
            const int barCells = c.block != kBar && !bar->inTray ? 4 : 0;
            EXPECT_EQ(TotalFill(player), barCells) << player.State().BoardText();
            EXPECT_TRUE(player.State().overlaps.empty());
        } else {
            EXPECT_EQ(b.cells->size(), 4u);
        }
    }
}

// On the desktop a right-click or a double-click on a placed block sends it home; one click of
// the mouse, or two taps of a finger, leave it where it is.
TEST(Tray, RightClickOrDoubleClickSendsAPlacedBlockHome) {
    struct Case {
        const char* name;
        std::vector<std::string> clicks;  // driver commands, each followed by the block's pivot
        bool home;
    };
    const Case cases[] = {
        {"right-click", {"mouse right"}, true},
        {"double-click", {"mouse click", "mouse click"}, true},
        {"one click", {"mouse click"}, false},
        {"two taps of a finger", {"tap", "tap"}, false},
    };
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.Load(kStage), "");
        const Vec2 slot = player.State().Block(kBar)->screen;
        ASSERT_EQ(player.DragBlockTo(kBar, kA), "");
        const Vec2 pivot = player.State().Block(kBar)->screen;  // the middle of the ring
        for (const std::string& click : c.clicks) {
            h.run(click + " " + At(pivot));
        }
        h.run("wait 0.4");
        ASSERT_EQ(player.Refresh(), "");
        const auto& bar = *player.State().Block(kBar);
        EXPECT_EQ(bar.inTray, c.home);
        EXPECT_EQ(TotalFill(player), c.home ? 0 : 4);
        if (c.home) {
            EXPECT_EQ(bar.cells, std::nullopt);
            EXPECT_NEAR(bar.screen.x, slot.x, 0.5);
            EXPECT_NEAR(bar.screen.y, slot.y, 0.5);
            EXPECT_FALSE(player.State().spinShown);
        }
    }
}

// A block that starts turned keeps its quarter-turn angle and its shape data through every way
// back to its slot (a tap in the tray, a release over the tray, the reset button), so that on
// the board it covers exactly the cells it is drawn on.
TEST(Tray, BlockThatStartsTurnedKeepsItsAngleThroughItsSlot) {
    using Way = std::function<std::string(GameHarness&, StagePlayer&, int block)>;
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {
        {"a tap in the tray", [](GameHarness&, StagePlayer& p, int b) { return p.TapBlock(b); }},
        {"a release over the tray",
         [](GameHarness&, StagePlayer& p, int b) {
             return p.DragBlockThrough(b, {{3, 10}}, p.State().Block(b)->screen);
         }},
        {"the reset button",
         [](GameHarness& h, StagePlayer& p, int b) {
             if (auto e = p.DragBlockTo(b, {3, 10}); !e.empty()) {
                 return e;
             }
             const auto r = h.run("find ResetButton")["objects"][0]["rect"];
             h.run("tap " + At(Vec2{r[0].get<float>() + r[2].get<float>() / 2,
                                    r[1].get<float>() + r[3].get<float>() / 2}));
             return std::string();
         }},
    };
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    for (const Case& c : cases) {
        for (const int block : {kTurnedAt90, kTurnedAt180}) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
            ASSERT_EQ(player.Load(kStage), "");
            const auto start = *player.State().Block(block);
            ASSERT_EQ(start.rotateNum, block == kTurnedAt90 ? 90 : 180);
            ASSERT_EQ(c.way(h, player, block), "");
            h.run("wait 0.4");
            ASSERT_EQ(player.Refresh(), "");
            const auto& back = *player.State().Block(block);
            ASSERT_TRUE(back.inTray);
            EXPECT_EQ(back.rotateNum, start.rotateNum);
            EXPECT_EQ(back.shape, start.shape);
            ASSERT_EQ(player.DragBlockTo(block, {3, 10}), "");
            const auto& placed = *player.State().Block(block);
            EXPECT_EQ(Sorted(*placed.cells), DrawnCells(start.shape, start.rotateNum, {3, 10}));
        }
    }
}

// A block picked from the tray with a finger is lifted above it, so that the finger does not
// hide it; one picked up with the mouse stays under the pointer and lands where it points.
TEST(Tray, MouseLiftsNoBlockFromTheTray) {
    struct Case {
        const char* name;
        const char* down;
        const char* move;
        const char* up;
        int rowsAbovePointer;
    };
    const Case cases[] = {
        {"mouse", "mouse down", "mouse move", "mouse up", 0},
        {"finger", "down", "move", "up", 2},  // 0.6 world units: 115 UI units, over two rows
    };
    GameHarness h;
    StagePlayer player = PlayerFor(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.Load(kStage), "");
        const Vec2 from = player.State().Block(kBar)->screen;  // on the bar's pivot cell
        const Vec2 to = player.State().CellScreen({3, 10});
        h.run(std::string(c.down) + " " + At(from));
        for (int k = 1; k <= 6; ++k) {
            h.run(std::string(c.move) + " " + At(from + (to - from) * (k / 6.f)));
        }
        h.run(std::string(c.up) + " " + At(to));
        ASSERT_EQ(player.Refresh(), "");
        const auto& bar = *player.State().Block(kBar);
        ASSERT_FALSE(bar.inTray);
        const int row = 10 + c.rowsAbovePointer;
        EXPECT_EQ(Sorted(*bar.cells), (std::vector<Cell>{{2, row}, {3, row}, {4, row}, {5, row}}));
    }
}

}  // namespace
}  // namespace testing
}  // namespace tessera
