/*
 * Tiles a set of board cells by depth-first search, with the board held as a 128-bit mask. Make
 * numbers the cells within their bounding box, turns the cover's rows into masks and sorts them by
 * lowest bit, with firstAt_ as the index into them. Solve runs a fresh Search over that data,
 * which takes the lowest open cell, tries the placements starting there and recurses on the cells
 * left. Region sizes and piece counts cut branches early.
 */
#include "solver/CellMaskSearch.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>

#include "solver/PieceCounts.h"

namespace tessera::solver {

namespace {

using Mask = CellMaskSearch::Mask;

constexpr int kMaskBits = 128;

// The mask must not be zero: zero would give 128, one past the last cell, so callers test for an
// empty mask first.
int LowestBit(Mask m) {
    const auto low = static_cast<std::uint64_t>(m);
    return low != 0 ? std::countr_zero(low)
                    : 64 + std::countr_zero(static_cast<std::uint64_t>(m >> 64));
}

int Count(Mask m) {
    return std::popcount(static_cast<std::uint64_t>(m)) +
           std::popcount(static_cast<std::uint64_t>(m >> 64));
}

// Piece sizes still to be had: every region of open cells must be at least the smallest and a
// multiple of their common divisor.
struct SizeRule {
    int smallest = 0;
    int divisor = 0;

    // With sizes 4 and 6 the smallest is 4 and the divisor 2: a region of 5 cells is refused, one
    // of 8 passes. Passing does not prove that the region can be filled.
    bool Fits(int cells) const {
        return cells >= smallest && (divisor <= 1 || cells % divisor == 0);
    }
};

class Search {
  public:
    Search(std::span<const CellMaskSearch::Placement> placements, std::span<const int> firstAt,
           std::vector<int> budgets, std::span<const int> groupSize, int stride, int rowCount,
           std::uint64_t nodeLimit)
        : placements_(placements),
          firstAt_(firstAt),
          budgets_(std::move(budgets)),
          groupSize_(groupSize),
          stride_(stride),
          rowCount_(rowCount),
          nodeLimit_(nodeLimit) {
        for (std::size_t g = 0; g < groupSize_.size(); ++g) {
            const int size = groupSize_[g];
            // Groups with no budget from the start are left out, which makes the rule stricter.
            // Budgets used up later do not change it, so it stays a necessary condition throughout
            // the search.
            if (budgets_[g] != 0 && size > 0) {
                sizes_.smallest = sizes_.smallest == 0 ? size : std::min(sizes_.smallest, size);
                sizes_.divisor = std::gcd(sizes_.divisor, size);
            }
        }
    }

    bool Run(Mask open) {
        chosen_.reserve(rowCount_ > 0 ? rowCount_ : 16);
        return RegionsFit(open) && Step(open, 0);
    }
    bool GaveUp() const { return gaveUp_; }
    std::uint64_t Nodes() const { return nodes_; }
    std::vector<int> TakeSolution() { return std::move(chosen_); }

  private:
    // Whether `left` more pieces of the sizes still allowed can make `cells` cells.
    bool CountFeasible(int cells, int left) const {
        return PieceCountFeasible(cells, left, budgets_, groupSize_);
    }

    // Whether every 4-connected region of open cells has a size pieces could fill.
    bool RegionsFit(Mask open) const {
        if (sizes_.smallest <= 1 && sizes_.divisor <= 1) {
            return true;
        }
        // Sideways shifts cannot join two rows, because the spare column at the end of each row is
        // never open and cuts off whatever spills into it.
        const Mask near = (open << 1) | (open >> 1) | (open << stride_) | (open >> stride_);
        if (sizes_.smallest >= 2 && (open & ~near) != 0) {
            return false;  // a lone cell: the cheap, common case
        }
        while (open != 0) {
            // Isolates the lowest open bit, the seed from which the region grows one step per pass
            // until nothing is added.
            Mask region = open & (~open + 1);
            for (;;) {
                const Mask grown = (region | (region << 1) | (region >> 1) | (region << stride_) |
                                    (region >> stride_)) &
                                   open;
                if (grown == region) {
                    break;
                }
                region = grown;
            }
            if (!sizes_.Fits(Count(region))) {
                return false;
            }
            open &= ~region;
        }
        return true;
    }

    bool Step(Mask open, int depth) {
        if (open == 0) {
            // A negative rowCount accepts any number of pieces.
            return rowCount_ < 0 || depth == rowCount_;
        }
        if (rowCount_ >= 0 && !CountFeasible(Count(open), rowCount_ - depth)) {
            return false;
        }
        const int cell = LowestBit(open);
        // Only placements whose lowest cell is this one need trying: any other that covers it also
        // has a lower cell, and the lower cells are already covered.
        for (int p = firstAt_[cell]; p < firstAt_[cell + 1]; ++p) {
            const CellMaskSearch::Placement& placement = placements_[p];
            if ((placement.cells & ~open) != 0) {
                continue;
            }
            // An unlimited budget starts at -1 and only goes further down, so it never meets the
            // zero test; each decrement is given back on backtracking.
            int& budget = budgets_[placement.group];
            if (budget == 0) {
                continue;
            }
            // Counted before the region test, so choices that the test refuses use up the limit
            // too.
            if (++nodes_ > nodeLimit_) {
                gaveUp_ = true;
                return false;
            }
            const Mask rest = open & ~placement.cells;
            if (!RegionsFit(rest)) {
                continue;
            }
            --budget;
            chosen_.push_back(placement.row);
            // Success returns without undoing anything, which leaves the full solution in chosen_.
            if (Step(rest, depth + 1)) {
                return true;
            }
            chosen_.pop_back();
            ++budget;
            if (gaveUp_) {
                return false;
            }
        }
        return false;
    }

    std::span<const CellMaskSearch::Placement> placements_;
    std::span<const int> firstAt_;
    std::vector<int> budgets_;
    std::span<const int> groupSize_;
    int stride_;
    int rowCount_;
    std::uint64_t nodeLimit_;
    SizeRule sizes_;
    std::vector<int> chosen_;
    std::uint64_t nodes_ = 0;
    bool gaveUp_ = false;
};

}  // namespace

std::optional<CellMaskSearch> CellMaskSearch::Make(std::span<const Cell> targets,
                                                   const ExactCover& cover, std::uint32_t seed) {
    CellMaskSearch search;
    std::vector<int> bit(targets.size());
    if (!targets.empty()) {
        int minCol = targets.front().col, maxCol = minCol;
        int minRow = targets.front().row, maxRow = minRow;
        for (const Cell c : targets) {
            minCol = std::min(minCol, c.col), maxCol = std::max(maxCol, c.col);
            minRow = std::min(minRow, c.row), maxRow = std::max(maxRow, c.row);
        }
        // Columns 2 to 5 give a width of 4 and a stride of 5. A box 10 wide has stride 11, so 11
        // rows need 121 bits and fit, while 12 rows need 132 and do not.
        search.stride_ = maxCol - minCol + 2;
        if (static_cast<long long>(search.stride_) * (maxRow - minRow + 1) > kMaskBits) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < targets.size(); ++i) {
            // With minCol 2, minRow 0 and stride 5, the cell at column 3, row 1 gets bit 1 * 5 + 1
            // = 6.
            bit[i] = (targets[i].row - minRow) * search.stride_ + (targets[i].col - minCol);
            const Mask m = Mask{1} << bit[i];
            if ((search.targets_ & m) != 0) {
                return std::nullopt;
            }
            search.targets_ |= m;
        }
    }
    // Placements sorted by their lowest bit (counting sort), then each bit's shuffled.
    std::vector<Placement>& placements = search.placements_;
    placements.reserve(cover.RowCount());
    std::vector<int>& firstAt = search.firstAt_;
    firstAt.assign(kMaskBits + 1, 0);
    for (int r = 0; r < cover.RowCount(); ++r) {
        Mask cells = 0;
        for (const int c : cover.Row(r)) {
            cells |= Mask{1} << bit[c];
        }
        if (cells != 0) {
            search.reach_ |= cells;
            placements.push_back({cells, r, cover.RowGroup(r)});
            // Counts go one slot up so that the running sum yields start positions: two placements
            // at bit 0 and one at bit 3 give 0, 2, 2, 2, 3, and bit 3's run is [2, 3).
            ++firstAt[LowestBit(cells) + 1];
        }
    }
    std::partial_sum(firstAt.begin(), firstAt.end(), firstAt.begin());
    std::vector<Placement> sorted(placements.size());
    // A copy of the starts to advance while filling, since firstAt itself must keep them.
    std::vector<int> next(firstAt.begin(), firstAt.end() - 1);
    for (const Placement& p : placements) {
        sorted[next[LowestBit(p.cells)]++] = p;
    }
    placements = std::move(sorted);
    std::mt19937 rng(seed);
    for (int b = 0; b < kMaskBits; ++b) {
        // Shuffling stays inside one bit's run, so the index remains valid.
        std::shuffle(placements.begin() + firstAt[b], placements.begin() + firstAt[b + 1], rng);
    }
    search.budgets_.resize(cover.GroupCount());
    search.groupSize_.assign(cover.GroupCount(), 0);
    for (int g = 0; g < cover.GroupCount(); ++g) {
        search.budgets_[g] = cover.GroupBudget(g);
    }
    for (int r = 0; r < cover.RowCount(); ++r) {
        if (!cover.Row(r).empty()) {
            search.groupSize_[cover.RowGroup(r)] = static_cast<int>(cover.Row(r).size());
        }
    }
    return search;
}

ExactCoverResult CellMaskSearch::Solve(int rowCount, std::uint64_t nodeLimit) const {
    // The budgets are copied into the search, which changes them; the placements are only viewed,
    // so this object can be solved again.
    Search search(placements_, firstAt_, budgets_, groupSize_, stride_, rowCount, nodeLimit);
    // A target that no placement reaches makes the answer Impossible at once, with zero nodes.
    const bool found = (targets_ & ~reach_) == 0 && search.Run(targets_);
    ExactCoverResult result;
    result.nodes = search.Nodes();
    if (found) {
        result.status = SolveStatus::Solved;
        result.rows = search.TakeSolution();
    } else {
        result.status = search.GaveUp() ? SolveStatus::GaveUp : SolveStatus::Impossible;
    }
    return result;
}

}  // namespace tessera::solver
