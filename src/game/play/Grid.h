// A rows x columns array of the game scene's per-cell objects and records, indexed [row, column].
#pragma once

#include <cstddef>
#include <vector>

// Row 0 at the bottom, as the board counts its rows.
template <class T>
class Grid {
  public:
    Grid() = default;
    Grid(int rows, int cols)
        : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows) * cols) {}
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool empty() const { return cells_.empty(); }
    bool contains(int row, int col) const {
        return row >= 0 && col >= 0 && row < rows_ && col < cols_;
    }
    T& at(int row, int col) { return cells_[static_cast<std::size_t>(row) * cols_ + col]; }
    const T& at(int row, int col) const {
        return cells_[static_cast<std::size_t>(row) * cols_ + col];
    }
    std::vector<T>& all() { return cells_; }
    const std::vector<T>& all() const { return cells_; }

  private:
    int rows_ = 0, cols_ = 0;
    std::vector<T> cells_;
};
