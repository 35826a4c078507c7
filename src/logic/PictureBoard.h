// The board a stage's picture makes before its blocks and empty cells: its layout, its picture
// cells and the cells the visible play area leaves in play. The game and the stage tools share it.
#pragma once

#include <span>

#include "logic/BoardCells.h"
#include "logic/BoardGeometry.h"

namespace tessera {

// The visible play area, with its corners in the board's layers (UI units, origin at the
// board's centre, y up).
struct PlayArea {
    UiPoint min;  // bottom-left corner
    UiPoint max;  // top-right corner
    // World units per UI unit. The edge margin has always been a fraction of the cell size in
    // UI units laid off in world units, so it is that much wider in UI units (almost half a cell
    // on the shipped canvas); the board keeps it.
    float worldPerUi = 1;
};

struct PictureBoard {
    BoardLayout layout;
    BoardCells cells;  // isAnswer: picture cells; isActive: false where the play area ends

    bool operator==(const PictureBoard&) const = default;
};

// The board of an imgSize × imgSize picture, `maxTileNum` pictures wide. `pixels` holds the
// picture row by row from the bottom row; any other count leaves the board without picture cells.
PictureBoard BuildPictureBoard(std::span<const Rgba8> pixels, int imgSize, int maxTileNum,
                               const PlayArea& area);

}  // namespace tessera
