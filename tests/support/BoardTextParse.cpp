/*
 * Turns rows of characters into board cells in two passes that share the same row splitter,
 * rectangle check and error helpers. ParseBoardText builds a new board from flag characters.
 * ParseCoverText then fills in the counts of a board that already exists, so it has to run second
 * and its text has to match that board's size. Text lists the top row first while board rows count
 * up from the bottom, so both parsers flip the row index.
 */
#include "support/BoardTextParse.h"

#include <vector>

namespace tessera {

namespace {

// '\r' counts as blank, so text with CRLF line ends parses the same as text with LF.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The non-blank rows of the text, top row first.
std::vector<std::string_view> SplitRows(std::string_view text) {
    std::vector<std::string_view> rows;
    std::size_t start = 0;
    // Runs one step past the last character, so the final row is stored even without a trailing
    // separator. Rows that trim to nothing are dropped, and row numbers in errors therefore count
    // only the rows kept.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '/') {
            const std::string_view row = Trim(text.substr(start, i - start));
            if (!row.empty()) {
                rows.push_back(row);
            }
            start = i + 1;
        }
    }
    return rows;
}

// Returns false so that a bool parser can report and leave in one statement; a null `error` drops
// the message.
bool Fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

// Checks that the rows form a rectangle; `cols` receives its width.
bool CheckRectangle(const std::vector<std::string_view>& rows, int& cols, std::string* error) {
    if (rows.empty()) {
        return Fail(error, "board text has no rows");
    }
    // The first row sets the width. SplitRows drops empty rows, so the width is at least 1 here.
    cols = static_cast<int>(rows.front().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(rows[i].size()) != cols) {
            return Fail(error, "board text row " + std::to_string(i + 1) + " has " +
                                   std::to_string(rows[i].size()) + " cells, expected " +
                                   std::to_string(cols));
        }
    }
    return true;
}

// Takes zero-based positions and reports them from 1.
std::string CellError(const char* what, char c, std::size_t line, std::size_t column) {
    return std::string("unknown ") + what + " character '" + c + "' at row " +
           std::to_string(line + 1) + ", column " + std::to_string(column + 1);
}

}  // namespace

std::optional<BoardCells> ParseBoardText(std::string_view text, std::string* error) {
    const std::vector<std::string_view> lines = SplitRows(text);
    int cols = 0;
    if (!CheckRectangle(lines, cols, error)) {
        return std::nullopt;
    }
    const int rows = static_cast<int>(lines.size());
    BoardCells board = BoardCells::Free(cols, rows);
    for (int line = 0; line < rows; ++line) {
        const int row = rows - 1 - line;
        for (int col = 0; col < cols; ++col) {
            const char c = lines[line][col];
            const int i = board.Index(col, row);
            switch (c) {
                case '.':
                    // '.' leaves the cell as BoardCells::Free set it up; the other characters
                    // change only the flags they name, and 'X' combines '#' and 'x'.
                    break;
                case '#':
                    board.isAnswer[i] = 1;
                    break;
                case 'x':
                    board.isActive[i] = 0;
                    break;
                case 'X':
                    board.isActive[i] = 0;
                    board.isAnswer[i] = 1;
                    break;
                default:
                    Fail(error, CellError("board", c, line, col));
                    return std::nullopt;
            }
        }
    }
    return board;
}

bool ParseCoverText(std::string_view text, BoardCells& board, std::string* error) {
    const std::vector<std::string_view> lines = SplitRows(text);
    int cols = 0;
    if (!CheckRectangle(lines, cols, error)) {
        return false;
    }
    const int rows = static_cast<int>(lines.size());
    if (cols != board.cols || rows != board.rows) {
        return Fail(error, "cover text is " + std::to_string(cols) + "x" + std::to_string(rows) +
                               ", board is " + std::to_string(board.cols) + "x" +
                               std::to_string(board.rows));
    }
    // Counts are gathered aside and moved in only after every character has passed, so a failed
    // parse leaves `board` unchanged.
    std::vector<int> counts(board.isFill.size(), 0);
    for (int line = 0; line < rows; ++line) {
        for (int col = 0; col < cols; ++col) {
            const char c = lines[line][col];
            if (c != '.' && (c < '0' || c > '9')) {
                return Fail(error, CellError("cover", c, line, col));
            }
            // '.' and '0' both mean no cover, and a single digit limits a cell to 9.
            counts[board.Index(col, rows - 1 - line)] = c == '.' ? 0 : c - '0';
        }
    }
    board.isFill = std::move(counts);
    return true;
}

}  // namespace tessera
