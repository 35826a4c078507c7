/*
 * Decides whether a stage is solved: the tray must be empty, then a scan stops at the first cell
 * that fails.
 */
#include "logic/Completion.h"

namespace tessera {

bool IsStageSolved(const BoardView& board, int blocksInTray) {
    if (blocksInTray != 0) {
        return false;
    }
    const int n = board.cols * board.rows;
    for (int i = 0; i < n; ++i) {
        if (!ClearCheck(board.isAnswer[i] != 0, board.isActive[i] != 0, board.isFill[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace tessera
