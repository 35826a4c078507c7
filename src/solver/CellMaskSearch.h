// A tiling search over bitmasks of board cells: the first open cell in row order is covered
// next, by the placements whose first cell it is, and a choice that leaves an open region no
// piece size can fill is not followed. For boards whose box fits in one mask.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "logic/BoardCells.h"
#include "solver/ExactCover.h"

namespace tessera::solver {

class CellMaskSearch {
  public:
    using Mask = unsigned __int128;

    struct Placement {
        Mask cells;
        int row;  // in the exact cover
        int group;
    };

    // The search for `cover`, whose column c is the cell targets[c]; the placements of each cell
    // are tried in an order shuffled by `seed`. Nothing when the targets repeat a cell or their
    // box is too large for a mask.
    static std::optional<CellMaskSearch> Make(std::span<const Cell> targets,
                                              const ExactCover& cover, std::uint32_t seed);

    // Same answers as ExactCover::Solve (the budgets, an exact row count when rowCount ≥ 0, at
    // most nodeLimit rows tried), though not always the same solution.
    ExactCoverResult Solve(int rowCount, std::uint64_t nodeLimit) const;

  private:
    CellMaskSearch() = default;

    int stride_ = 0;  // bits per board row: the box's width and one column never open
    Mask targets_ = 0;
    Mask reach_ = 0;                     // cells some placement covers
    std::vector<Placement> placements_;  // grouped by their lowest bit
    std::vector<int> firstAt_;           // bit b's placements start at firstAt_[b]
    std::vector<int> budgets_;           // by group; −1 unlimited
    std::vector<int> groupSize_;         // by group; 0 while the group has no rows
};

}  // namespace tessera::solver
