/*
 * Builds the woven lists that a search then walks: column c gets node c + 1, and row cells are
 * appended after the headers. The constructor must come first, since AddRow hangs its nodes below
 * existing headers.
 */
#include "solver/DancingLinks.h"

namespace tessera::solver {

DancingLinks::DancingLinks(int columns, std::span<const int> columnOrder, std::size_t rowNodes)
    : size_(columns + 1, 0), uncovered_(columns) {
    const int n = columns + 1;
    nodes_.reserve(n + rowNodes);
    for (int i = 0; i < n; ++i) {
        // Linked to itself in all directions, so an empty column is a ring of one.
        nodes_.push_back({i, i, i, i, i, -1});
    }
    int prev = 0;
    for (const int c : columnOrder) {
        nodes_[prev].right = c + 1;
        nodes_[c + 1].left = prev;
        prev = c + 1;
    }
    nodes_[prev].right = 0;
    nodes_[0].left = prev;
}

void DancingLinks::AddRow(std::span<const int> columns, int row) {
    int first = -1;
    for (const int c : columns) {
        const int h = c + 1;
        const int node = static_cast<int>(nodes_.size());
        // The header's up link is the column's bottom node, or the header itself while the column
        // is empty.
        const int above = nodes_[h].up;
        nodes_.push_back({node, node, above, h, h, row});
        nodes_[above].down = node;
        nodes_[h].up = node;
        ++size_[h];
        if (first < 0) {
            first = node;
        } else {
            // Goes in just before the first node, closing the row into a ring in the order given.
            Node& added = nodes_[node];
            added.left = nodes_[first].left;
            added.right = first;
            nodes_[added.left].right = node;
            nodes_[first].left = node;
        }
    }
}

}  // namespace tessera::solver
