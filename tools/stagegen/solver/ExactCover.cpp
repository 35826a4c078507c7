/*
 * Searches for rows that cover every column exactly once, using dancing links, with a budget for
 * each group of rows and an optional fixed row count. AddRow and SetGroupBudget collect the
 * problem in flat arrays; Solve leaves those untouched and builds a fresh linked structure and
 * search on each call. The seed shuffles columns and rows, which decides the solution met first.
 * Backtracking relies on columns being uncovered in exactly the reverse order of covering.
 */
#include "ExactCover.h"

#include <algorithm>
#include <cassert>
#include <random>

namespace tessera::solver {

namespace {

// The linked structure of one search. Node 0 is the root, nodes 1..columns the column headers.
class Links {
  public:
    Links(int columns, std::span<const int> columnOrder, std::size_t rowNodes)
        : size_(columns + 1, 0), uncovered_(columns) {
        const int n = columns + 1;
        for (auto* v : {&left_, &right_, &up_, &down_, &column_, &rowOf_}) {
            v->reserve(n + rowNodes);
        }
        left_.resize(n);
        right_.resize(n);
        up_.resize(n);
        down_.resize(n);
        column_.resize(n);
        rowOf_.assign(n, -1);
        for (int i = 0; i < n; ++i) {
            // Each header starts as a vertical ring of one, so walking an empty column ends at
            // once.
            up_[i] = down_[i] = column_[i] = i;
        }
        // Header list in the shuffled order, so ties in the column choice break by seed.
        int prev = 0;
        // Headers sit one above their column because 0 is the root. The order {2, 0, 1} gives the
        // ring 0, 3, 1, 2, 0.
        for (const int c : columnOrder) {
            right_[prev] = c + 1;
            left_[c + 1] = prev;
            prev = c + 1;
        }
        right_[prev] = 0;
        left_[0] = prev;
    }

    // The columns of a row must be distinct, or choosing the row would cover one header twice.
    // Rows are tried in the order they are added.
    void AddRow(std::span<const int> columns, int row) {
        int first = -1;
        for (const int c : columns) {
            const int h = c + 1;
            const int node = static_cast<int>(left_.size());
            left_.push_back(node);
            right_.push_back(node);
            column_.push_back(h);
            rowOf_.push_back(row);
            // Append at the bottom of the column.
            up_.push_back(up_[h]);
            down_.push_back(h);
            down_[up_[h]] = node;
            up_[h] = node;
            ++size_[h];
            if (first < 0) {
                first = node;
            } else {
                // The left neighbour of the first node is the last one, so the new node closes the
                // row's ring between them.
                left_[node] = left_[first];
                right_[node] = first;
                right_[left_[first]] = node;
                left_[first] = node;
            }
        }
    }

    // Takes the header out of the list and every row crossing it out of the other columns. The
    // column's own nodes stay linked, so Step can still walk down it, and removed nodes keep their
    // links for Uncover to read.
    void Cover(int h) {
        right_[left_[h]] = right_[h];
        left_[right_[h]] = left_[h];
        for (int i = down_[h]; i != h; i = down_[i]) {
            for (int j = right_[i]; j != i; j = right_[j]) {
                up_[down_[j]] = up_[j];
                down_[up_[j]] = down_[j];
                --size_[column_[j]];
            }
        }
        --uncovered_;
    }

    // Mirrors Cover, going bottom to top and right to left. It restores the links only if h is the
    // most recently covered column still covered.
    void Uncover(int h) {
        for (int i = up_[h]; i != h; i = up_[i]) {
            for (int j = left_[i]; j != i; j = left_[j]) {
                ++size_[column_[j]];
                up_[down_[j]] = j;
                down_[up_[j]] = j;
            }
        }
        right_[left_[h]] = h;
        left_[right_[h]] = h;
        ++uncovered_;
    }

    // The uncovered column with the fewest rows, or 0 when every column is covered.
    int ChooseColumn() const {
        int best = 0;
        int bestSize = 0;
        for (int h = right_[0]; h != 0; h = right_[h]) {
            if (best == 0 || size_[h] < bestSize) {
                best = h;
                bestSize = size_[h];
                // Size 0 is a dead end and size 1 a forced move, so looking further gains little.
                if (bestSize <= 1) {
                    break;
                }
            }
        }
        return best;
    }

    int Size(int h) const { return size_[h]; }
    int Uncovered() const { return uncovered_; }
    int Down(int i) const { return down_[i]; }
    int Right(int i) const { return right_[i]; }
    int Left(int i) const { return left_[i]; }
    int ColumnOf(int i) const { return column_[i]; }
    int RowOf(int i) const { return rowOf_[i]; }

  private:
    std::vector<int> left_, right_, up_, down_, column_, rowOf_;
    std::vector<int> size_;
    int uncovered_;
};

// Good for one run: the node count and the give-up flag are not reset, and success leaves the
// links covered. Budgets are copied because the search spends them; the links, row groups and
// options are references and must outlive it.
class Search {
  public:
    Search(Links& links, const std::vector<int>& rowGroup, std::vector<int> budgets,
           std::vector<int> groupSize, const ExactCoverOptions& options)
        : links_(links),
          rowGroup_(rowGroup),
          budgets_(std::move(budgets)),
          groupSize_(std::move(groupSize)),
          options_(options) {}

    bool Run() { return Step(0); }
    bool GaveUp() const { return gaveUp_; }
    std::uint64_t Nodes() const { return nodes_; }
    const std::vector<int>& Chosen() const { return chosen_; }

  private:
    // Whether the remaining cells can still be split into exactly the remaining rows.
    bool CountFeasible(int depth) const {
        const int left = options_.rowCount - depth;
        const int cells = links_.Uncovered();
        if (left <= 0) {
            return cells == 0 && left == 0;
        }
        int minSize = 0, maxSize = 0;
        for (std::size_t g = 0; g < groupSize_.size(); ++g) {
            if (budgets_[g] == 0 || groupSize_[g] <= 0) {
                continue;
            }
            minSize = minSize == 0 ? groupSize_[g] : std::min(minSize, groupSize_[g]);
            maxSize = std::max(maxSize, groupSize_[g]);
        }
        // A bound, not a proof: with 3 rows left and open groups of sizes 4 and 5, 12 to 15 cells
        // pass and 16 fail.
        return minSize > 0 && cells >= left * minSize && cells <= left * maxSize;
    }

    bool Step(int depth) {
        const int h = links_.ChooseColumn();
        if (h == 0) {
            // A negative row count accepts a cover of any number of rows.
            return options_.rowCount < 0 || depth == options_.rowCount;
        }
        if (options_.rowCount >= 0 && !CountFeasible(depth)) {
            return false;
        }
        if (links_.Size(h) == 0) {
            return false;
        }
        links_.Cover(h);
        for (int r = links_.Down(h); r != h; r = links_.Down(r)) {
            const int row = links_.RowOf(r);
            int& budget = budgets_[rowGroup_[row]];
            // An unlimited budget starts at -1 and only goes further down, so it never reaches 0
            // here.
            if (budget == 0) {
                continue;
            }
            // Counts rows tried, not calls. With a limit of 100, the 101st try gives up.
            if (++nodes_ > options_.nodeLimit) {
                gaveUp_ = true;
                break;
            }
            --budget;
            chosen_.push_back(row);
            // Starts beside r because its own column, h, is already covered.
            for (int j = links_.Right(r); j != r; j = links_.Right(j)) {
                links_.Cover(links_.ColumnOf(j));
            }
            const bool found = Step(depth + 1);
            if (!found) {
                // Leftwards, the reverse of the covering loop above.
                for (int j = links_.Left(r); j != r; j = links_.Left(j)) {
                    links_.Uncover(links_.ColumnOf(j));
                }
                chosen_.pop_back();
            }
            ++budget;
            if (found) {
                return true;  // the structure stays covered; the search is over
            }
            // A deeper level ran out of nodes, so each level undoes its work and stops instead of
            // trying its next row.
            if (gaveUp_) {
                break;
            }
        }
        links_.Uncover(h);
        return false;
    }

    Links& links_;
    const std::vector<int>& rowGroup_;
    std::vector<int> budgets_;
    std::vector<int> groupSize_;
    const ExactCoverOptions& options_;
    std::vector<int> chosen_;
    std::uint64_t nodes_ = 0;
    bool gaveUp_ = false;
};

}  // namespace

int ExactCover::AddRow(std::span<const int> columns, int group) {
    assert(group >= 0);
    columns_.insert(columns_.end(), columns.begin(), columns.end());
    rowStart_.push_back(static_cast<int>(columns_.size()));
    rowGroup_.push_back(group);
    if (static_cast<int>(budgets_.size()) <= group) {
        // Groups start at -1, unlimited, until SetGroupBudget says otherwise.
        budgets_.resize(group + 1, -1);
    }
    return static_cast<int>(rowGroup_.size()) - 1;
}

void ExactCover::SetGroupBudget(int group, int budget) {
    if (static_cast<int>(budgets_.size()) <= group) {
        budgets_.resize(group + 1, -1);
    }
    budgets_[group] = budget;
}

ExactCoverResult ExactCover::Solve(const ExactCoverOptions& options) const {
    std::mt19937 rng(options.seed);
    std::vector<int> columnOrder(columnCount_);
    for (int c = 0; c < columnCount_; ++c) {
        columnOrder[c] = c;
    }
    // Both shuffles draw from one generator, so swapping them changes the result for a given seed.
    std::shuffle(columnOrder.begin(), columnOrder.end(), rng);
    std::vector<int> rowOrder(rowGroup_.size());
    for (std::size_t r = 0; r < rowOrder.size(); ++r) {
        rowOrder[r] = static_cast<int>(r);
    }
    std::shuffle(rowOrder.begin(), rowOrder.end(), rng);

    Links links(columnCount_, columnOrder, columns_.size());
    std::vector<int> groupSize(budgets_.size(), 0);
    for (const int r : rowOrder) {
        const std::span<const int> row = Row(r);
        if (row.empty()) {
            continue;  // covers nothing, so never part of an exact cover worth having
        }
        links.AddRow(row, r);
        // One size is kept for each group, so the count check needs all rows of a group to be
        // equally long.
        groupSize[rowGroup_[r]] = static_cast<int>(row.size());
    }

    Search search(links, rowGroup_, budgets_, groupSize, options);
    const bool found = search.Run();
    ExactCoverResult result;
    result.nodes = search.Nodes();
    if (found) {
        result.status = SolveStatus::Solved;
        result.rows = search.Chosen();
    } else {
        // Impossible is reported only when the search ran out of choices before reaching the node
        // limit.
        result.status = search.GaveUp() ? SolveStatus::GaveUp : SolveStatus::Impossible;
    }
    return result;
}

}  // namespace tessera::solver
