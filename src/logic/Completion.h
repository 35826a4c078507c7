// The rule that decides whether a stage is solved.
#pragma once

#include "logic/BoardCells.h"

namespace tessera {

// The rule for one cell: a picture cell must be out of play or covered exactly once; any other
// cell must be uncovered.
constexpr bool ClearCheck(bool isAnswer, bool isActive, int isFill) {
    return isAnswer ? (!isActive || isFill == 1) : isFill <= 0;
}

// A free playable place: active and uncovered.
constexpr bool CheckActivity(bool isActive, int isFill) {
    return isActive && isFill <= 0;
}

// Solved when no block waits in the tray and every cell of the board passes `ClearCheck`.
bool IsStageSolved(const BoardView& board, int blocksInTray);

}  // namespace tessera
