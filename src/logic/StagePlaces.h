// Where a stage's pieces lie: each block in the tray or on the board (its pivot cell, angle,
// and whether easy mode placed it) and the cells of the empty cells. One state of the undo
// history.
#pragma once

#include <vector>

#include "logic/BoardCells.h"

namespace tessera {

struct BlockPlace {
    bool inTray = true;
    Cell pivot{0, 0};  // on the board only
    int angle = 0;     // 0, 90, 180 or 270
    bool locked = false;

    bool operator==(const BlockPlace& o) const {
        return inTray == o.inTray && locked == o.locked &&
               (inTray || (pivot == o.pivot && angle == o.angle));
    }
};

struct StagePlaces {
    std::vector<BlockPlace> blocks;  // by block number
    std::vector<Cell> emptyCells;    // sorted, row by row from the bottom
    bool operator==(const StagePlaces&) const = default;
};

}  // namespace tessera
