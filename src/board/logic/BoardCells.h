// The per-cell state of a board as plain arrays, indexed [row, column] with row 0 at the bottom,
// and a read-only view of it that the placement rules take without copying.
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

}  // namespace tessera
