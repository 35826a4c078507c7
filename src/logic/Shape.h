// A block's shape data as the game keeps it (bounding box and ascending cell indices
// column + row × width, row 0 at the bottom) and the geometry that follows from it: pivot,
// anchor cell, cell elements, quarter turns, anchor offsets and the cells a placed block covers.
#pragma once

#include <span>
#include <vector>

#include "logic/BoardCells.h"

namespace tessera {

struct ShapeData {
    int tileWidth = 0;
    int tileHeight = 0;
    std::vector<int> activeTileSet;

    bool operator==(const ShapeData&) const = default;
};

// Shape data held elsewhere (a block's own record), seen without copying its cell list.
struct ShapeView {
    int tileWidth = 0;
    int tileHeight = 0;
    std::span<const int> activeTileSet;

    ShapeView(int w, int h, std::span<const int> cells)
        : tileWidth(w), tileHeight(h), activeTileSet(cells) {}
    ShapeView(const ShapeData& s)  // NOLINT: a shape is always viewable
        : ShapeView(s.tileWidth, s.tileHeight, s.activeTileSet) {}
};

// The block's pivot as a fraction of its size: the centre of the anchor cell.
struct Pivot {
    float x = 0.5f;
    float y = 0.5f;

    bool operator==(const Pivot&) const = default;
};

// The middle cell of the bounding box, or of the two middle ones the left or lower one.
Cell AnchorCell(int tileWidth, int tileHeight);

// The centre of the anchor cell.
Pivot PivotOf(int tileWidth, int tileHeight);

// The pivot of the landing shadow, which is drawn unturned over the turned shape: the centre of
// the cell at the anchor offsets (an empty cell, being one cell, always gets the middle).
Pivot ShadowPivot(int tileWidth, int tileHeight, int rotateNum, bool emptyCell);

// The occupied cells in row order, as the running search over the ascending index list finds
// them; each is also its cell element's lower-left offset from the block's corner, in cells.
std::vector<Cell> CellElements(ShapeView shape);

// Turns the shape data `steps` quarter turns clockwise as seen on screen (y up).
ShapeData TurnClockwise(const ShapeData& shape, int steps);

// An angle in whole degrees brought into 0..359.
int NormalizeAngle(int degrees);

// Quarter turns clockwise that bring shape data from angle `from` to angle `to`
// (difference 90 or −270: 1; 180 or −180: 2; 270 or −90: 3; anything else: 0).
int StepsBetween(int from, int to);

// The steps a stage uses to give a block its starting angle (90: 3, 180: 2, 270: 1, other: 0).
int StartingTurnSteps(int rotateNum);

// The steps chosen when the turning handle is released at `handleAngle` degrees
// (normalised to [0, 360)): [45, 135): 3; [135, 225): 2; [225, 315): 1; otherwise 4.
int HandleTurnSteps(float handleAngle);

// Column and row, within the current shape grid, of the cell under the block's pivot.
Cell AnchorOffsets(int tileWidth, int tileHeight, int rotateNum);

// The same for an empty cell, which has no angle.
Cell EmptyCellAnchorOffsets(int tileWidth, int tileHeight);

// Room for the cells of one block; no shape of the game has more.
inline constexpr int kMaxBlockCells = 32;

// The board cells of the shape when the cell under its pivot is `pivot` and its anchor offsets
// are `offsets`, in row order. Writes at most out.size() cells and returns how many the shape
// has; cells may lie outside the board.
int CoveredCells(ShapeView shape, Cell offsets, Cell pivot, std::span<Cell> out);

}  // namespace tessera
