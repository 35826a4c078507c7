// Where the keys carry a block: the cell a block lifted from the tray appears over, and a step
// of the arrows, kept on the board.
#pragma once

#include <optional>

#include "logic/BoardCells.h"
#include "logic/Shape.h"

namespace tessera {

// The pivot cell nearest `from` (then lowest row, then leftmost column) where the block can
// land; none when it can land nowhere.
std::optional<Cell> NearestLanding(const BoardView& board, ShapeView shape, int rotateNum,
                                   Cell from);

// One arrow's step from `cell`, held on the board.
Cell StepOnBoard(const BoardView& board, Cell cell, int dCol, int dRow);

}  // namespace tessera
