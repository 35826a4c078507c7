/*
 * Tests whether a dragged shape fits on the board. CanLand and CanLandEmptyCell differ in how they
 * compute the anchor offsets and in whether picture cells are demanded; both hand over to
 * CellsFree, which stops at the first cell that fails. LandingCells filters by the board's bounds
 * alone, so its result can be shorter than the shape.
 */
#include "blocks/logic/Landing.h"

namespace tessera {

namespace {

bool CellsFree(const BoardView& board, const ShapeData& shape, Cell offsets, Cell pivot,
               bool needAnswer, BlockCells& out) {
    out.count = CoveredCells(shape, offsets, pivot, out.cells);
    // The count is reset before returning because View() spans count entries and would otherwise
    // run past the fixed array.
    if (out.count > kMaxBlockCells) {
        out.count = 0;
        return false;
    }
    // Bounds are tested before indexing, since the index of an off-board cell can name a cell in
    // another row: with 5 columns, (-1, 1) gives 4.
    for (const Cell c : out.View()) {
        if (!board.Contains(c.col, c.row)) {
            return false;
        }
        const int i = board.Index(c.col, c.row);
        if (board.isActive[i] == 0 || board.isFill[i] > 0 ||
            (needAnswer && board.isAnswer[i] == 0)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CanLand(const BoardView& board, const ShapeData& shape, int rotateNum, Cell pivot,
             BlockCells& out) {
    const Cell offsets = AnchorOffsets(shape.tileWidth, shape.tileHeight, rotateNum);
    return CellsFree(board, shape, offsets, pivot, false, out);
}

bool CanLandEmptyCell(const BoardView& board, const ShapeData& shape, Cell pivot, BlockCells& out) {
    const Cell offsets = EmptyCellAnchorOffsets(shape.tileWidth, shape.tileHeight);
    return CellsFree(board, shape, offsets, pivot, true, out);
}

void LandingCells(const BoardView& board, const ShapeData& shape, Cell offsets, Cell pivot,
                  BlockCells& out) {
    BlockCells all;
    const int n = CoveredCells(shape, offsets, pivot, all.cells);
    out.count = 0;
    for (int k = 0; k < n && k < kMaxBlockCells; ++k) {
        if (board.Contains(all.cells[k].col, all.cells[k].row)) {
            out.cells[out.count++] = all.cells[k];
        }
    }
}

}  // namespace tessera
