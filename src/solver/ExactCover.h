// Exact cover by dancing links (Algorithm X, column with the fewest rows first), with per-group
// budgets and an optional exact number of rows, deterministic from a seed and bounded by a
// node limit so that a hard instance gives up cleanly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "solver/DancingLinks.h"

namespace tessera::solver {

enum class SolveStatus { Solved, Impossible, GaveUp };

struct ExactCoverOptions {
    int rowCount = -1;                    // exact number of rows to choose; −1: any number
    std::uint64_t nodeLimit = 1'000'000;  // rows tried before giving up
    std::uint32_t seed = 1;               // shuffles the order in which rows and columns are tried
};

// How many exact covers there are, counted up to a limit.
struct CountResult {
    std::uint64_t count = 0;  // at most limit + 1: more than `limit` when it exceeds it
    bool gaveUp = false;      // the node limit ended the count first
    std::uint64_t nodes = 0;
};

struct ExactCoverResult {
    SolveStatus status = SolveStatus::Impossible;
    std::vector<int> rows;  // chosen rows, in the order they were chosen
    std::uint64_t nodes = 0;
};

class ExactCover {
  public:
    explicit ExactCover(int columnCount) : columnCount_(columnCount) {}

    // Adds a row covering the given distinct columns; all rows of a group must have the same
    // number of columns. Returns the row's index.
    int AddRow(std::span<const int> columns, int group);

    // At most `budget` rows of the group may be chosen; −1 (the default) means no limit.
    void SetGroupBudget(int group, int budget);

    int RowCount() const { return static_cast<int>(rowGroup_.size()); }
    int ColumnCount() const { return columnCount_; }
    int RowGroup(int row) const { return rowGroup_[row]; }
    int GroupCount() const { return static_cast<int>(budgets_.size()); }
    int GroupBudget(int group) const { return budgets_[group]; }
    std::span<const int> Row(int row) const {
        return std::span<const int>(columns_).subspan(rowStart_[row],
                                                      rowStart_[row + 1] - rowStart_[row]);
    }

    // Weaves the links for `seed` now, so that a Solve with that seed only searches: an
    // instance built once and searched many times pays for the links once.
    void Prepare(std::uint32_t seed);

    // Searches the links prepared for options.seed (leaving them as it found them: not for two
    // searches at once), or links woven for this call when none are.
    ExactCoverResult Solve(const ExactCoverOptions& options) const;
    // Counts the covers (sets of rows, whatever their order), stopping at `limit` + 1.
    CountResult Count(const ExactCoverOptions& options, std::uint64_t limit) const;

  private:
    DancingLinks Weave(std::uint32_t seed) const;

    int columnCount_;
    std::vector<int> columns_;      // every row's columns, one row after another
    std::vector<int> rowStart_{0};  // row r's columns start at rowStart_[r]
    std::vector<int> rowGroup_;
    std::vector<int> budgets_;    // by group; −1 unlimited
    std::vector<int> groupSize_;  // by group: its rows' number of columns, 0 while none
    mutable DancingLinks prepared_;
    std::optional<std::uint32_t> preparedSeed_;
};

}  // namespace tessera::solver
