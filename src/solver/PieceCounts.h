// The count check both searches make: whether `left` more pieces, of the group sizes whose
// budget is not spent, can make exactly `cells` cells.
#pragma once

#include <algorithm>
#include <span>

namespace tessera::solver {

inline bool PieceCountFeasible(int cells, int left, std::span<const int> budgets,
                               std::span<const int> groupSize) {
    if (left <= 0) {
        return cells == 0 && left == 0;
    }
    int minSize = 0, maxSize = 0;
    for (std::size_t g = 0; g < groupSize.size(); ++g) {
        if (budgets[g] == 0 || groupSize[g] <= 0) {
            continue;
        }
        minSize = minSize == 0 ? groupSize[g] : std::min(minSize, groupSize[g]);
        maxSize = std::max(maxSize, groupSize[g]);
    }
    return minSize > 0 && cells >= left * minSize && cells <= left * maxSize;
}

}  // namespace tessera::solver
