/*
 * Prints a board's flags or its cover counts as one character per cell, going down from the
 * highest row because row 0 is the bottom one.
 */
#include "logic/BoardText.h"

namespace tessera {

std::string BoardToText(const BoardCells& board) {
    std::string text;
    for (int row = board.rows - 1; row >= 0; --row) {
        for (int col = 0; col < board.cols; ++col) {
            const int i = board.Index(col, row);
            const bool answer = board.isAnswer[i] != 0;
            text += board.isActive[i] != 0 ? (answer ? '#' : '.') : (answer ? 'X' : 'x');
        }
        text += '\n';
    }
    return text;
}

std::string CoverToText(const BoardCells& board) {
    std::string text;
    for (int row = board.rows - 1; row >= 0; --row) {
        for (int col = 0; col < board.cols; ++col) {
            const int n = board.isFill[board.Index(col, row)];
            // Counts above 9 are written as '9' to keep one character per cell, so 9 and 12 look
            // the same.
            text += n <= 0 ? '.' : (n > 9 ? '9' : static_cast<char>('0' + n));
        }
        text += '\n';
    }
    return text;
}

}  // namespace tessera
