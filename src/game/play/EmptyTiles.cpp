// Pre-placed empty cells: placing, lifting, landing and deleting them.
#include "engine/World.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameManager.h"
#include "logic/Landing.h"

void GameManager::CreateNewEmptyTile() {
    CreateNewTile(-1, 0);
}

GameManager::Vec2 GameManager::EmptyTileStartPosSetting(int _xPos, int _yPos, const TileData&,
                                                        EmptyTileMove& emptyTileMove) {
    tessera::PlaceEmptyCell(tileInfoSet, {_xPos, _yPos});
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
    tessera::LiftEmptyCell(tileInfoSet, *curTilePosSet);
}

GameManager::Vec2 GameManager::EmptyTileMoveEnd(const TileData&, EmptyTileMove& emptyTileMove) {
    std::vector<tessera::Cell> taken;
    const auto c = tessera::CellUnder(boardLayout, {tileNextPos.x, tileNextPos.y});
    if (c && tessera::PlaceEmptyCell(tileInfoSet, *c)) {
        taken.push_back(*c);
    }
    RemoveShadow();
    emptyTileMove.curTilePosSet = std::move(taken);
    GameClearCheck();
    return tileNextPos;
}

void GameManager::RemoveEmptyTile(eng::Object& removeObj) {
    std::erase_if(emptyTileSet, [&](const ObjRef& o) { return o.get() == &removeObj; });
}

void GameManager::ResetEmptyCells() {
    for (const ObjRef& ref : emptyTileSet) {
        eng::Object* cell = ref.get();
        EmptyTileMove* move = cell != nullptr ? cell->get_component<EmptyTileMove>() : nullptr;
        if (move != nullptr) {
            StartEmptyTileMoveFunc(move->curTilePosSet);
        }
    }
    DestroyAll(emptyTileSet);
    CreateEmptyCells();
}
