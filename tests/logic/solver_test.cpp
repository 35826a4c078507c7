// The exact-cover solver and the tiling instances built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "solver/Tiling.h"
#include "support/BoardTextParse.h"

namespace tessera::solver {
namespace {

// The numbers are width, height and the filled cells as row * width + column, in ascending order,
// with row 0 at the bottom. In kT, which is 3 wide, index 4 is column 1 of row 1, so the stem sits
// above the middle of the bar.
const ShapeData kDomino{2, 1, {0, 1}};
const ShapeData kI3{3, 1, {0, 1, 2}};
const ShapeData kL3{2, 2, {0, 1, 2}};
const ShapeData kI4{4, 1, {0, 1, 2, 3}};
const ShapeData kO{2, 2, {0, 1, 2, 3}};
const ShapeData kT{3, 2, {0, 1, 2, 4}};
const ShapeData kS{3, 2, {0, 1, 4, 5}};
const ShapeData kL4{3, 2, {0, 1, 2, 3}};

// The '#' cells of a board text, top row first.
std::vector<Cell> Cells(const char* text) {
    // A text that does not parse ends the loop at once and gives an empty list, the same as a
    // board without '#'.
    const auto board = ParseBoardText(text);
    std::vector<Cell> cells;
    for (int row = 0; board && row < board->rows; ++row) {
        for (int col = 0; col < board->cols; ++col) {
            if (board->isAnswer[board->Index(col, row)] != 0) {
                cells.push_back({col, row});
            }
        }
    }
    return cells;
}

// The position in the list becomes tileNum, so in requests built straight from this list tileNum
// and shapeIndex agree. A count of -1 sets no limit on how often the shape is used.
std::vector<TilingShape> Shapes(std::initializer_list<std::pair<ShapeData, int>> list) {
    std::vector<TilingShape> out;
    int n = 0;
    for (const auto& [shape, count] : list) {
        out.push_back({n++, shape, count});
    }
    return out;
}

// A solution must cover every target once, with pieces that are turns of their shapes.
void ExpectValidTiling(const TilingRequest& request, const TilingResult& result) {
    std::set<std::pair<int, int>> covered;
    std::vector<int> used(request.shapes.size(), 0);
    for (const TiledPiece& p : result.pieces) {
        const ShapeData& catalog = request.shapes[p.shapeIndex].shape;
        // The turned shape must be what rotateNum makes of the catalog shape, so that the reported
        // angle and the reported cells cannot disagree.
        EXPECT_EQ(p.turned, TurnClockwise(catalog, StartingTurnSteps(p.rotateNum)));
        std::vector<Cell> expected;
        // Rebuilding the cells from the turned shape and lowerLeft tests that field as well. The
        // vectors are compared in order, so p.cells has to follow the order of CellElements.
        for (const Cell c : CellElements(p.turned)) {
            expected.push_back({p.lowerLeft.col + c.col, p.lowerLeft.row + c.row});
        }
        EXPECT_EQ(p.cells, expected);
        for (const Cell c : p.cells) {
            // The second member of insert's result is false when the cell was in the set before,
            // which means two pieces share it.
            EXPECT_TRUE(covered.insert({c.col, c.row}).second) << "cell covered twice";
        }
        ++used[p.shapeIndex];
    }
    std::set<std::pair<int, int>> targets;
    for (const Cell c : request.targets) {
        targets.insert({c.col, c.row});
    }
    // Equal sets rule out both a target left open and a piece reaching outside the targets.
    EXPECT_EQ(covered, targets);
    // A negative blockCount leaves the number of pieces open, as a negative maxCount does for a
    // single shape.
    if (request.blockCount >= 0) {
        EXPECT_EQ(static_cast<int>(result.pieces.size()), request.blockCount);
    }
    for (std::size_t s = 0; s < used.size(); ++s) {
        if (request.shapes[s].maxCount >= 0) {
            EXPECT_LE(used[s], request.shapes[s].maxCount);
        }
    }
}

// One row of the table: cells is a board text with '/' between its rows, blockCount is -1 when any
// number of blocks will do, and what names the row in a failure.
struct Case {
    const char* what;
    const char* cells;
    std::vector<TilingShape> shapes;
    int blockCount;
    bool allowTurns;
    SolveStatus status;
};

TEST(SolverTest, KnownInstances) {
    // Several impossible rows can be checked by counting. Seven blocks need at least 14 cells and
    // the board has 12; three dominoes cover 6 of 8 cells; the box without opposite corners has
    // lost two squares of one chessboard colour, which leaves 8 against 6; five cells cannot be
    // split into bars of 3.
    const Case cases[] = {
        {"dominoes tile a 2x4 box", "####/####", Shapes({{kDomino, -1}}), -1, true,
         SolveStatus::Solved},
        {"trominoes tile a 3x3 box", "###/###/###", Shapes({{kI3, -1}, {kL3, -1}}), -1, true,
         SolveStatus::Solved},
        // Three blocks of 2..4 cells for 12 cells: only the squares fit.
        {"block count forces squares", "######/######",
         Shapes({{kDomino, -1}, {kI3, -1}, {kO, -1}}), 3, true, SolveStatus::Solved},
        {"block count forces dominoes", "######/######",
         Shapes({{kDomino, -1}, {kI3, -1}, {kO, -1}}), 6, true, SolveStatus::Solved},
        {"too many blocks for the cells", "######/######",
         Shapes({{kDomino, -1}, {kI3, -1}, {kO, -1}}), 7, true, SolveStatus::Impossible},
        {"a count too low to finish", "####/####", Shapes({{kDomino, 3}}), -1, true,
         SolveStatus::Impossible},
        {"counts that fit exactly", "####/####", Shapes({{kDomino, 2}, {kO, 1}}), -1, true,
         SolveStatus::Solved},
        // Colour the box like a chessboard: the T covers 3 of one colour, the others 2 each.
        {"one of each tetromino cannot fill 4x5", "####/####/####/####/####",
         Shapes({{kI4, 1}, {kO, 1}, {kT, 1}, {kS, 1}, {kL4, 1}}), -1, true,
         SolveStatus::Impossible},
        {"box without opposite corners", ".###/####/####/###.", Shapes({{kDomino, -1}}), -1, true,
         SolveStatus::Impossible},
        {"a column needs the turned bar", "#/#/#", Shapes({{kI3, -1}}), -1, true,
         SolveStatus::Solved},
        {"no turns, no column", "#/#/#", Shapes({{kI3, -1}}), -1, false, SolveStatus::Impossible},
        {"nothing to cover", ".", Shapes({{kDomino, -1}}), -1, true, SolveStatus::Solved},
        {"a lone cell", "#.#/###", Shapes({{kI3, -1}}), -1, true, SolveStatus::Impossible},
    };
    for (const Case& c : cases) {
        // The status belongs to the instance and not to the search, so both searches must report
        // the same one.
        for (const TilingSearch search :
             {TilingSearch::FirstOpenCell, TilingSearch::FewestPlacements}) {
            // After allowTurns come the node limit and the seed. The limit must be high enough for
            // the search to finish, as no row accepts GaveUp.
            const TilingRequest request{Cells(c.cells), c.shapes, c.blockCount, c.allowTurns,
                                        1'000'000,      7,        search};
            const TilingResult result = SolveTiling(request);
            EXPECT_EQ(result.status, c.status) << c.what;
            if (result.status == SolveStatus::Solved) {
                ExpectValidTiling(request, result);
            }
        }
    }
}

// The fast search cuts off choices that leave a region no piece size fills; it must never cut
// off a tiling. Boards where that rule bites, then a seeded sweep of small boards, each against
// the dancing-links search, which has no such rule.
TEST(SolverTest, FirstOpenCellAgreesWithFewestPlacements) {
    std::vector<TilingRequest> requests;
    const auto add = [&](const char* cells, std::vector<TilingShape> shapes, int blocks) {
        // The search is left out here because the loop at the end runs the same request once with
        // each search.
        requests.push_back({Cells(cells), std::move(shapes), blocks, true, 10'000'000, 1});
    };
    add("##.###", Shapes({{kDomino, -1}}), -1);                   // an odd region
    add("##.###", Shapes({{kI3, -1}, {kL3, -1}}), -1);            // a region below the smallest
    add("##.###", Shapes({{kDomino, -1}, {kI3, -1}}), -1);        // 2 and 3 both fit
    add("#####/#####", Shapes({{kDomino, -1}, {kI3, -1}}), 4);    // 2 + 2 + 3 + 3
    add("###/###/##.", Shapes({{kI3, -1}, {kL3, -1}}), -1);       // 8 cells, pieces of 3
    add("####/#..#/####", Shapes({{kDomino, -1}, {kO, 1}}), -1);  // a ring
    // The domino is the one shape here without four cells: 18 = 4 * 4 + 2, so a tiling needs the
    // domino and four pieces of 4. That makes five blocks, so the next request, which asks for
    // five, must get the same answer.
    add("######/######/######", Shapes({{kO, 2}, {kDomino, 1}, {kI4, -1}}), -1);
    add("######/######/######", Shapes({{kO, 2}, {kDomino, 1}, {kI4, -1}}), 5);
    add("#######/#.#.#.#/#######", Shapes({{kL3, -1}, {kT, -1}, {kDomino, 2}}), -1);
    // The standard fixes the output of mt19937 for a given seed, and plain % keeps the draws equal
    // across standard libraries, which the standard distributions do not promise. Adding, removing
    // or moving a call of rng() shifts the draws after it and so changes the sweep.
    std::mt19937 rng(20261225);
    const std::vector<TilingShape> pool =
        Shapes({{kDomino, -1}, {kI3, -1}, {kL3, -1}, {kI4, -1}, {kO, -1}, {kT, -1}, {kS, -1}});
    for (int i = 0; i < 600; ++i) {
        // About one request in four forbids turns. Values in braces are evaluated from left to
        // right, so the draw for the turns comes before the draw for the seed.
        TilingRequest r{{}, {}, -1, rng() % 4 != 0, 10'000'000, static_cast<std::uint32_t>(rng())};
        // Boards are 2 to 6 columns wide and 2 to 5 rows high.
        const int cols = 2 + static_cast<int>(rng() % 5), rows = 2 + static_cast<int>(rng() % 4);
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                // Leaving out about one cell in five makes holes and cut-off regions, which give
                // the region rule something to act on.
                if (rng() % 5 != 0) {
                    r.targets.push_back({col, row});
                }
            }
        }
        for (const TilingShape& s : pool) {
            if (rng() % 2 == 0) {
                // The budget is -1 for no limit, or 0 to 2. With 0 the shape is listed but may not
                // be placed, so its size must not count as one that can fill a region.
                const int budget = rng() % 2 == 0 ? -1 : static_cast<int>(rng() % 3);
                // tileNum is taken from the pool, so here it can differ from the shape's index in
                // the request.
                r.shapes.push_back({s.tileNum, s.shape, budget});
            }
        }
        if (rng() % 3 == 0) {
            // The divisor acts as an average block size of 2 to 4: 12 cells ask for 6, 4 or 3
            // blocks. The division rounds down and ignores the chosen shapes, so the count may be
            // one that no tiling can meet.
            r.blockCount = static_cast<int>(r.targets.size() / (2 + rng() % 3));
        }
        requests.push_back(std::move(r));
    }
    int solved = 0, impossible = 0;
    for (TilingRequest& request : requests) {
        // Only the search field changes between the two runs; cells, shapes, limit and seed stay
        // the same.
        request.search = TilingSearch::FewestPlacements;
        const TilingResult expected = SolveTiling(request);
        request.search = TilingSearch::FirstOpenCell;
        const TilingResult result = SolveTiling(request);
        // Without a decided answer from the reference search there is nothing to compare with, so
        // the test stops.
        ASSERT_NE(expected.status, SolveStatus::GaveUp);
        // Only the status is compared: a board can have several tilings and the two searches may
        // find different ones. The tiling found is checked on its own below.
        EXPECT_EQ(result.status, expected.status) << "request " << (&request - requests.data());
        if (result.status == SolveStatus::Solved) {
            ExpectValidTiling(request, result);
        }
        solved += expected.status == SolveStatus::Solved;
        impossible += expected.status == SolveStatus::Impossible;
    }
    // The sweep is worth having only if it holds both answers in number.
    EXPECT_GT(solved, 100) << impossible;
    EXPECT_GT(impossible, 100) << solved;
}

// The stage generator makes the shipped stages with the dancing-links search, so a change in the
// order it tries cells and placements would change them. A tiling it found (with counts and a
// block count, as the generator asks) is pinned here.
TEST(SolverTest, FewestPlacementsKeepsTheGeneratorsTilings) {
    // The board has 33 cells. The pinned tiling uses one domino, two I3, three L3, two O and two
    // T: 2 + 6 + 9 + 8 + 8 = 33 in ten blocks, with the last three shapes at their limit.
    const TilingRequest request{Cells(".#####/######/###.##/######/######/#####."),
                                Shapes({{kDomino, 2}, {kI3, 3}, {kL3, 3}, {kO, 2}, {kT, 2}}),
                                10,
                                true,
                                3'000,
                                2,
                                TilingSearch::FewestPlacements};
    const TilingResult result = SolveTiling(request);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    // The node count pins the path of the search as well, since a changed order could still end in
    // the same tiling.
    EXPECT_EQ(result.nodes, 179u);
    struct Piece {
        int shapeIndex, rotateNum;
        Cell lowerLeft;
    };
    // Each row is shape index, angle and lower left cell. The rows stand in the order of
    // result.pieces, so a change in that order fails too.
    const Piece expected[] = {{2, 0, {0, 0}},  {0, 90, {5, 4}}, {3, 0, {3, 4}},   {2, 270, {4, 2}},
                              {2, 90, {4, 1}}, {4, 0, {2, 0}},  {4, 270, {2, 1}}, {1, 90, {1, 1}},
                              {1, 90, {0, 2}}, {3, 0, {1, 4}}};
    ASSERT_EQ(result.pieces.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(result.pieces[i].shapeIndex, expected[i].shapeIndex) << i;
        EXPECT_EQ(result.pieces[i].rotateNum, expected[i].rotateNum) << i;
        EXPECT_EQ(result.pieces[i].lowerLeft, expected[i].lowerLeft) << i;
    }
}

// A board whose box is too wide for a cell mask is searched by dancing links instead.
TEST(SolverTest, LargeBoardsFallBackToDancingLinks) {
    std::string text;
    for (int row = 0; row < 8; ++row) {
        // Eight rows of 16 make 128 cells. The separator is left off after the last row, so that
        // no empty row follows it.
        text += std::string(16, '#') + (row < 7 ? "/" : "");
    }
    TilingRequest request{
        Cells(text.c_str()), Shapes({{kDomino, -1}, {kT, -1}}), -1, true, 1'000'000, 5};
    const TilingResult fast = SolveTiling(request);
    request.search = TilingSearch::FewestPlacements;
    const TilingResult links = SolveTiling(request);
    ASSERT_EQ(fast.status, SolveStatus::Solved);
    ExpectValidTiling(request, fast);
    // Equal node counts together with equal pieces show that both requests took the same search.
    EXPECT_EQ(fast.nodes, links.nodes);
    ASSERT_EQ(fast.pieces.size(), links.pieces.size());
    for (std::size_t i = 0; i < fast.pieces.size(); ++i) {
        EXPECT_EQ(fast.pieces[i].cells, links.pieces[i].cells);
    }
}

TEST(SolverTest, BlockCountPicksTheShapes) {
    const TilingRequest request{Cells("######/######"),
                                Shapes({{kDomino, -1}, {kI3, -1}, {kO, -1}}),
                                3,
                                true,
                                1'000'000,
                                3};
    const TilingResult result = SolveTiling(request);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    // Twelve cells in three blocks need four cells a block, and the square is the only shape here
    // that has four. Its place in the list makes its tileNum 2.
    for (const TiledPiece& p : result.pieces) {
        EXPECT_EQ(p.tileNum, 2);
    }
}

TEST(SolverTest, TurnedBarReportsItsAngle) {
    // Turns by 90 and by 270 degrees put a bar on the same cells. The first of the two is the one
    // reported, in line with the two orientations a bar has in OrientationsSkipRepeats.
    const TilingResult result =
        SolveTiling({Cells("#/#/#"), Shapes({{kI3, -1}}), -1, true, 100, 1});
    ASSERT_EQ(result.pieces.size(), 1u);
    EXPECT_EQ(result.pieces[0].rotateNum, 90);
    EXPECT_EQ(result.pieces[0].lowerLeft, (Cell{0, 0}));
}

// The same seed gives the same tiling; other seeds explore other tilings.
TEST(SolverTest, SeededAndDeterministic) {
    // Returns the tiling as a sorted list of pieces, so that two runs compare equal when they hold
    // the same pieces, in whatever order the search placed them. Pairs are used for the cells
    // because they bring the ordering that sort and set need.
    auto solve = [](std::uint32_t seed) {
        const TilingResult r =
            SolveTiling({Cells("######/######/######/######/######/######"),
                         Shapes({{kI3, -1}, {kL3, -1}}), -1, true, 1'000'000, seed});
        std::vector<std::vector<std::pair<int, int>>> pieces;
        for (const TiledPiece& p : r.pieces) {
            std::vector<std::pair<int, int>> cells;
            for (const Cell c : p.cells) {
                cells.emplace_back(c.row, c.col);
            }
            pieces.push_back(cells);
        }
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    };
    EXPECT_EQ(solve(11), solve(11));
    std::set<std::vector<std::vector<std::pair<int, int>>>> distinct;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        distinct.insert(solve(seed));
    }
    // Different seeds may land on the same tiling, so the test asks for more than two distinct
    // ones and not for six.
    EXPECT_GT(distinct.size(), 2u);
}

// A search that runs out of nodes says so instead of calling the instance impossible.
TEST(SolverTest, NodeLimitGivesUpCleanly) {
    const std::vector<Cell> board =
        Cells(".#####/######/######/######/######/#####.");  // no domino tiling exists
    TilingRequest request{board, Shapes({{kDomino, -1}}), -1, true, 20, 1};
    const TilingResult limited = SolveTiling(request);
    EXPECT_EQ(limited.status, SolveStatus::GaveUp);
    EXPECT_TRUE(limited.pieces.empty());
    // One node above the limit of 20 is allowed, which leaves room for counting the node at which
    // the search stops.
    EXPECT_LE(limited.nodes, 21u);
    request.nodeLimit = 10'000'000;
    // With enough nodes the same board is decided: its 34 cells are 18 of one chessboard colour
    // and 16 of the other, while each domino takes one of both.
    EXPECT_EQ(SolveTiling(request).status, SolveStatus::Impossible);
}

TEST(SolverTest, OrientationsSkipRepeats) {
    // The square looks the same after each quarter turn, the bar repeats after two, and the T has
    // four different positions.
    EXPECT_EQ(Orientations(kO).size(), 1u);
    EXPECT_EQ(Orientations(kI3).size(), 2u);
    EXPECT_EQ(Orientations(kT).size(), 4u);
}

TEST(SolverTest, DimacsHasOneVariablePerPlacement) {
    const TilingInstance instance({Cells("###"), Shapes({{kDomino, -1}}), -1, true, 100, 1});
    ASSERT_EQ(instance.PlacementCount(), 2);
    // Cell 0 only by placement 1, cell 1 by both, cell 2 only by placement 2.
    const std::string cnf = instance.ToDimacs();
    // The two variables are the dominoes on cells 0-1 and 1-2. Three clauses ask for each cell to
    // be covered, and the fourth forbids both dominoes on cell 1.
    EXPECT_EQ(cnf.substr(0, cnf.find('\n')), "p cnf 2 4");
    EXPECT_NE(cnf.find("-1 -2 0\n"), std::string::npos);
}

// The placements (variables 1..n) that some assignment of the remaining variables makes true,
// found by trying every assignment: small instances only.
std::set<std::uint32_t> Models(const std::string& cnf, int placements) {
    // The text has to begin with the header "p cnf variables clauses"; the numbers after it are
    // read as one stream, so line breaks do not matter.
    std::istringstream in(cnf);
    std::string p, format;
    int variables = 0, count = 0;
    in >> p >> format >> variables >> count;
    // One clause is open from the start. Each 0 closes the current clause and opens the next.
    std::vector<std::vector<int>> clauses(1);
    for (int literal; in >> literal;) {
        if (literal == 0) {
            clauses.emplace_back();
        } else {
            clauses.back().push_back(literal);
        }
    }
    // The last 0 has opened a clause that nothing follows. Left in, this empty clause would be
    // false under every assignment and no model would be found.
    clauses.pop_back();
    EXPECT_EQ(static_cast<int>(clauses.size()), count);
    std::set<std::uint32_t> models;
    // The work doubles with each variable, and the shift needs fewer than 32 of them.
    for (std::uint32_t bits = 0; bits < (1u << variables); ++bits) {
        // Literal l reads bit |l| - 1. For l = -2 bit 1 must be 0, so bits = 1 satisfies it and
        // bits = 2 does not.
        const auto holds = [bits](int l) { return ((bits >> (std::abs(l) - 1)) & 1u) == (l > 0); };
        if (std::all_of(clauses.begin(), clauses.end(), [&](const std::vector<int>& c) {
                return std::any_of(c.begin(), c.end(), holds);
            })) {
            // The mask keeps the placement bits, for 2 placements the value 3. Helper variables
            // are numbered above them and drop out, so assignments that differ only there count as
            // one model.
            models.insert(bits & ((1u << placements) - 1));
        }
    }
    return models;
}

// The compact "at most once" must keep exactly the pairwise encoding's solutions, or the solver
// comparison would time a different problem.
TEST(SolverTest, SequentialCounterKeepsThePairwiseSolutions) {
    for (const char* board : {"###", "##/##", "###/###", "##./###"}) {
        const TilingInstance instance(
            {Cells(board), Shapes({{kDomino, -1}, {kI3, -1}}), -1, true, 100, 1});
        const int n = instance.PlacementCount();
        // Models tries every assignment, and the counter encoding may add variables to these, so
        // the boards must stay small.
        ASSERT_LE(n, 12) << board;
        const auto pairwise = Models(instance.ToDimacs(), n);
        const auto counter =
            Models(instance.ToDimacs(TilingInstance::AtMostOnce::SequentialCounter), n);
        EXPECT_EQ(pairwise, counter) << board;
        // Two empty sets would be equal as well, so each board must have at least one tiling for
        // the comparison to mean something.
        EXPECT_FALSE(pairwise.empty()) << board;
    }
}

}  // namespace
}  // namespace tessera::solver
