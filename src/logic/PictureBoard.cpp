// Building the board from a picture: the layout, the stamp and the play-area cut.
#include "logic/PictureBoard.h"

namespace tessera {

namespace {

// Whether a cell's centre lies inside the play area, measured in world units as the game does.
bool InPlayArea(const BoardLayout& layout, Cell cell, const PlayArea& area) {
    const float k = area.worldPerUi;
    const UiPoint centre = CellCentre(layout, cell);
    return IsInsidePlayArea({centre.x * k, centre.y * k}, {area.min.x * k, area.min.y * k},
                            {area.max.x * k, area.max.y * k}, layout.tileSize);
}

}  // namespace

PictureBoard BuildPictureBoard(std::span<const Rgba8> pixels, int imgSize, int maxTileNum,
                               const PlayArea& area) {
    PictureBoard board;
    board.layout = MakeBoardLayout(imgSize, maxTileNum);
    board.cells = StampPicture(board.layout, pixels);
    for (int r = 0; r < board.cells.rows; ++r) {
        for (int c = 0; c < board.cells.cols; ++c) {
            if (!InPlayArea(board.layout, {c, r}, area)) {
                SetInPlay(board.cells, {c, r}, false);
            }
        }
    }
    return board;
}

}  // namespace tessera
