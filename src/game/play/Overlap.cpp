// Overlap markers over cells that more than one block covers.
#include "engine/World.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"

// Brings the markers into line with the fill counts and leaves cells that already match alone, so
// it can run after any change. A cell whose count rises from 1 to 2 gains a marker, and loses it
// when the count falls back to 1.
void BlockTray::FindOverlapTile() {
    const GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return;
    }
    const tessera::BoardCells& tileInfoSet = gm->tileInfoSet;
    // ResetOverlaps has to size the marker grid to the board first; until the row counts agree
    // nothing is drawn.
    if (tileInfoSet.cols == 0 || overlapTileImgSet.rows() != tileInfoSet.rows) {
        return;
    }
    for (int r = 0; r < tileInfoSet.rows; ++r) {
        for (int c = 0; c < tileInfoSet.cols; ++c) {
            ObjRef& marker = overlapTileImgSet.at(r, c);
            // Index takes the column first, while the marker grid takes the row first.
            const int fill = tileInfoSet.isFill[tileInfoSet.Index(c, r)];
            if (fill > 1 && !marker) {
                CreateOverlapTileImg(r, c);
            } else if (fill <= 1 && marker) {
                marker->destroy();
                marker.reset();
            }
        }
    }
}

void BlockTray::CreateOverlapTileImg(int yPos, int xPos) {
    const GameManager* gm = gameManager.get();
    if (!overlapObj || !overlapTileViewUIObj || gm == nullptr) {
        return;
    }
    eng::Object& marker = world().instantiate(*overlapObj, overlapTileViewUIObj.get());
    // Storing the marker keeps FindOverlapTile from creating a second one on the same cell.
    overlapTileImgSet.at(yPos, xPos) = &marker;
    marker.set_local_scale(1);
    marker.set_anchored_position(gm->CellCentre(xPos, yPos));
    marker.set_size({gm->tileSize, gm->tileSize});
}

// The old markers are destroyed before the grid is replaced, because the references to them go
// with it.
void BlockTray::ResetOverlaps(int n) {
    for (auto& marker : overlapTileImgSet.all()) {
        if (marker)
            marker->destroy();
    }
    overlapTileImgSet = Grid<ObjRef>(n, n);
}
