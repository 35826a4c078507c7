/*
 * Finds or counts the ways to choose rows that cover each column exactly once. AddRow and
 * SetGroupBudget collect the instance in flat arrays, Weave links it in a seeded order, and Search
 * walks those links, choosing a column, trying its rows and recursing. Prepare keeps one woven
 * copy, which Solve and Count use when the seed matches; otherwise they weave their own. Budgets
 * are copied for each search, so the instance's own stay as set.
 */
#include "solver/ExactCover.h"

#include <algorithm>
#include <cassert>
#include <random>

#include "solver/PieceCounts.h"

namespace tessera::solver {

namespace {

class Search {
  public:
    Search(DancingLinks& links, const std::vector<int>& rowGroup, std::vector<int> budgets,
           const std::vector<int>& groupSize, const ExactCoverOptions& options)
        : links_(links),
          rowGroup_(rowGroup),
          budgets_(std::move(budgets)),
          groupSize_(groupSize),
          options_(options) {}

    bool Run() { return Step(0); }
    // Walks every cover instead of stopping at the first; stops once `limit` + 1 are found.
    std::uint64_t RunCount(std::uint64_t limit) {
        // Makes Step report a cover as not found until the limit is passed, so that the search
        // backtracks and goes on to the next.
        counting_ = true;
        countLimit_ = limit;
        Step(0);
        return counted_;
    }
    bool GaveUp() const { return gaveUp_; }
    std::uint64_t Nodes() const { return nodes_; }
    std::vector<int> TakeSolution() { return std::move(solution_); }

  private:
    // Whether the remaining cells can still be split into exactly the remaining rows.
    bool CountFeasible(int depth) const {
        const int left = options_.rowCount - depth;
        const int cells = links_.Uncovered();
        return PieceCountFeasible(cells, left, budgets_, groupSize_);
    }

    // Every cover made on the way down is undone on the way back up, a found solution's too,
    // so that the links end as they began.
    bool Step(int depth) {
        const int h = links_.ChooseColumn();
        if (h == 0) {
            const bool found = options_.rowCount < 0 || depth == options_.rowCount;
            if (found && counting_) {
                ++counted_;
                // With limit 1 the walk ends at the second cover, which is enough to tell a unique
                // solution from several.
                return counted_ > countLimit_;  // enough: the walk ends
            }
            if (found) {
                // Copied here because chosen_ is popped empty again on the way back up.
                solution_ = chosen_;
            }
            return found;
        }
        if (options_.rowCount >= 0 && !CountFeasible(depth)) {
            return false;
        }
        // A column that no remaining row can cover makes this branch a dead end.
        if (links_.Size(h) == 0) {
            return false;
        }
        links_.Cover(h);
        bool found = false;
        for (int r = links_.Down(h); r != h; r = links_.Down(r)) {
            const int row = links_.RowOf(r);
            // Unlimited groups start at -1 and count down away from zero, so this test never stops
            // them.
            int& budget = budgets_[rowGroup_[row]];
            if (budget == 0) {
                continue;
            }
            if (++nodes_ > options_.nodeLimit) {
                gaveUp_ = true;
                break;
            }
            --budget;
            chosen_.push_back(row);
            // The row's other columns are covered going right and uncovered going left: for a row
            // a, b, c entered at a, that is b, c and then c, b. Uncover only restores the links
            // properly in exactly the reverse order.
            for (int j = links_.Right(r); j != r; j = links_.Right(j)) {
                links_.Cover(links_.ColumnOf(j));
            }
            found = Step(depth + 1);
            for (int j = links_.Left(r); j != r; j = links_.Left(j)) {
                links_.Uncover(links_.ColumnOf(j));
            }
            chosen_.pop_back();
            ++budget;
            if (found || gaveUp_) {
                break;
            }
        }
        // Leaving the loop by break also ends up here, so h is restored after a success or a
        // give-up as well.
        links_.Uncover(h);
        return found;
    }

    DancingLinks& links_;
    const std::vector<int>& rowGroup_;
    std::vector<int> budgets_;
    const std::vector<int>& groupSize_;
    const ExactCoverOptions& options_;
    std::vector<int> chosen_;
    std::vector<int> solution_;
    std::uint64_t nodes_ = 0;
    bool gaveUp_ = false;
    bool counting_ = false;
    std::uint64_t countLimit_ = 0;
    std::uint64_t counted_ = 0;
};

}  // namespace

int ExactCover::AddRow(std::span<const int> columns, int group) {
    assert(group >= 0);
    columns_.insert(columns_.end(), columns.begin(), columns.end());
    // Holds one entry more than there are rows: rows of 3 and 2 columns give 0, 3, 5, and Row
    // takes the span between neighbours.
    rowStart_.push_back(static_cast<int>(columns_.size()));
    rowGroup_.push_back(group);
    if (static_cast<int>(budgets_.size()) <= group) {
        // Skipped group numbers get entries too, unlimited and with size 0.
        budgets_.resize(group + 1, -1);
        groupSize_.resize(group + 1, 0);
    }
    if (!columns.empty()) {
        groupSize_[group] = static_cast<int>(columns.size());
    }
    // The prepared links lack the new row, so they must not be used again until Prepare is called.
    preparedSeed_.reset();
    return static_cast<int>(rowGroup_.size()) - 1;
}

void ExactCover::SetGroupBudget(int group, int budget) {
    if (static_cast<int>(budgets_.size()) <= group) {
        budgets_.resize(group + 1, -1);
        groupSize_.resize(group + 1, 0);
    }
    // The prepared links stay valid, since budgets are not woven into them but read by each
    // search.
    budgets_[group] = budget;
}

// Headers and rows linked in an order shuffled by the seed, so that ties in the column choice
// and the order rows are tried in follow the seed.
DancingLinks ExactCover::Weave(std::uint32_t seed) const {
    // One generator serves both shuffles, columns first; swapping them would change the result for
    // a given seed.
    std::mt19937 rng(seed);
    std::vector<int> columnOrder(columnCount_);
    for (int c = 0; c < columnCount_; ++c) {
        columnOrder[c] = c;
    }
    std::shuffle(columnOrder.begin(), columnOrder.end(), rng);
    std::vector<int> rowOrder(rowGroup_.size());
    for (std::size_t r = 0; r < rowOrder.size(); ++r) {
        rowOrder[r] = static_cast<int>(r);
    }
    std::shuffle(rowOrder.begin(), rowOrder.end(), rng);

    DancingLinks links(columnCount_, columnOrder, columns_.size());
    for (const int r : rowOrder) {
        const std::span<const int> row = Row(r);
        if (!row.empty()) {  // an empty row covers nothing, so is never worth choosing
            links.AddRow(row, r);
        }
    }
    return links;
}

void ExactCover::Prepare(std::uint32_t seed) {
    prepared_ = Weave(seed);
    preparedSeed_ = seed;
}

ExactCoverResult ExactCover::Solve(const ExactCoverOptions& options) const {
    DancingLinks woven;
    // An unset preparedSeed_ equals no seed, so links are then woven into the local, which has to
    // outlive the search that refers to it.
    DancingLinks& links = preparedSeed_ == options.seed ? prepared_ : (woven = Weave(options.seed));
    Search search(links, rowGroup_, budgets_, groupSize_, options);
    const bool found = search.Run();
    ExactCoverResult result;
    result.nodes = search.Nodes();
    if (found) {
        result.status = SolveStatus::Solved;
        result.rows = search.TakeSolution();
    } else {
        // Impossible is only claimed when the search ran to its end; stopping at the node limit
        // proves nothing.
        result.status = search.GaveUp() ? SolveStatus::GaveUp : SolveStatus::Impossible;
    }
    return result;
}

CountResult ExactCover::Count(const ExactCoverOptions& options, std::uint64_t limit) const {
    DancingLinks woven;
    DancingLinks& links = preparedSeed_ == options.seed ? prepared_ : (woven = Weave(options.seed));
    Search search(links, rowGroup_, budgets_, groupSize_, options);
    CountResult result;
    // If the node limit ends the walk, this is only the number found so far, which gaveUp tells
    // the caller.
    result.count = search.RunCount(limit);
    result.gaveUp = search.GaveUp();
    result.nodes = search.Nodes();
    return result;
}

}  // namespace tessera::solver
