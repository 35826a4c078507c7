// Shape data: pivots, cell elements, quarter turns, anchor offsets, covered cells, the snap
// test and the completion rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "logic/BoardText.h"
#include "logic/Completion.h"
#include "logic/Landing.h"
#include "logic/Shape.h"
#include "support/BoardTextParse.h"

namespace tessera {

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// Cell and outside the unnamed one below. A failed comparison then shows cells as (column,row).
void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.col << "," << c.row << ")";
}

namespace {

// A shape is its width, its height and the filled cells of that box, numbered row * width + column
// with row 0 at the bottom. In kL, 2 wide, cell 5 is column 1 of row 2.
const ShapeData kSquare{2, 2, {0, 1, 2, 3}};
const ShapeData kBar3{3, 1, {0, 1, 2}};
const ShapeData kBar4{4, 1, {0, 1, 2, 3}};
const ShapeData kDomino{2, 1, {0, 1}};
const ShapeData kL{2, 3, {0, 2, 4, 5}};  // column 0 full height, plus the top-right cell
const ShapeData kS{3, 2, {0, 1, 4, 5}};  // bottom-left pair, top-right pair
const ShapeData kT{3, 2, {0, 1, 2, 4}};
const ShapeData kP{2, 3, {0, 1, 2, 3, 4}};
// Row 0 has only its two ends filled, row 1 is full and row 2 has only its middle pair. No quarter
// turn maps this outline onto itself, so a wrong turn shows up.
const ShapeData kBig{4, 3, {0, 3, 4, 5, 6, 7, 9, 10}};
// The tests that sweep over shapes read this list, so a shape added above is covered by them only
// once it is entered here.
const ShapeData* const kShapes[] = {&kSquare, &kBar3, &kBar4, &kDomino, &kL, &kS, &kT, &kP, &kBig};

// The shape must already be turned to the angle, because the anchor offsets are worked out from
// the turned width and height. CoveredCells fills the buffer and returns how many cells it wrote,
// and the resize cuts off the unused rest.
std::vector<Cell> Covered(const ShapeData& shape, int angle, Cell pivot) {
    std::vector<Cell> out(kMaxBlockCells);
    const Cell offsets = AnchorOffsets(shape.tileWidth, shape.tileHeight, angle);
    out.resize(CoveredCells(shape, offsets, pivot, out));
    return out;
}

// Puts cells in row order, then column order, so that two lists built in different orders can be
// compared as sets of cells.
std::vector<Cell> Sorted(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end(),
              [](Cell a, Cell b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    return cells;
}

TEST(ShapeTest, PivotSitsOnTheAnchorCellCentre) {
    struct Row {
        int w, h;
        Pivot pivot;
        Cell anchor;
    };
    // An odd size anchors on its middle cell, an even one on the lower of its two middle cells.
    // Width 4 gives column 1, whose centre is 1.5, and 1.5 / 4 = 0.375.
    const Row rows[] = {
        {2, 2, {0.25f, 0.25f}, {0, 0}}, {3, 1, {0.5f, 0.5f}, {1, 0}},
        {4, 1, {0.375f, 0.5f}, {1, 0}}, {1, 2, {0.5f, 0.25f}, {0, 0}},
        {3, 4, {0.5f, 0.375f}, {1, 1}}, {1, 1, {0.5f, 0.5f}, {0, 0}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(PivotOf(r.w, r.h), r.pivot) << r.w << "x" << r.h;
        EXPECT_EQ(AnchorCell(r.w, r.h), r.anchor) << r.w << "x" << r.h;
        // The pivot fraction times the size is the anchor cell's centre.
        EXPECT_FLOAT_EQ(r.pivot.x * r.w, r.anchor.col + 0.5f);
        EXPECT_FLOAT_EQ(r.pivot.y * r.h, r.anchor.row + 0.5f);
    }
}

TEST(ShapeTest, CellElementsInRowOrder) {
    // Cell 5 of this shape becomes column 5 % 2 = 1 and row 5 / 2 = 2, the last element expected.
    EXPECT_EQ(CellElements(kL), (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(CellElements(kS), (std::vector<Cell>{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    // Indices outside the bounding box make no element.
    EXPECT_EQ(CellElements(ShapeData{2, 1, {1, 5}}), (std::vector<Cell>{{1, 0}}));
}

TEST(ShapeTest, QuarterTurnClockwise) {
    struct Row {
        const char* what;
        ShapeData shape;
        int steps;
        ShapeData turned;
    };
    // A clockwise turn moves (col, row) to (row, width - 1 - col) and swaps width and height. For
    // the L, (1, 2) goes to (2, 0), which is index 2 in the new 3-wide box, and (0, 0) goes to (0,
    // 1), index 3.
    const Row rows[] = {
        {"bar", kBar3, 1, {1, 3, {0, 1, 2}}},     {"L", kL, 1, {3, 2, {2, 3, 4, 5}}},
        {"L twice", kL, 2, {2, 3, {0, 1, 3, 5}}}, {"L three times", kL, 3, {3, 2, {0, 1, 2, 3}}},
        {"T", kT, 1, {2, 3, {0, 2, 3, 4}}},       {"no turn", kS, 0, kS},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TurnClockwise(r.shape, r.steps), r.turned) << r.what;
    }
    // Turning must lose nothing: four steps, or one step followed by three, bring back the same
    // size and cells.
    for (const ShapeData* shape : kShapes) {
        EXPECT_EQ(TurnClockwise(*shape, 4), *shape);
        EXPECT_EQ(TurnClockwise(TurnClockwise(*shape, 1), 3), *shape);
    }
}

TEST(ShapeTest, AngleArithmetic) {
    EXPECT_EQ(NormalizeAngle(0 - 270), 90);
    EXPECT_EQ(NormalizeAngle(360 + 180), 180);
    struct StepRow {
        int from, to, steps;
    };
    // Angles grow counter-clockwise while steps count clockwise, so the result is (from - to)
    // taken into 0..359 and divided by 90. From 0 to 90 that is 270 / 90 = 3. A difference that is
    // no quarter turn, such as 45, gives 0 steps.
    const StepRow steps[] = {{90, 0, 1},  {0, 270, 1}, {180, 0, 2}, {0, 180, 2},
                             {270, 0, 3}, {0, 90, 3},  {90, 90, 0}, {45, 0, 0}};
    for (const StepRow& r : steps) {
        EXPECT_EQ(StepsBetween(r.from, r.to), r.steps) << r.from << " -> " << r.to;
    }
    // A block that starts at 90 stands a quarter turn counter-clockwise, which is three clockwise
    // steps. An angle off the quarter turns leaves the shape as it is.
    EXPECT_EQ(StartingTurnSteps(90), 3);
    EXPECT_EQ(StartingTurnSteps(180), 2);
    EXPECT_EQ(StartingTurnSteps(270), 1);
    EXPECT_EQ(StartingTurnSteps(45), 0);
    struct HandleRow {
        float angle;
        int steps;
    };
    // A dragged angle goes to a quarter turn, with the lower edge of a range belonging to it: 44.9
    // still gives 4, 45 already gives 3. Near 0 the answer is a full turn of 4 steps and not 0,
    // and negative angles wrap, so -90 equals 270.
    const HandleRow handle[] = {{30, 4},     {-30, 4}, {44.9f, 4}, {45, 3},  {90, 3},
                                {134.9f, 3}, {180, 2}, {270, 1},   {-90, 1}, {315, 4}};
    for (const HandleRow& r : handle) {
        EXPECT_EQ(HandleTurnSteps(r.angle), r.steps) << r.angle;
    }
}

TEST(ShapeTest, AnchorOffsetsAtFourAngles) {
    struct Row {
        int w, h;
        Cell at0, at90, at180, at270;
    };
    // Width and height here are those of the turned shape. Only even sizes depend on the angle:
    // the column is the upper middle one at 90 and 180, the row at 180 and 270. A 4x4 block thus
    // goes (1, 1), (2, 1), (2, 2), (1, 2), following the same anchor cell round.
    const Row rows[] = {
        {1, 1, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {2, 1, {0, 0}, {1, 0}, {1, 0}, {0, 0}},
        {1, 2, {0, 0}, {0, 0}, {0, 1}, {0, 1}}, {3, 2, {1, 0}, {1, 0}, {1, 1}, {1, 1}},
        {4, 4, {1, 1}, {2, 1}, {2, 2}, {1, 2}}, {3, 3, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(AnchorOffsets(r.w, r.h, 0), r.at0) << r.w << "x" << r.h;
        EXPECT_EQ(AnchorOffsets(r.w, r.h, 90), r.at90) << r.w << "x" << r.h;
        EXPECT_EQ(AnchorOffsets(r.w, r.h, 180), r.at180) << r.w << "x" << r.h;
        EXPECT_EQ(AnchorOffsets(r.w, r.h, 270), r.at270) << r.w << "x" << r.h;
        EXPECT_EQ(AnchorOffsets(r.w, r.h, 45), r.at180) << "other angles count as 180";
    }
    // The landing shadow's pivot is the centre of the cell at the anchor offsets.
    for (const Row& r : rows) {
        for (const auto& [angle, at] :
             {std::pair{0, r.at0}, {90, r.at90}, {180, r.at180}, {270, r.at270}}) {
            // For a 2x1 shape at 90 the anchor column is 1, so the pivot must be 1.5 / 2 = 0.75 of
            // the width.
            const Pivot p = ShadowPivot(r.w, r.h, angle, false);
            EXPECT_FLOAT_EQ(p.x * r.w, at.col + 0.5f) << r.w << "x" << r.h << " at " << angle;
            EXPECT_FLOAT_EQ(p.y * r.h, at.row + 0.5f) << r.w << "x" << r.h << " at " << angle;
        }
    }
    EXPECT_EQ(ShadowPivot(1, 1, 90, true), (Pivot{0.5f, 0.5f}));
    EXPECT_EQ(EmptyCellAnchorOffsets(1, 1), (Cell{0, 0}));
    // An even-sized empty cell takes the upper middle cell on both axes, unlike a block at angle
    // 0, which takes the lower.
    EXPECT_EQ(EmptyCellAnchorOffsets(2, 2), (Cell{1, 1}));
}

TEST(ShapeTest, CoveredCellsOfTurnedBlocks) {
    struct Row {
        const char* what;
        ShapeData shape;
        int angle;
        std::vector<Cell> cells;
    };
    // The shape data are turned to the angle the way the game turns them.
    const Row rows[] = {
        {"domino at 0", kDomino, 0, {{5, 5}, {6, 5}}},
        {"domino at 90", kDomino, 90, {{5, 5}, {5, 6}}},
        {"domino at 180", kDomino, 180, {{4, 5}, {5, 5}}},
        {"domino at 270", kDomino, 270, {{5, 4}, {5, 5}}},
        {"bar at 0", kBar3, 0, {{4, 5}, {5, 5}, {6, 5}}},
        {"bar at 90", kBar3, 90, {{5, 4}, {5, 5}, {5, 6}}},
    };
    for (const Row& r : rows) {
        // The covered cells begin at the pivot minus the anchor offsets. The domino at 180 has
        // column offset 1, so with its pivot on column 5 it covers columns 4 and 5.
        const ShapeData turned = TurnClockwise(r.shape, StartingTurnSteps(r.angle));
        EXPECT_EQ(Covered(turned, r.angle, {5, 5}), r.cells) << r.what;
    }
}

// The element and the hint ghost show the catalog shape turned about its pivot; the turned data
// with their anchor offsets must cover exactly the cells drawn, or blocks land beside their art.
TEST(ShapeTest, TurnedDataMatchTheTurnedPicture) {
    for (const ShapeData* shape : kShapes) {
        const Cell anchor = AnchorCell(shape->tileWidth, shape->tileHeight);
        for (const int angle : {0, 90, 180, 270}) {
            std::vector<Cell> drawn;
            for (const Cell c : CellElements(*shape)) {
                // The expected cells are worked out here without TurnClockwise or AnchorOffsets,
                // so an error in either cannot hide by appearing on both sides of the comparison.
                int dx = c.col - anchor.col, dy = c.row - anchor.row;
                for (int a = 0; a < angle; a += 90) {  // counter-clockwise about the pivot
                    // The old dx has to be kept, since dy needs it after dx is overwritten. One
                    // pass takes (1, 0) to (0, 1).
                    const int t = dx;
                    dx = -dy;
                    dy = t;
                }
                drawn.push_back({10 + dx, 10 + dy});
            }
            const ShapeData turned = TurnClockwise(*shape, StartingTurnSteps(angle));
            // Turning the data lists the cells in another order than turning the drawing does, so
            // both sides are sorted first.
            EXPECT_EQ(Sorted(Covered(turned, angle, {10, 10})), Sorted(drawn))
                << shape->tileWidth << "x" << shape->tileHeight << " at " << angle;
        }
    }
}

// Sending a block home undoes its turns: two on the board, back to a slot at angle 0.
TEST(ShapeTest, ReturningToTheSlotRestoresTheCatalogShape) {
    ShapeData block = kL;
    int rotateNum = 0;
    for (int turn = 0; turn < 2; ++turn) {
        block = TurnClockwise(block, 3);
        // Three clockwise steps take 270 off the angle: 0 becomes -270, which is 90, and then 90
        // becomes -180, which is 180.
        rotateNum = NormalizeAngle(rotateNum - 90 * 3);
    }
    EXPECT_EQ(rotateNum, 180);
    // From 180 back to 0 is two steps. With the two turns of three that makes eight, or two full
    // turns, so the catalog shape returns.
    block = TurnClockwise(block, StepsBetween(rotateNum, 0));
    EXPECT_EQ(block, kL);
}

struct LandingCase {
    const char* what;
    const char* board;
    ShapeData shape;
    int angle;  // -1: an empty cell
    Cell pivot;
    bool lands;
    // Compared only when the block lands, in the order the landing code reports them; refused
    // cases leave the list empty.
    std::vector<Cell> cells;
};

// Lets GoogleTest name a failing case by its text instead of dumping the bytes of the struct.
void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.what;
}

class LandingTest : public testing::TestWithParam<LandingCase> {};

TEST_P(LandingTest, SnapTest) {
    const LandingCase& c = GetParam();
    const auto board = ParseBoardText(c.board);
    ASSERT_TRUE(board);
    BoardCells cells = *board;
    // 'X' in these fixtures marks a covered cell rather than an inactive one.
    for (std::size_t i = 0; i < cells.isActive.size(); ++i) {
        // A lower-case 'x' is no picture cell, so it stays inactive. Without this change the
        // covered-cell case would be refused for being inactive, and the cover count would go
        // untested.
        if (cells.isActive[i] == 0 && cells.isAnswer[i] != 0) {
            cells.isActive[i] = 1;
            cells.isFill[i] = 1;
        }
    }
    BlockCells out;
    // The out cells are filled by whichever test runs: a negative angle picks the rule for empty
    // cells, which land only on picture cells, while blocks may lie outside the picture.
    const bool lands = c.angle < 0 ? CanLandEmptyCell(cells.View(), c.shape, c.pivot, out)
                                   : CanLand(cells.View(), c.shape, c.angle, c.pivot, out);
    EXPECT_EQ(lands, c.lands);
    if (c.lands) {
        EXPECT_EQ(std::vector<Cell>(out.View().begin(), out.View().end()), c.cells);
    }
}

const ShapeData kOne{1, 1, {0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, LandingTest,
    testing::Values(
        LandingCase{"free cells", "...../...../.....", kDomino, 0, {1, 1}, true, {{1, 1}, {2, 1}}},
        LandingCase{"blocks may park outside the picture",
                    "##.../##.../.....",
                    kDomino,
                    0,
                    {3, 0},
                    true,
                    {{3, 0}, {4, 0}}},
        LandingCase{"past the last column", ".....", kDomino, 0, {4, 0}, false, {}},
        LandingCase{
            "pivot truncated onto column 0", "...", kDomino, 0, {0, 0}, true, {{0, 0}, {1, 0}}},
        LandingCase{"a cell left of the board", "...", kDomino, 180, {0, 0}, false, {}},
        LandingCase{
            "a cell below the board", "../..", ShapeData{1, 2, {0, 1}}, 270, {0, 0}, false, {}},
        LandingCase{"an inactive cell", "..x..", kBar3, 0, {2, 0}, false, {}},
        LandingCase{"a covered cell", "..X..", kBar3, 0, {1, 0}, false, {}},
        LandingCase{"beside the covered cell", "..X..", kDomino, 0, {3, 0}, true, {{3, 0}, {4, 0}}},
        LandingCase{"empty cell on a picture cell", ".#.", kOne, -1, {1, 0}, true, {{1, 0}}},
        LandingCase{"empty cell on a free cell", ".#.", kOne, -1, {0, 0}, false, {}},
        LandingCase{"pivot far off the board", "...", kOne, 0, {-1000000, 5}, false, {}}),
    [](const testing::TestParamInfo<LandingCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "free cells" becomes
        // "free_cells". The case texts must still differ after this replacement, because duplicate
        // names are rejected.
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast is needed because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// A turned block is recorded on every board cell under it, free or not, but never off the board.
TEST(LandingTest, LandingRecordsCellsOnTheBoardOnly) {
    const BoardCells board = BoardCells::Free(3, 3);
    BlockCells out;
    const ShapeData bar = TurnClockwise(kBar3, 3);
    // The offsets use the turned size, 1x3, and come to (0, 1). With the pivot on row 0 the bar
    // spans rows -1 to 1 of column 2, and the cell at row -1 is dropped.
    LandingCells(board.View(), bar, AnchorOffsets(1, 3, 90), {2, 0}, out);
    EXPECT_EQ(std::vector<Cell>(out.View().begin(), out.View().end()),
              (std::vector<Cell>{{2, 0}, {2, 1}}));
}

// Landing covers each cell on the board once more, overlaps included; releasing takes each
// back, never below 0; an empty cell takes its cell out of play and gives it back.
TEST(ShapeTest, LandingAndReleasingChangeTheCoverCounts) {
    BoardCells board = BoardCells::Free(4, 2);
    BlockCells first, second;
    LandBlock(board, kBar3, 0, {1, 0}, first);   // (0, 0) (1, 0) (2, 0)
    LandBlock(board, kBar3, 0, {3, 0}, second);  // (2, 0) (3, 0); (4, 0) is off the board
    EXPECT_EQ(second.count, 2);
    // The text lists the top row first, so row 0, where both bars lie, is the last line.
    EXPECT_EQ(CoverToText(board), "....\n1121\n");
    ReleaseCells(board, first.View());
    // The second release of the same cells finds (0, 0) and (1, 0) already at 0 and must leave
    // them there, while (2, 0) drops from 1 to 0.
    ReleaseCells(board, first.View());
    EXPECT_EQ(CoverToText(board), "....\n...1\n");  // (2, 0) was covered twice
    EXPECT_TRUE(PlaceEmptyCell(board, {0, 1}));
    // Column 4 is past the end of a board 4 wide, so the call reports false and the board text
    // below shows only the first empty cell.
    EXPECT_FALSE(PlaceEmptyCell(board, {4, 1}));
    EXPECT_EQ(BoardToText(board), "x...\n....\n");
    const Cell taken[] = {{0, 1}};
    LiftEmptyCell(board, taken);
    EXPECT_EQ(BoardToText(board), "....\n....\n");
}

struct CompletionCase {
    const char* what;
    const char* board;
    // Cover counts laid out like the board text, top row first, with '.' for a count of 0.
    const char* cover;
    int inTray;
    bool solved;
};

TEST(CompletionTest, Rule) {
    // The overlap row has counts 2 + 1 + 1 = 4 for four picture cells, so comparing totals would
    // pass it; the cells have to be checked one by one. An inactive picture cell is exempt from
    // the count, an inactive outside cell is not.
    const CompletionCase rows[] = {
        {"every picture cell once", ".##/.##", ".11/.11", 0, true},
        {"a block also on an outside cell", ".##/.##", "111/.11", 0, false},
        {"a block still in the tray", ".##/.##", ".11/.11", 1, false},
        {"overlap while a cell is bare", ".##/.##", ".21/.1.", 0, false},
        {"picture cell uncovered", ".##/.##", ".11/.1.", 0, false},
        {"empty cell on a picture cell needs no block", ".#X/.##", ".1./.11", 0, true},
        {"inactive picture cell counts whatever its count", ".#X/.##", ".12/.11", 0, true},
        {"inactive outside cell must stay bare", "x##/.##", "111/.11", 0, false},
        {"nothing to cover", "../..", "../..", 0, true},
    };
    for (const CompletionCase& r : rows) {
        // Not const, because ParseCoverText writes the counts into this board before the rule
        // reads them.
        auto board = ParseBoardText(r.board);
        ASSERT_TRUE(board) << r.what;
        ASSERT_TRUE(ParseCoverText(r.cover, *board)) << r.what;
        EXPECT_EQ(IsStageSolved(board->View(), r.inTray), r.solved) << r.what;
    }
}

}  // namespace
}  // namespace tessera
