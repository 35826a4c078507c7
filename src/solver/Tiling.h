// Tiling a set of board cells with polyomino blocks: every cell covered exactly once by a
// translated (and, when allowed, quarter-turned) catalog shape, as an exact-cover instance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/BoardCells.h"
#include "logic/Shape.h"
#include "solver/CellMaskSearch.h"
#include "solver/ExactCover.h"

namespace tessera::solver {

struct TilingShape {
    int tileNum = 0;
    ShapeData shape;    // the catalog orientation, at angle 0
    int maxCount = -1;  // blocks of this shape at most; −1: any number
};

// How a tiling is searched. Both are deterministic for a seed and agree on whether a tiling
// exists, but they find different tilings: the stage generator keeps the one the shipped stages
// were made with.
enum class TilingSearch {
    FirstOpenCell,    // cover the first open cell in row order next, over cell masks: fast
    FewestPlacements  // cover the cell with the fewest placements left next (dancing links)
};

struct TilingRequest {
    std::vector<Cell> targets;  // distinct cells to cover
    std::vector<TilingShape> shapes;
    int blockCount = -1;     // exact number of blocks; −1: any number
    bool allowTurns = true;  // use the shapes at 90, 180 and 270 degrees too
    std::uint64_t nodeLimit = 1'000'000;
    std::uint32_t seed = 1;
    TilingSearch search = TilingSearch::FirstOpenCell;  // dancing links when the board is large
};

// One block of a tiling: its shape at angle `rotateNum` (the turned data the game would hold at
// that angle), whose bounding box has its lower-left cell at `lowerLeft`.
struct TiledPiece {
    int shapeIndex = 0;  // into TilingRequest::shapes
    int tileNum = 0;
    int rotateNum = 0;
    ShapeData turned;
    Cell lowerLeft;
    std::vector<Cell> cells;  // board cells, in the shape's row order
};

struct TilingResult {
    SolveStatus status = SolveStatus::Impossible;
    std::vector<TiledPiece> pieces;
    std::uint64_t nodes = 0;
};

// Every placement of every shape orientation inside the targets, as exact-cover rows.
class TilingInstance {
  public:
    explicit TilingInstance(const TilingRequest& request);

    const ExactCover& Cover() const { return cover_; }
    int PlacementCount() const { return static_cast<int>(placements_.size()); }
    TiledPiece Placement(int row) const;

    TilingResult Solve() const;
    // Counts the distinct tilings (blocks of one shape are interchangeable) up to `limit` + 1.
    CountResult Count(std::uint64_t limit) const;

    // How "at most once" is written for a SAT solver: every pair of placements of a cell (the
    // textbook form, quadratic in size), or a sequential counter (linear, with helper
    // variables; the form a fair comparison gives a solver).
    enum class AtMostOnce { Pairwise, SequentialCounter };

    // The same instance as CNF in DIMACS form for a SAT solver: one variable per placement,
    // each target cell covered at least once and at most once. Ignores counts.
    std::string ToDimacs(AtMostOnce encoding = AtMostOnce::Pairwise) const;

  private:
    struct Orientation {
        int shapeIndex;
        int angle;
        ShapeData turned;
        std::vector<Cell> cells;
    };
    struct PlacementData {
        int orientation;
        Cell lowerLeft;
    };

    TilingRequest request_;
    ExactCover cover_;
    std::optional<CellMaskSearch> masks_;  // for TilingSearch::FirstOpenCell, when it fits
    std::vector<Orientation> orientations_;
    std::vector<PlacementData> placements_;
};

TilingResult SolveTiling(const TilingRequest& request);
CountResult CountTilings(const TilingRequest& request, std::uint64_t limit);

// The distinct orientations of a shape: (angle, turned data) for 0, 90, 180, 270 degrees,
// leaving out angles whose turned data repeat an earlier one.
std::vector<std::pair<int, ShapeData>> Orientations(const ShapeData& shape);

}  // namespace tessera::solver
