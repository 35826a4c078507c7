/*
 * Converts a shape's index list to cells and back, and does the arithmetic for turning and placing
 * a block. ForEachOccupied reads cells straight off the list, while TurnClockwise has MarkCells
 * unpack the list into a grid, turns that grid with TurnOnce and packs it again. Angles count
 * counterclockwise and steps clockwise, which is why 90 degrees pairs with three steps throughout.
 * Nothing is kept between calls, so a caller must pass a box, index list and angle that belong to
 * the same turn.
 */
#include "logic/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tessera {

namespace {

// Visits the occupied cells in row order, searching the index list onward from the last match,
// the way the block's cell elements are made.
template <class F>
void ForEachOccupied(int tileWidth, int tileHeight, std::span<const int> cells, F visit) {
    // Moves only on a match, so the list must ascend: {3, 1} in a 2×2 box yields cell 1 and passes
    // over 3.
    std::size_t from = 0;
    for (int row = 0; row < tileHeight; ++row) {
        for (int col = 0; col < tileWidth; ++col) {
            const int index = col + row * tileWidth;
            for (std::size_t k = from; k < cells.size(); ++k) {
                if (cells[k] == index) {
                    visit(Cell{col, row});
                    from = k + 1;
                    break;
                }
            }
        }
    }
}

template <class F>
void ForEachOccupied(ShapeView shape, F visit) {
    ForEachOccupied(shape.tileWidth, shape.tileHeight, shape.activeTileSet, visit);
}

// Occupancy grid of `rows` × `cols`, indexed row * cols + col.
struct Grid {
    int cols = 0;
    int rows = 0;
    std::vector<bool> filled;
};

// Marks the occupied cells walking the ascending index list with a running position.
Grid MarkCells(const ShapeData& shape) {
    // A negative side counts as 0 here, since the cast would otherwise make it a huge size.
    Grid grid{shape.tileWidth, shape.tileHeight,
              std::vector<bool>(static_cast<std::size_t>(std::max(shape.tileWidth, 0)) *
                                    static_cast<std::size_t>(std::max(shape.tileHeight, 0)),
                                false)};
    // Waits on one entry until its cell comes up. A repeated or out-of-box entry therefore holds
    // back all entries after it: {0, 0, 1} marks cell 0 alone.
    std::size_t pos = 0;
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.cols; ++col) {
            if (pos < shape.activeTileSet.size() &&
                shape.activeTileSet[pos] == col + row * grid.cols) {
                grid.filled[row * grid.cols + col] = true;
                ++pos;
            }
        }
    }
    return grid;
}

// Old (column c, row r) goes to new (column r, row w − 1 − c).
Grid TurnOnce(const Grid& old) {
    // Width and height swap. In a box 3 wide and 2 high, the lower left cell goes to column 0, row
    // 2, index 4: the upper left.
    Grid turned{old.rows, old.cols, std::vector<bool>(old.filled.size(), false)};
    for (int r = 0; r < old.rows; ++r) {
        for (int c = 0; c < old.cols; ++c) {
            if (old.filled[r * old.cols + c]) {
                turned.filled[(old.cols - 1 - c) * turned.cols + r] = true;
            }
        }
    }
    return turned;
}

}  // namespace

Cell AnchorCell(int tileWidth, int tileHeight) {
    return {(tileWidth - 1) / 2, (tileHeight - 1) / 2};
}

Pivot PivotOf(int tileWidth, int tileHeight) {
    const Cell anchor = AnchorCell(tileWidth, tileHeight);
    return {(static_cast<float>(anchor.col) + 0.5f) / static_cast<float>(tileWidth),
            (static_cast<float>(anchor.row) + 0.5f) / static_cast<float>(tileHeight)};
}

Pivot ShadowPivot(int tileWidth, int tileHeight, int rotateNum, bool emptyCell) {
    if (emptyCell) {
        return {};
    }
    auto fraction = [](int length, bool lowered) {
        if (length % 2 != 0) {
            return 0.5f;
        }
        // Half a cell as a fraction of the side. For length 4 it is 0.125, giving 0.375 or 0.625,
        // the centres of the two middle cells; the angles chosen below match those in
        // AnchorOffsets.
        const float half = 1.0f / (2.0f * static_cast<float>(length));
        return lowered ? 0.5f - half : 0.5f + half;
    };
    return {fraction(tileWidth, rotateNum == 0 || rotateNum == 270),
            fraction(tileHeight, rotateNum == 0 || rotateNum == 90)};
}

std::vector<Cell> CellElements(ShapeView shape) {
    std::vector<Cell> cells;
    ForEachOccupied(shape, [&](Cell c) { cells.push_back(c); });
    return cells;
}

ShapeData TurnClockwise(const ShapeData& shape, int steps) {
    Grid grid = MarkCells(shape);
    for (int s = 0; s < steps; ++s) {
        grid = TurnOnce(grid);
    }
    // Packing in row order keeps the new list ascending, so the result can be turned again.
    ShapeData turned{grid.cols, grid.rows, {}};
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.cols; ++col) {
            if (grid.filled[row * grid.cols + col]) {
                turned.activeTileSet.push_back(col + row * grid.cols);
            }
        }
    }
    return turned;
}

int NormalizeAngle(int degrees) {
    const int a = degrees % 360;
    return a < 0 ? a + 360 : a;
}

// Matches differences within one full turn only, so angles should be normalised first: 90 to 0
// gives 1, but 450 to 0 gives 0.
int StepsBetween(int from, int to) {
    switch (from - to) {
        case 90:
        case -270:
            return 1;
        case 180:
        case -180:
            return 2;
        case 270:
        case -90:
            return 3;
        default:
            return 0;
    }
}

int StartingTurnSteps(int rotateNum) {
    switch (rotateNum) {
        case 90:
            return 3;
        case 180:
            return 2;
        case 270:
            return 1;
        default:
            return 0;
    }
}

int HandleTurnSteps(float handleAngle) {
    // fmod keeps the sign, so −90 becomes 270 below and gives 1 step.
    float a = std::fmod(handleAngle, 360.0f);
    if (a < 0) {
        a += 360.0f;
    }
    if (a >= 45 && a < 135) {
        return 3;
    }
    if (a >= 135 && a < 225) {
        return 2;
    }
    if (a >= 225 && a < 315) {
        return 1;
    }
    // Four steps bring TurnClockwise back to the same cells.
    return 4;
}

Cell AnchorOffsets(int tileWidth, int tileHeight, int rotateNum) {
    // Turning carries the left or lower middle cell to the other side of an even box. For width 4
    // the column is 1 at 0 and 270 degrees, and 2 at 90 and 180; odd sides keep their single
    // middle.
    const bool widthLowered = rotateNum == 0 || rotateNum == 270;
    const bool heightLowered = rotateNum == 0 || rotateNum == 90;
    return {tileWidth / 2 - (tileWidth % 2 == 0 && widthLowered ? 1 : 0),
            tileHeight / 2 - (tileHeight % 2 == 0 && heightLowered ? 1 : 0)};
}

Cell EmptyCellAnchorOffsets(int tileWidth, int tileHeight) {
    return {tileWidth / 2, tileHeight / 2};
}

int CoveredCells(ShapeView shape, Cell offsets, Cell pivot, std::span<Cell> out) {
    int count = 0;
    ForEachOccupied(shape.tileWidth, shape.tileHeight, shape.activeTileSet, [&](Cell c) {
        if (static_cast<std::size_t>(count) < out.size()) {
            out[count] = {pivot.col - offsets.col + c.col, pivot.row - offsets.row + c.row};
        }
        // Counts on past the end of `out`, so a result above out.size() tells the caller that
        // cells were left out.
        ++count;
    });
    return count;
}

}  // namespace tessera
