/*
 * Builds one stage in a fixed sequence: settle which picture cells stay empty, tile the others
 * through the solver, colour the pieces, pick starting angles, lay out the tray and have the
 * result checked. A plan computed from a picture or big-map key sets the shape sizes, the number
 * of extra empty cells and whether blocks turn. When no tiling turns up, one more cell is emptied
 * and the search starts over. One random generator, seeded from the request, runs through these
 * steps, so adding, dropping or reordering a draw shifts the later choices for the same seed.
 */
#include "solver/StageGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "solver/StageCheck.h"
#include "solver/Tiling.h"

namespace tessera::stagegen {

namespace {

using solver::SolveStatus;
using solver::TiledPiece;
using solver::TilingRequest;
using solver::TilingResult;
using solver::TilingShape;

int CellCount(const ShapeData& s) {
    return static_cast<int>(s.activeTileSet.size());
}

// isAnswer is read only after Contains has accepted the cell, so a cell off the board counts as no
// picture cell.
bool IsPicture(const BoardCells& board, Cell c) {
    return board.Contains(c.col, c.row) && board.isAnswer[board.Index(c.col, c.row)] != 0;
}

// Picture cells still to be covered: picture cells that are not empty cells.
std::vector<Cell> Targets(const BoardCells& board, const std::vector<Cell>& empties) {
    // Filled row by row, so the same board and empties give the same order, on which the seeded
    // shuffle in AddEmptyCell depends.
    std::vector<Cell> cells;
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            const Cell c{col, row};
            if (IsPicture(board, c) &&
                std::find(empties.begin(), empties.end(), c) == empties.end()) {
                cells.push_back(c);
            }
        }
    }
    return cells;
}

// Counts targets one step away along a row or column. The cell itself is at distance 0 and
// diagonal cells at distance 2, so neither counts.
int TargetNeighbours(const std::vector<Cell>& targets, Cell c) {
    int n = 0;
    for (const Cell t : targets) {
        n += std::abs(t.col - c.col) + std::abs(t.row - c.row) == 1;
    }
    return n;
}

// Cells no block can reach: target cells without a target neighbour.
std::vector<Cell> IsolatedCells(const std::vector<Cell>& targets) {
    std::vector<Cell> out;
    for (const Cell c : targets) {
        if (TargetNeighbours(targets, c) == 0) {
            out.push_back(c);
        }
    }
    return out;
}

// Adds an empty cell that leaves no target cell isolated; false when there is no such cell.
bool AddEmptyCell(const BoardCells& board, std::vector<Cell>& empties, std::mt19937& rng,
                  int minNeighbours) {
    std::vector<Cell> targets = Targets(board, empties);
    // Shuffled so that the first cell to pass both tests is a random choice.
    std::shuffle(targets.begin(), targets.end(), rng);
    for (const Cell c : targets) {
        if (TargetNeighbours(targets, c) < minNeighbours) {
            continue;
        }
        // Tried on a copy, so empties is unchanged when no cell fits. In a straight run of three
        // cells the middle one is refused, since both ends would be left alone; an end cell has
        // one neighbour and passes only if minNeighbours is 1 or less.
        std::vector<Cell> trial = empties;
        trial.push_back(c);
        if (IsolatedCells(Targets(board, trial)).empty()) {
            empties = std::move(trial);
            return true;
        }
    }
    return false;
}

struct ShapeRules {
    int maxCells = 5;
    float averageCells = 3.5f;
};

// Levels outside 0..4 are clamped before the table lookup. The average size grows along the
// chapter: progress 0.5 in chapter 2 gives 3.0 + 1.1 + 0.1 = 4.2 cells, while progress 1 in
// chapter 4 would give 5.5 and is capped at 5.2.
ShapeRules RulesFor(const StagePlan& plan) {
    static constexpr int kMaxCells[] = {4, 5, 5, 6, 9};
    ShapeRules rules;
    rules.maxCells = kMaxCells[std::clamp(plan.level, 0, 4)];
    rules.averageCells =
        std::min(5.2f, 3.0f + 2.2f * plan.progress + 0.1f * static_cast<float>(plan.chapter - 1));
    return rules;
}

// How tightly the plan's limits on small and large shapes hold; looser when a tiling is hard.
enum class Limits { Strict, NoSmallLimit, Relaxed };

// The shapes a stage may use and how many of each, for a stage of `blocks` blocks.
std::vector<TilingShape> AllowedShapes(std::span<const CatalogShape> shapes, const StagePlan& plan,
                                       int blocks, Limits limits) {
    const ShapeRules rules = RulesFor(plan);
    // Relaxed lets level 0 use five-cell shapes too; the other levels already allow at least five.
    const int maxCells = limits == Limits::Relaxed ? std::max(rules.maxCells, 5) : rules.maxCells;
    std::vector<TilingShape> out;
    for (const CatalogShape& s : shapes) {
        const int cells = CellCount(s.shape);
        if (cells < 2 || cells > maxCells) {
            continue;
        }
        // A budget of -1 sets no limit, which is what each shape gets under Relaxed.
        int budget = -1;
        if (cells >= 6 && limits != Limits::Relaxed) {
            budget = plan.level >= 4 ? 2 : 1;
        } else if (limits == Limits::Strict) {
            if (cells == 2) {
                // With 10 blocks, each two-cell shape may be used 5 times at level 0, 4 times at
                // level 1 and twice from level 2 on. The limit is per shape, not for all small
                // shapes together.
                budget = plan.level == 0   ? std::max(2, blocks / 2)
                         : plan.level == 1 ? blocks / 3 + 1
                                           : std::max(1, blocks / 5);
            } else if (cells == 3 && plan.level >= 3) {
                budget = blocks / 3 + 1;
            }
        }
        out.push_back({s.tileNum, s.shape, budget});
    }
    return out;
}

// The block counts to try, nearest the goal first, within what the sizes allow.
std::vector<int> BlockCounts(int cells, const ShapeRules& rules) {
    // Rounded up, since a remainder needs a block of its own. For 30 cells, at most 5 per block
    // and an average of 4.2, lowest is 6, highest 15 and the goal 7, so the counts come out as 7,
    // 8, 6, 9, 10.
    const int lowest = (cells + rules.maxCells - 1) / rules.maxCells;
    const int highest = cells / 2;
    // A single cell gives lowest 1 and highest 0; raising both bounds to at least 1 keeps them in
    // the order std::clamp requires. The range test below then leaves the list empty.
    const int goal = std::clamp(static_cast<int>(std::lround(cells / rules.averageCells)),
                                std::max(lowest, 1), std::max(highest, 1));
    std::vector<int> counts;
    for (int d = 0; d <= 3; ++d) {
        // At d = 0 both entries are the goal itself, which the search for an existing entry keeps
        // from being listed twice.
        for (const int b : {goal + d, goal - d}) {
            if (b >= lowest && b <= highest && b >= 1 &&
                std::find(counts.begin(), counts.end(), b) == counts.end()) {
                counts.push_back(b);
            }
        }
    }
    return counts;
}

// Tries the strict limits on every block count first, then lifts the small-shape limits, so a
// stage departs from its plan only when it must. Each combination gets up to four attempts with
// fresh seeds, because a search may stop at its node limit without an answer.
std::optional<std::vector<TiledPiece>> Tile(const std::vector<Cell>& targets,
                                            std::span<const CatalogShape> shapes,
                                            const StagePlan& plan, const GeneratorOptions& options,
                                            std::mt19937& rng) {
    const ShapeRules rules = RulesFor(plan);
    for (const Limits limits : {Limits::Strict, Limits::NoSmallLimit}) {
        for (const int blocks : BlockCounts(static_cast<int>(targets.size()), rules)) {
            for (int attempt = 0; attempt < 4; ++attempt) {
                const TilingRequest request{targets,
                                            AllowedShapes(shapes, plan, blocks, limits),
                                            blocks,
                                            true,
                                            options.nodeLimit,
                                            static_cast<std::uint32_t>(rng()),
                                            solver::TilingSearch::FewestPlacements};
                TilingResult result = solver::SolveTiling(request);
                if (result.status == SolveStatus::Solved) {
                    return std::move(result.pieces);
                }
                // Leaves only the attempt loop; the next block count may still have a tiling.
                if (result.status == SolveStatus::Impossible) {
                    break;  // another seed will not help
                }
            }
        }
    }
    // Last resort: any number of blocks, no shape limits and ten times the nodes. The block count
    // of 0 passed to AllowedShapes has no effect, as only the strict budgets use it.
    const TilingRequest relaxed{targets,
                                AllowedShapes(shapes, plan, 0, Limits::Relaxed),
                                -1,
                                true,
                                options.nodeLimit * 10,
                                static_cast<std::uint32_t>(rng()),
                                solver::TilingSearch::FewestPlacements};
    TilingResult result = solver::SolveTiling(relaxed);
    if (result.status == SolveStatus::Solved) {
        return std::move(result.pieces);
    }
    return std::nullopt;
}

// One shared cell edge is enough; blocks that touch only at a corner do not count.
bool Adjacent(const TiledPiece& a, const TiledPiece& b) {
    for (const Cell p : a.cells) {
        for (const Cell q : b.cells) {
            if (std::abs(p.col - q.col) + std::abs(p.row - q.row) == 1) {
                return true;
            }
        }
    }
    return false;
}

// Neighbouring blocks get different colours; among the free ones the least used.
std::vector<int> Colours(const std::vector<TiledPiece>& pieces, int colorCount, std::mt19937& rng) {
    std::vector<int> colours(pieces.size(), -1);
    std::vector<int> used(colorCount, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::vector<bool> taken(colorCount, false);
        // Only earlier pieces have a colour yet. Later ones look back at this piece in their turn,
        // so each pair is compared once.
        for (std::size_t j = 0; j < i; ++j) {
            if (Adjacent(pieces[i], pieces[j])) {
                taken[colours[j]] = true;
            }
        }
        std::vector<int> candidates;
        for (int c = 0; c < colorCount; ++c) {
            if (!taken[c]) {
                candidates.push_back(c);
            }
        }
        // When the neighbours use up every colour, all are allowed again and two neighbours may
        // match. colorCount must be at least 1, or there would be nothing to pick from.
        if (candidates.empty()) {
            for (int c = 0; c < colorCount; ++c) {
                candidates.push_back(c);
            }
        }
        // min_element returns the first of equals, so the shuffle decides ties between equally
        // used colours at random.
        std::shuffle(candidates.begin(), candidates.end(), rng);
        const int pick = *std::min_element(candidates.begin(), candidates.end(),
                                           [&](int a, int b) { return used[a] < used[b]; });
        colours[i] = pick;
        ++used[pick];
    }
    return colours;
}

// Returns a pointer into the caller's catalog, valid as long as that is. GenerateStage
// dereferences it without a null test because the pieces' numbers come from the same span.
const ShapeData* FindShape(std::span<const CatalogShape> shapes, int tileNum) {
    for (const CatalogShape& s : shapes) {
        if (s.tileNum == tileNum) {
            return &s.shape;
        }
    }
    return nullptr;
}

}  // namespace

// The thousands of the key give the chapter and the rest the picture, both clamped. Key 2030 is
// chapter 2, picture 30: level 29 / 12 = 2, progress 29/59, turning blocks and one empty cell. Key
// 1030 gets no empty cell, as chapter 1 starts them at level 3.
StagePlan PlanForNormalPicture(int key) {
    StagePlan plan;
    plan.chapter = std::clamp(key / 1000, 1, 4);
    const int number = std::clamp(key % 1000, 1, 60);
    plan.level = (number - 1) / 12;
    plan.progress = static_cast<float>(number - 1) / 59.0f;
    plan.spin = plan.level >= 2;
    const int emptiesFrom = plan.chapter == 1 ? 3 : 2;
    plan.extraEmptyCells = plan.level >= emptiesFrom ? 1 + (plan.level == 4) : 0;
    return plan;
}

// Works like the picture plan with twelve steps per chapter. Key 10109 has offset 109, so chapter
// 2 and number 9: level 8 * 5 / 12 = 3, progress 8/11 and turning blocks; its zone 10 gets an
// empty cell, zone 11 does not.
StagePlan PlanForZone(int bigMapKey, int zone) {
    StagePlan plan;
    const int offset = std::max(bigMapKey - 10000, 0);
    plan.chapter = std::clamp(offset / 100 + 1, 1, 4);
    const int number = std::clamp(offset % 100, 1, 12);
    plan.level = std::min(4, (number - 1) * 5 / 12);
    plan.progress = static_cast<float>(number - 1) / 11.0f;
    plan.spin = number >= (plan.chapter == 1 ? 9 : 7);
    // Every fifth zone of the later big maps carries an empty cell.
    plan.extraEmptyCells = plan.level >= 3 && zone % 5 == 0 ? 1 : 0;
    return plan;
}

// An FNV-1a hash of the key whose start value is mixed with the seed. The arithmetic is unsigned
// and wraps by design, and the cast to unsigned char gives the same result whether char is signed
// or not.
std::uint32_t StageSeed(std::uint32_t seed, const std::string& key) {
    std::uint32_t h = 2166136261u ^ (seed * 2654435761u);
    for (const char c : key) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

std::optional<GeneratedStage> GenerateStage(const StageRequest& request,
                                            std::span<const CatalogShape> shapes,
                                            const GeneratorOptions& options, std::string* error) {
    // Lets each failing step leave with one line; error may be null when the caller wants no
    // message.
    auto fail = [&](const std::string& message) {
        if (error != nullptr) {
            *error = "stage " + request.key + ": " + message;
        }
        return std::nullopt;
    };
    std::mt19937 rng(request.seed);
    const BoardCells& board = request.board;
    // Tested before the lone-cell check, which would otherwise compare 0 with 0 and give the wrong
    // reason.
    if (Targets(board, {}).empty()) {
        return fail("the picture has no picture cells");
    }
    // Lone cells can take no block; they become empty cells.
    std::vector<Cell> empties = IsolatedCells(Targets(board, {}));
    if (empties.size() == Targets(board, {}).size()) {
        return fail("every picture cell stands alone, so no block fits");
    }
    // The result is ignored on purpose: a picture with no suitable cell simply gets fewer empty
    // cells than planned. Asking for two neighbours keeps these cells off the tips of the picture.
    for (int i = 0; i < request.plan.extraEmptyCells; ++i) {
        AddEmptyCell(board, empties, rng, 2);
    }
    std::optional<std::vector<TiledPiece>> pieces;
    // Up to seven rounds, each with one more empty cell than the last. One neighbour is enough
    // here, since finding a tiling now matters more than where the gap falls.
    for (int extra = 0; extra <= 6 && !pieces; ++extra) {
        const std::vector<Cell> targets = Targets(board, empties);
        if (targets.empty()) {
            break;
        }
        pieces = Tile(targets, shapes, request.plan, options, rng);
        if (!pieces && !AddEmptyCell(board, empties, rng, 1)) {
            break;
        }
    }
    if (!pieces) {
        return fail("no tiling found");
    }
    // Mixes the solver's order before colouring and layout, because the tray shows blocks in this
    // order. From here on pieces, colours, hints, blocks and boxes share one index.
    std::shuffle(pieces->begin(), pieces->end(), rng);
    const std::vector<int> colours = Colours(*pieces, options.colorCount, rng);

    GeneratedStage stage;
    stage.key = request.key;
    stage.useSpin = request.plan.spin;
    stage.empties = empties;
    std::vector<TrayBox> boxes;
    for (std::size_t i = 0; i < pieces->size(); ++i) {
        const TiledPiece& p = (*pieces)[i];
        // The anchor offset depends on the turned size and the angle, so the pivot must be
        // computed from the solution's angle, not the starting one.
        const Cell off = AnchorOffsets(p.turned.tileWidth, p.turned.tileHeight, p.rotateNum);
        const UiPoint pivot =
            CellCentre(request.layout, {p.lowerLeft.col + off.col, p.lowerLeft.row + off.row});
        stage.hints.push_back({p.tileNum, colours[i], pivot.x, pivot.y, p.rotateNum});
        // Without turning, the player could not correct an angle, so the block starts as the
        // solution has it. The generator is drawn from only when blocks turn.
        const int start = stage.useSpin ? static_cast<int>(rng() % 4) * 90 : p.rotateNum;
        stage.blocks.push_back({p.tileNum, colours[i], 0, 0, start});
        boxes.push_back(
            BlockFootprint(*FindShape(shapes, p.tileNum), start, request.layout.tileSize));
    }
    const std::optional<TrayPlacement> tray = LayoutTray(boxes, options.tray, options.trayGap);
    if (!tray) {
        return fail("the blocks do not fit the tray");
    }
    stage.storageSize = tray->storageSize;
    // Positions were left at 0 above because the layout needs every box before it can choose a
    // scale.
    for (std::size_t i = 0; i < stage.blocks.size(); ++i) {
        stage.blocks[i].xPos = tray->pivots[i].x;
        stage.blocks[i].yPos = tray->pivots[i].y;
    }
    // The check runs on the finished stage, with tray positions filled in, and a stage with a
    // problem is never returned.
    if (const std::string problem =
            CheckStage(stage, request.layout, board, shapes, options.tray, options.trayGap);
        !problem.empty()) {
        return fail("generated stage fails its check: " + problem);
    }
    return stage;
}

}  // namespace tessera::stagegen
