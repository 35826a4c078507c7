// Pre-placed empty cells: placing, lifting, landing and deleting them.
#include "blocks/EmptyTileMove.h"
#include "board/GameManager.h"
#include "engine/World.h"

void GameManager::CreateNewEmptyTile() {
    CreateNewTile(-1, 0);
}

// Takes the cell at column _xPos, row _yPos out of play: with isActive false, MoveTileFunc refuses
// every shape that would cover it. The cell is kept in curTilePosSet so that
// StartEmptyTileMoveFunc can make it active again when the tile is lifted.
GameManager::Vec2 GameManager::EmptyTileStartPosSetting(int _xPos, int _yPos, const TileData&,
                                                        EmptyTileMove& emptyTileMove) {
    if (tileInfoSet.contains(_yPos, _xPos)) {
        tileInfoSet.at(_yPos, _xPos).isActive = false;
    }
    emptyTileMove.curTilePosSet = std::vector<tessera::Cell>{{_xPos, _yPos}};
    RemoveShadow();
    GameClearCheck();
    return CellCentre(_xPos, _yPos);
}

void GameManager::StartEmptyTileMoveFunc(
    const std::optional<std::vector<tessera::Cell>>& curTilePosSet) {
    if (!curTilePosSet) {
        return;
    }
    for (const tessera::Cell c : *curTilePosSet) {
        if (tileInfoSet.contains(c.row, c.col)) {
            tileInfoSet.at(c.row, c.col).isActive = true;
        }
    }
}

// Lands on the cell under tileNextPos, which MoveTileFunc changes only for a spot that fits, so a
// release over a bad spot doesn't count. Off the board, curTilePosSet becomes an empty list, which
// lifting walks through without effect.
GameManager::Vec2 GameManager::EmptyTileMoveEnd(const TileData&, EmptyTileMove& emptyTileMove) {
    const tessera::Cell c = CellUnder(tileNextPos);
    std::vector<tessera::Cell> taken;
    if (tileInfoSet.contains(c.row, c.col)) {
        tileInfoSet.at(c.row, c.col).isActive = false;
        taken.push_back(c);
    }
    RemoveShadow();
    emptyTileMove.curTilePosSet = std::move(taken);
    GameClearCheck();
    return tileNextPos;
}

void GameManager::RemoveEmptyTile(eng::Object& removeObj) {
    std::erase_if(emptyTileSet, [&](const ObjRef& o) { return o.get() == &removeObj; });
}
