// A generated stage in the shape of one "stage" element of the stage catalog.
#pragma once

#include <string>
#include <vector>

#include "logic/BoardCells.h"

namespace tessera::stagegen {

// One block record: in the tray ("data") or in the solution ("hintdata").
struct StageBlock {
    int tileNum = 0;
    int colorNum = 0;
    float xPos = 0;  // tray: anchored x in the tray layer; solution: pivot x on the board
    float yPos = 0;
    int rotateNum = 0;  // degrees: 0, 90, 180 or 270

    bool operator==(const StageBlock&) const = default;
};

struct GeneratedStage {
    std::string key;
    float storageSize = 0;
    bool useSpin = false;
    std::vector<StageBlock> blocks;  // tray, in stage order
    std::vector<StageBlock> hints;   // solution, same order
    std::vector<Cell> empties;       // empty cells, (column, row)
};

}  // namespace tessera::stagegen
