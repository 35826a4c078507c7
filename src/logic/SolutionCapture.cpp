/*
 * Sorts the board's failing cells by what is wrong with them, and writes the solution texts only
 * when the board is solved. The cell lists are filled first and do not decide the result; the
 * completion rule does.
 */
#include "logic/SolutionCapture.h"

#include "logic/CatalogEdit.h"
#include "logic/Completion.h"

namespace tessera::editor {

SolutionCapture CaptureSolution(const BoardView& board,
                                std::span<const StageData::BlockData> placed,
                                std::span<const Cell> empties) {
    SolutionCapture capture;
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            const int i = board.Index(col, row);
            const bool answer = board.isAnswer[i] != 0;
            if (ClearCheck(answer, board.isActive[i] != 0, board.isFill[i])) {
                continue;
            }
            const Cell c{col, row};
            // Tested before the picture, so a cell outside it under two blocks is listed as
            // doubled, not as outside.
            if (board.isFill[i] >= 2) {
                capture.doubled.push_back(c);
            } else if (!answer) {
                capture.outside.push_back(c);
            } else {
                capture.uncovered.push_back(c);
            }
        }
    }
    // With no blocks placed the capture is never solved, whatever the board says, and both texts
    // stay empty.
    capture.solved = !placed.empty() && IsStageSolved(board, 0);
    if (capture.solved) {
        capture.hintData = BlocksText(placed);
        capture.emptyData = EmptyText(empties);
    }
    return capture;
}

std::string CellList(std::span<const Cell> cells, std::size_t limit) {
    std::string text;
    for (std::size_t i = 0; i < cells.size() && i < limit; ++i) {
        text += (text.empty() ? "(" : " (") + std::to_string(cells[i].col) + "," +
                std::to_string(cells[i].row) + ")";
    }
    // Ten cells with a limit of 8 give eight pairs and then the mark; exactly eight give no mark.
    if (cells.size() > limit) {
        text += " …";
    }
    return text;
}

}  // namespace tessera::editor
