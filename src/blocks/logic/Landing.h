// The snap test of a dragged block or empty cell and the cells a landing records. Both work on
// a view of the board's arrays and write into a fixed buffer, so a drag allocates nothing.
#pragma once

#include <array>
#include <span>

#include "blocks/logic/Shape.h"
#include "board/logic/BoardCells.h"

namespace tessera {

// The board cells of one block, in the shape's row order.
struct BlockCells {
    std::array<Cell, kMaxBlockCells> cells{};
    int count = 0;

    std::span<const Cell> View() const { return {cells.data(), static_cast<std::size_t>(count)}; }
};

// Whether a block at angle `rotateNum` can land with its pivot over cell `pivot` (which may lie
// off the board): every shape cell must be on the board, active and uncovered. On success `out`
// holds the cells; on failure its contents are unspecified.
bool CanLand(const BoardView& board, const ShapeData& shape, int rotateNum, Cell pivot,
             BlockCells& out);

// The same for an empty cell, which also needs picture cells.
bool CanLandEmptyCell(const BoardView& board, const ShapeData& shape, Cell pivot, BlockCells& out);

// The cells a landing records: the shape's cells at `pivot` that lie on the board, whether or
// not they are free (a turned block may overlap others).
void LandingCells(const BoardView& board, const ShapeData& shape, Cell offsets, Cell pivot,
                  BlockCells& out);

}  // namespace tessera
