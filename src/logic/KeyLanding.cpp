/*
 * Finds a landing cell by scanning the whole board and moves a cell by clamped steps.
 */
#include "logic/KeyLanding.h"

#include <algorithm>

#include "logic/Landing.h"

namespace tessera {

std::optional<Cell> NearestLanding(const BoardView& board, ShapeView shape, int rotateNum,
                                   Cell from) {
    std::optional<Cell> best;
    int bestDistance = 0;
    BlockCells cells;
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            const int d = (col - from.col) * (col - from.col) + (row - from.row) * (row - from.row);
            // Dropping equal distances lets the earlier cell win and skips the dearer landing
            // test: from (2, 2), column 2 of row 1 beats column 1 of row 2.
            if ((best && d >= bestDistance) ||
                !CanLand(board, shape, rotateNum, {col, row}, cells)) {
                continue;
            }
            best = Cell{col, row};
            bestDistance = d;
        }
    }
    return best;
}

Cell StepOnBoard(const BoardView& board, Cell cell, int dCol, int dRow) {
    // The inner maximum keeps the clamp's bounds in order on a board without cells.
    return {std::clamp(cell.col + dCol, 0, std::max(board.cols - 1, 0)),
            std::clamp(cell.row + dRow, 0, std::max(board.rows - 1, 0))};
}

}  // namespace tessera
