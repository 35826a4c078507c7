// Overlap markers over cells that more than one block covers.
#include "engine/World.h"
#include "game/play/GameManager.h"

void GameManager::FindOverlapTile() {
    if (tileInfoSet.cols == 0 || overlapTileImgSet.rows() != tileInfoSet.rows) {
        return;
    }
    for (int r = 0; r < tileInfoSet.rows; ++r) {
        for (int c = 0; c < tileInfoSet.cols; ++c) {
            ObjRef& marker = overlapTileImgSet.at(r, c);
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

void GameManager::CreateOverlapTileImg(int yPos, int xPos) {
    if (!overlapObj || !overlapTileViewUIObj) {
        return;
    }
    eng::Object& marker = world().instantiate(*overlapObj, overlapTileViewUIObj.get());
    overlapTileImgSet.at(yPos, xPos) = &marker;
    marker.set_local_scale(1);
    marker.set_anchored_position(CellCentre(xPos, yPos));
    marker.set_size({tileSize, tileSize});
}
