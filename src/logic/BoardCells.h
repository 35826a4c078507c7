// The per-cell rule state of a board as plain arrays, indexed [row, column] with row 0 at the
// bottom, a read-only view of it that the placement rules take without copying, and the two
// changes a cell's state goes through.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

// One board cell, as the game's cell lists hold it: (column, row).
struct Cell {
    int col = 0;
    int row = 0;

    constexpr bool operator==(const Cell&) const = default;
};

// Read-only spans over a board's cell flags; all three have cols × rows entries.
struct BoardView {
    int cols = 0;
    int rows = 0;
    std::span<const std::uint8_t> isActive;
    std::span<const int> isFill;
    std::span<const std::uint8_t> isAnswer;

    constexpr bool Contains(int col, int row) const {
        return col >= 0 && row >= 0 && col < cols && row < rows;
    }
    constexpr int Index(int col, int row) const { return row * cols + col; }
};

// Owning storage for a board's cell flags.
struct BoardCells {
    int cols = 0;
    int rows = 0;
    std::vector<std::uint8_t> isActive;  // the cell can take blocks
    std::vector<int> isFill;             // how many blocks cover it
    std::vector<std::uint8_t> isAnswer;  // the cell belongs to the picture

    // A board of free cells: all active, uncovered, none in the picture.
    static BoardCells Free(int cols, int rows) {
        const auto n = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
        return {cols, rows, std::vector<std::uint8_t>(n, 1), std::vector<int>(n, 0),
                std::vector<std::uint8_t>(n, 0)};
    }

    bool Contains(int col, int row) const { return View().Contains(col, row); }
    int Index(int col, int row) const { return row * cols + col; }
    BoardView View() const { return {cols, rows, isActive, isFill, isAnswer}; }

    bool operator==(const BoardCells&) const = default;
};

// A block starts or stops covering a cell: the count goes up by one, or down by one but never
// below 0. Cells off the board are ignored.
inline void TileFill(BoardCells& board, Cell cell, bool fill) {
    if (!board.Contains(cell.col, cell.row)) {
        return;
    }
    int& count = board.isFill[board.Index(cell.col, cell.row)];
    if (fill) {
        ++count;
    } else if (count > 0) {
        --count;
    }
}

// Takes a cell out of play (under an empty cell, outside the visible area) or gives it back.
// Cells off the board are ignored.
inline void SetInPlay(BoardCells& board, Cell cell, bool inPlay) {
    if (board.Contains(cell.col, cell.row)) {
        board.isActive[board.Index(cell.col, cell.row)] = inPlay ? 1 : 0;
    }
}

}  // namespace tessera
