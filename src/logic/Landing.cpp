/*
 * Tests where a shape fits and applies landings and lifts to the board. The tests and the landing
 * share one path: anchor offsets for the angle, then the shape's covered cells, then a look at the
 * board. The tests change nothing on the board, and `LandBlock` does not repeat them, so a caller
 * that needs free cells asks `CanLand` first.
 */
#include "logic/Landing.h"

#include "logic/Completion.h"

namespace tessera {

namespace {

bool CellsFree(const BoardView& board, ShapeView shape, Cell offsets, Cell pivot, bool needAnswer,
               BlockCells& out) {
    out.count = CoveredCells(shape, offsets, pivot, out.cells);
    // The returned count can exceed the buffer; it is reset to 0 because `View()` would otherwise
    // span past the array.
    if (out.count > kMaxBlockCells) {
        out.count = 0;
        return false;
    }
    for (const Cell c : out.View()) {
        // Must precede `Index`, as the pivot may lie off the board and the arrays are read with
        // the result.
        if (!board.Contains(c.col, c.row)) {
            return false;
        }
        const int i = board.Index(c.col, c.row);
        if (!CheckActivity(board.isActive[i] != 0, board.isFill[i]) ||
            (needAnswer && board.isAnswer[i] == 0)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CanLand(const BoardView& board, ShapeView shape, int rotateNum, Cell pivot, BlockCells& out) {
    const Cell offsets = AnchorOffsets(shape.tileWidth, shape.tileHeight, rotateNum);
    return CellsFree(board, shape, offsets, pivot, false, out);
}

bool CanLandEmptyCell(const BoardView& board, ShapeView shape, Cell pivot, BlockCells& out) {
    const Cell offsets = EmptyCellAnchorOffsets(shape.tileWidth, shape.tileHeight);
    return CellsFree(board, shape, offsets, pivot, true, out);
}

void LandingCells(const BoardView& board, ShapeView shape, Cell offsets, Cell pivot,
                  BlockCells& out) {
    BlockCells all;
    const int n = CoveredCells(shape, offsets, pivot, all.cells);
    out.count = 0;
    // Bounded by the buffer as well, for a shape that covers more cells than it holds.
    for (int k = 0; k < n && k < kMaxBlockCells; ++k) {
        if (board.Contains(all.cells[k].col, all.cells[k].row)) {
            out.cells[out.count++] = all.cells[k];
        }
    }
}

void LandBlock(BoardCells& board, ShapeView shape, int rotateNum, Cell pivot, BlockCells& out) {
    LandingCells(board.View(), shape, AnchorOffsets(shape.tileWidth, shape.tileHeight, rotateNum),
                 pivot, out);
    // Pass these same cells to `ReleaseCells` later, so that fills and releases balance.
    for (const Cell c : out.View()) {
        TileFill(board, c, true);
    }
}

void ReleaseCells(BoardCells& board, std::span<const Cell> cells) {
    for (const Cell c : cells) {
        TileFill(board, c, false);
    }
}

bool PlaceEmptyCell(BoardCells& board, Cell cell) {
    if (!board.Contains(cell.col, cell.row)) {
        return false;
    }
    SetInPlay(board, cell, false);
    return true;
}

void LiftEmptyCell(BoardCells& board, std::span<const Cell> cells) {
    for (const Cell c : cells) {
        SetInPlay(board, c, true);
    }
}

}  // namespace tessera
