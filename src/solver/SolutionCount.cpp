/*
 * Turns a board and a stage's blocks into a tiling request and counts its solutions. Blocks that
 * can stand in for each other are merged into one shape with a budget, and the search itself is
 * left to CountTilings.
 */
#include "solver/SolutionCount.h"

#include <algorithm>

#include "solver/Tiling.h"

namespace tessera::stagegen {

SolutionCount CountSolutions(const BoardView& board, std::span<const CountedBlock> blocks,
                             std::span<const CatalogShape> shapes, bool useSpin,
                             std::uint64_t limit, std::uint64_t nodeLimit) {
    SolutionCount result;
    solver::TilingRequest request;
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            const int i = board.Index(col, row);
            // Cells switched off on the board are not targets, even where the picture has colour.
            if (board.isAnswer[i] != 0 && board.isActive[i] != 0) {
                request.targets.push_back({col, row});
            }
        }
    }
    for (const CountedBlock& b : blocks) {
        const auto found = std::find_if(shapes.begin(), shapes.end(), [&](const CatalogShape& s) {
            return s.tileNum == b.tileNum;
        });
        if (found == shapes.end()) {
            result.error = "shape " + std::to_string(b.tileNum) + " is not in the shape catalog";
            return result;
        }
        // Without turning a block is the shape at its own angle; blocks alike share one budget.
        const ShapeData shape =
            useSpin ? found->shape : TurnClockwise(found->shape, StartingTurnSteps(b.rotateNum));
        // With turning, blocks are alike when their numbers match; without it, when they lie the
        // same way. A bar at 0 and one at 180 then share a budget of 2, so swapping them is not a
        // second solution.
        const auto same = std::find_if(
            request.shapes.begin(), request.shapes.end(), [&](const solver::TilingShape& s) {
                return useSpin ? s.tileNum == b.tileNum : s.shape == shape;
            });
        if (same != request.shapes.end()) {
            ++same->maxCount;
        } else {
            request.shapes.push_back({b.tileNum, shape, 1});
        }
    }
    request.blockCount = static_cast<int>(blocks.size());
    request.allowTurns = useSpin;
    request.nodeLimit = nodeLimit;
    const solver::CountResult counted = solver::CountTilings(request, limit);
    result.count = counted.count;
    // The count may go one past the limit, which is what tells "exactly the limit" from "more".
    result.more = counted.count > limit;
    result.gaveUp = counted.gaveUp;
    return result;
}

}  // namespace tessera::stagegen
