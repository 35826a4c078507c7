// The snap test of a dragged block or empty cell and the cells a landing records. Both work on
// a view of the board's arrays and write into a fixed buffer, so a drag allocates nothing; the
// landing and lifting change the board's cells.
#pragma once

#include <array>
#include <span>

#include "logic/BoardCells.h"
#include "logic/Shape.h"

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
bool CanLand(const BoardView& board, ShapeView shape, int rotateNum, Cell pivot, BlockCells& out);

// The same for an empty cell, which also needs picture cells.
bool CanLandEmptyCell(const BoardView& board, ShapeView shape, Cell pivot, BlockCells& out);

// The cells a landing records: the shape's cells at `pivot` that lie on the board, whether or
// not they are free (a turned block may overlap others).
void LandingCells(const BoardView& board, ShapeView shape, Cell offsets, Cell pivot,
                  BlockCells& out);

// Lands a block at angle `rotateNum` with its pivot over `pivot`: each of its cells on the board
// is covered once more (`TileFill`). `out` receives those cells.
void LandBlock(BoardCells& board, ShapeView shape, int rotateNum, Cell pivot, BlockCells& out);

// Releases the cells a block covered.
void ReleaseCells(BoardCells& board, std::span<const Cell> cells);

// An empty cell lands on `cell`, which goes out of play; false when the cell is off the board.
bool PlaceEmptyCell(BoardCells& board, Cell cell);

// An empty cell is lifted: its cells come back into play.
void LiftEmptyCell(BoardCells& board, std::span<const Cell> cells);

}  // namespace tessera
