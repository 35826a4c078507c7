// The linked structure of an exact-cover search (dancing links): rows and columns woven once,
// then covered and uncovered in place as the search goes down and comes back up.
#pragma once

#include <span>
#include <vector>

namespace tessera::solver {

class DancingLinks {
  public:
    DancingLinks() = default;

    // Headers for `columns` columns, linked in `columnOrder` so that ties in the column choice
    // break in that order; `rowNodes` is the number of row cells to come (room kept for them).
    DancingLinks(int columns, std::span<const int> columnOrder, std::size_t rowNodes);

    // Appends a row covering the given distinct columns at the bottom of each column.
    void AddRow(std::span<const int> columns, int row);

    // Header h (column c has header c + 1) leaves the header list and its rows leave every
    // other column; Uncover undoes the latest Cover.
    void Cover(int h) {
        Node& header = nodes_[h];
        nodes_[header.left].right = header.right;
        nodes_[header.right].left = header.left;
        for (int i = header.down; i != h; i = nodes_[i].down) {
            for (int j = nodes_[i].right; j != i;) {
                const Node& n = nodes_[j];
                nodes_[n.down].up = n.up;
                nodes_[n.up].down = n.down;
                --size_[n.column];
                j = n.right;
            }
        }
        --uncovered_;
    }

    void Uncover(int h) {
        Node& header = nodes_[h];
        for (int i = header.up; i != h; i = nodes_[i].up) {
            for (int j = nodes_[i].left; j != i;) {
                const Node& n = nodes_[j];
                ++size_[n.column];
                nodes_[n.down].up = j;
                nodes_[n.up].down = j;
                j = n.left;
            }
        }
        nodes_[header.left].right = h;
        nodes_[header.right].left = h;
        ++uncovered_;
    }

    // The uncovered column with the fewest rows (the first such in header order), or 0 when
    // every column is covered.
    int ChooseColumn() const {
        int best = 0;
        int bestSize = 0;
        for (int h = nodes_[0].right; h != 0; h = nodes_[h].right) {
            if (best == 0 || size_[h] < bestSize) {
                best = h;
                bestSize = size_[h];
                if (bestSize <= 1) {
                    break;
                }
            }
        }
        return best;
    }

    int Size(int h) const { return size_[h]; }
    int Uncovered() const { return uncovered_; }
    int Down(int i) const { return nodes_[i].down; }
    int Right(int i) const { return nodes_[i].right; }
    int Left(int i) const { return nodes_[i].left; }
    int ColumnOf(int i) const { return nodes_[i].column; }
    int RowOf(int i) const { return nodes_[i].row; }

  private:
    // Node 0 is the root, nodes 1..columns the column headers (row −1), then the row cells.
    struct Node {
        int left, right, up, down, column, row;
    };
    std::vector<Node> nodes_;
    std::vector<int> size_;  // by header
    int uncovered_ = 0;
};

}  // namespace tessera::solver
