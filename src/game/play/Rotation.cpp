// Turning blocks: the quarter turn of the shape data and the turning handle.
#include "engine/World.h"
#include "game/play/BlockTray.h"
#include "game/play/StageClear.h"
#include "game/play/TileMove.h"
#include "game/play/TileSpinObj.h"

// All three fields are replaced together because a quarter turn swaps the sides: a shape 3 wide
// and 2 high becomes 2 wide and 3 high.
void TurnTileData(TileData& data, int steps) {
    const tessera::ShapeData turned =
        tessera::TurnClockwise({data.tileWidth, data.tileHeight, data.activeTileSet}, steps);
    data.tileWidth = turned.tileWidth;
    data.tileHeight = turned.tileHeight;
    data.activeTileSet = turned.activeTileSet;
}

void BlockTray::SpinStart(eng::Object& tileObjRect, TileData& curTileData, TileMove& tileMove) {
    // No turning once the stage is cleared.
    if (const StageClear* clear = StageClear::GetInstance();
        clear != nullptr && clear->gameClearPopup && clear->gameClearPopup->active_in_hierarchy()) {
        return;
    }
    if (!spinObj) {
        return;
    }
    // The handle is placed over the block and made the last sibling, so that it draws above the
    // others.
    spinObj->set_anchored_position(tileObjRect.anchored_position());
    spinObj->set_active(true);
    spinObj->set_as_last_sibling();
    if (tileSpinObj) {
        tileSpinObj->GetTargetInfo(tileObjRect, curTileData, tileMove);
    }
}

// The data is turned first, since both the move and its end position are worked out from the
// turned shape. The angle drops by 90 for each step, so one step from 0 gives -90. The move is
// recorded last, once the block has its final place.
void BlockTray::ChangeTileData(TileData& curTileData, int spinNum, eng::Object& tileObjRect,
                               TileMove& tileMove) {
    TurnTileData(curTileData, spinNum);
    tileMove.TakeAngle(static_cast<float>(tileMove.RotateNum() - 90 * spinNum));
    tileObjRect.set_local_rotation(tileMove.rotateNum);
    MoveTileFunc(curTileData, tileObjRect.anchored_position(), &tileMove);
    tileObjRect.set_anchored_position(TileMoveEnd(curTileData, tileMove));
    RecordMove();
}

// Turns the data but only returns the new angle: nothing is applied to the block, moved or
// recorded, which is left to the caller. From 90, one step returns 0.
int BlockTray::TileDataReset(TileData& curTileData, int spinNum, eng::Object&, TileMove& tileMove) {
    TurnTileData(curTileData, spinNum);
    return tileMove.RotateNum() - 90 * spinNum;
}
