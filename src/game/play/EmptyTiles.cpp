// Pre-placed empty cells: placing, lifting, landing and deleting them.
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/play/BlockTray.h"
#include "game/play/DestroyAll.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameManager.h"
#include "logic/Landing.h"

// Keeps the board's rule state and the screen objects of the empty cells in step. Picking a cell
// up lifts the board cells listed in its curTilePosSet; landing places it on the cell under
// tileNextPos and records the result there for the next lift. AddEmptyCell makes an object and
// places it directly on a given cell, and ResetEmptyCells lifts the recorded cells before it
// destroys and recreates the objects.
void BlockTray::CreateNewEmptyTile() {
    CreateNewTile(-1, 0);
}

BlockTray::Vec2 BlockTray::EmptyTileStartPosSetting(int _xPos, int _yPos, const TileData&,
                                                    EmptyTileMove& emptyTileMove) {
    GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return {};
    }
    tessera::PlaceEmptyCell(gm->tileInfoSet, {_xPos, _yPos});
    emptyTileMove.curTilePosSet = std::vector<tessera::Cell>{{_xPos, _yPos}};
    RemoveShadow();
    GameClearCheck();
    return gm->CellCentre(_xPos, _yPos);
}

void BlockTray::StartEmptyTileMoveFunc(
    const std::optional<std::vector<tessera::Cell>>& curTilePosSet) {
    GameManager* gm = gameManager.get();
    if (!curTilePosSet || gm == nullptr) {
        return;
    }
    tessera::LiftEmptyCell(gm->tileInfoSet, *curTilePosSet);
}

BlockTray::Vec2 BlockTray::EmptyTileMoveEnd(const TileData&, EmptyTileMove& emptyTileMove) {
    GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return tileNextPos;
    }
    // Stays empty when the point lies over no cell or the rule turns the cell down. The later lift
    // then gets an empty list and has no cell to give back.
    std::vector<tessera::Cell> taken;
    const auto c = tessera::CellUnder(gm->boardLayout, {tileNextPos.x, tileNextPos.y});
    if (c && tessera::PlaceEmptyCell(gm->tileInfoSet, *c)) {
        taken.push_back(*c);
    }
    RemoveShadow();
    emptyTileMove.curTilePosSet = std::move(taken);
    GameClearCheck();
    return tileNextPos;
}

void BlockTray::AddEmptyCell(tessera::Cell c, float delay) {
    const std::size_t before = emptyTileSet.size();
    CreateNewTile(-1, 0);
    // Without growth no object was made, and back() would be an older cell or, on an empty set,
    // invalid.
    if (emptyTileSet.size() <= before) {
        return;
    }
    eng::Object& cell = *emptyTileSet.back();
    EmptyTileMove& move = *cell.get_component<EmptyTileMove>();
    cell.set_parent(gameTileUIObj.get(), true);
    eng::kill_tweens(cell);
    move.curTilePosSet.reset();
    cell.set_anchored_position(EmptyTileStartPosSetting(c.col, c.row, move.tileData, move));
    eng::tween_scale(cell, 1.f, 0.5f).set_ease(eng::Ease::OutBack).set_delay(delay);
}

void BlockTray::RemoveEmptyTile(eng::Object& removeObj) {
    // Matches by address and drops only the reference; the object itself is not destroyed here.
    std::erase_if(emptyTileSet, [&](const ObjRef& o) { return o.get() == &removeObj; });
}

void BlockTray::ResetEmptyCells() {
    for (const ObjRef& ref : emptyTileSet) {
        eng::Object* cell = ref.get();
        EmptyTileMove* move = cell != nullptr ? cell->get_component<EmptyTileMove>() : nullptr;
        if (move != nullptr) {
            // Lift before DestroyAll, because the positions are held by the components of the
            // objects about to go.
            StartEmptyTileMoveFunc(move->curTilePosSet);
        }
    }
    DestroyAll(emptyTileSet);
    CreateEmptyCells();
}
