// The exact-cover solver and the tiling instances built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

#include "Tiling.h"
#include "support/BoardTextParse.h"

namespace tessera::solver {
namespace {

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
        EXPECT_EQ(p.turned, TurnClockwise(catalog, StartingTurnSteps(p.rotateNum)));
        std::vector<Cell> expected;
        for (const Cell c : CellElements(p.turned)) {
            expected.push_back({p.lowerLeft.col + c.col, p.lowerLeft.row + c.row});
        }
        EXPECT_EQ(p.cells, expected);
        for (const Cell c : p.cells) {
            EXPECT_TRUE(covered.insert({c.col, c.row}).second) << "cell covered twice";
        }
        ++used[p.shapeIndex];
    }
    std::set<std::pair<int, int>> targets;
    for (const Cell c : request.targets) {
        targets.insert({c.col, c.row});
    }
    EXPECT_EQ(covered, targets);
    if (request.blockCount >= 0) {
        EXPECT_EQ(static_cast<int>(result.pieces.size()), request.blockCount);
    }
    for (std::size_t s = 0; s < used.size(); ++s) {
        if (request.shapes[s].maxCount >= 0) {
            EXPECT_LE(used[s], request.shapes[s].maxCount);
        }
    }
}

struct Case {
    const char* what;
    const char* cells;
    std::vector<TilingShape> shapes;
    int blockCount;
    bool allowTurns;
    SolveStatus status;
};

TEST(SolverTest, KnownInstances) {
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
        const TilingRequest request{Cells(c.cells), c.shapes,  c.blockCount,
                                    c.allowTurns,   1'000'000, 7};
        const TilingResult result = SolveTiling(request);
        EXPECT_EQ(result.status, c.status) << c.what;
        if (result.status == SolveStatus::Solved) {
            ExpectValidTiling(request, result);
        }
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
    for (const TiledPiece& p : result.pieces) {
        EXPECT_EQ(p.tileNum, 2);
    }
}

TEST(SolverTest, TurnedBarReportsItsAngle) {
    const TilingResult result =
        SolveTiling({Cells("#/#/#"), Shapes({{kI3, -1}}), -1, true, 100, 1});
    ASSERT_EQ(result.pieces.size(), 1u);
    EXPECT_EQ(result.pieces[0].rotateNum, 90);
    EXPECT_EQ(result.pieces[0].lowerLeft, (Cell{0, 0}));
}

// The same seed gives the same tiling; other seeds explore other tilings.
TEST(SolverTest, SeededAndDeterministic) {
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
    EXPECT_LE(limited.nodes, 21u);
    request.nodeLimit = 10'000'000;
    EXPECT_EQ(SolveTiling(request).status, SolveStatus::Impossible);
}

TEST(SolverTest, OrientationsSkipRepeats) {
    EXPECT_EQ(Orientations(kO).size(), 1u);
    EXPECT_EQ(Orientations(kI3).size(), 2u);
    EXPECT_EQ(Orientations(kT).size(), 4u);
}

TEST(SolverTest, DimacsHasOneVariablePerPlacement) {
    const TilingInstance instance({Cells("###"), Shapes({{kDomino, -1}}), -1, true, 100, 1});
    ASSERT_EQ(instance.PlacementCount(), 2);
    // Cell 0 only by placement 1, cell 1 by both, cell 2 only by placement 2.
    const std::string cnf = instance.ToDimacs();
    EXPECT_EQ(cnf.substr(0, cnf.find('\n')), "p cnf 2 4");
    EXPECT_NE(cnf.find("-1 -2 0\n"), std::string::npos);
}

// The placements (variables 1..n) that some assignment of the remaining variables makes true,
// found by trying every assignment: small instances only.
std::set<std::uint32_t> Models(const std::string& cnf, int placements) {
    std::istringstream in(cnf);
    std::string p, format;
    int variables = 0, count = 0;
    in >> p >> format >> variables >> count;
    std::vector<std::vector<int>> clauses(1);
    for (int literal; in >> literal;) {
        if (literal == 0) {
            clauses.emplace_back();
        } else {
            clauses.back().push_back(literal);
        }
    }
    clauses.pop_back();
    EXPECT_EQ(static_cast<int>(clauses.size()), count);
    std::set<std::uint32_t> models;
    for (std::uint32_t bits = 0; bits < (1u << variables); ++bits) {
        const auto holds = [bits](int l) { return ((bits >> (std::abs(l) - 1)) & 1u) == (l > 0); };
        if (std::all_of(clauses.begin(), clauses.end(), [&](const std::vector<int>& c) {
                return std::any_of(c.begin(), c.end(), holds);
            })) {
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
        ASSERT_LE(n, 12) << board;
        const auto pairwise = Models(instance.ToDimacs(), n);
        const auto counter =
            Models(instance.ToDimacs(TilingInstance::AtMostOnce::SequentialCounter), n);
        EXPECT_EQ(pairwise, counter) << board;
        EXPECT_FALSE(pairwise.empty()) << board;
    }
}

}  // namespace
}  // namespace tessera::solver
