// The snap test, the landing shadow and landing: the cover counts of the board cells.
#include <array>

#include "blocks/SpriteData.h"
#include "blocks/TileMove.h"
#include "board/GameManager.h"
#include "engine/World.h"

namespace {

// A null tileMove stands for a pre-placed empty cell throughout these helpers: it has no turn, so
// it gets its own offsets.
tessera::Cell Offsets(const TileData& t, const TileMove* tileMove) {
    return tileMove != nullptr
               ? tessera::AnchorOffsets(t.tileWidth, t.tileHeight, tileMove->RotateNum())
               : tessera::EmptyCellAnchorOffsets(t.tileWidth, t.tileHeight);
}

// The pivot of an unturned object that covers the cells of a turned shape.
eng::Vec2 ShadowPivot(const TileData& t, const TileMove* tileMove) {
    const tessera::Pivot p =
        tessera::ShadowPivot(t.tileWidth, t.tileHeight,
                             tileMove != nullptr ? tileMove->RotateNum() : 0, tileMove == nullptr);
    return {p.x, p.y};
}

// The board cells of a block's own shape record with its pivot on `pivot`.
int CoveredCells(const TileData& t, tessera::Cell offsets, tessera::Cell pivot,
                 std::span<tessera::Cell> out) {
    return tessera::CoveredCells(t.tileWidth, t.tileHeight, t.activeTileSet, offsets, pivot, out);
}

}  // namespace

void GameManager::StartTileMoveFunc(
    const std::optional<std::vector<tessera::Cell>>& curTilePosSet) {
    if (!curTilePosSet) {
        return;
    }
    ReleaseCells(*curTilePosSet);
    FindOverlapTile();
}

// Also resets tileNextPos to curPos. If no later drag step finds a fitting spot, TileMoveEnd lands
// the block on the cells under that position.
void GameManager::StartTileMoveFunc(const std::optional<std::vector<tessera::Cell>>& curTilePosSet,
                                    Vec2 curPos) {
    if (!curTilePosSet) {
        return;
    }
    ReleaseCells(*curTilePosSet);
    tileNextPos = curPos;
    FindOverlapTile();
}

// Undoes the TileFill(true) of TileMoveEnd, cell by cell, so the list must be the one that landing
// stored. Without this a lifted block would still count as covering its old cells and MoveTileFunc
// would refuse them.
void GameManager::ReleaseCells(const std::vector<tessera::Cell>& cells) {
    for (const tessera::Cell c : cells) {
        if (tileInfoSet.contains(c.row, c.col)) {
            tileInfoSet.at(c.row, c.col).TileFill(false);
        }
    }
}

// Tests the whole shape before changing anything. One cell that fails ends the call, leaving
// tileNextPos and the shadow at the last spot that fitted, which is where a release then lands.
void GameManager::MoveTileFunc(const TileData& curTileData, Vec2 curPos, TileMove* tileMove) {
    const tessera::Cell pivot = CellUnder(curPos);
    // Runs on every drag event: a fixed buffer, nothing allocated.
    std::array<tessera::Cell, tessera::kMaxBlockCells> cells;
    const int n = CoveredCells(curTileData, Offsets(curTileData, tileMove), pivot, cells);
    // The count can exceed the buffer, so it is checked before the loop reads cells[i].
    if (n > static_cast<int>(cells.size())) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        const tessera::Cell c = cells[i];
        if (!tileInfoSet.contains(c.row, c.col)) {
            return;
        }
        const TileInfo& info = tileInfoSet.at(c.row, c.col);
        // Each cell must be active and not covered by another block; an empty tile may also only
        // go on a cell with isAnswer set.
        if (!info.isActive || info.isFill > 0 || (tileMove == nullptr && !info.isAnswer)) {
            return;
        }
    }
    tileNextPos = CellCentre(pivot.col, pivot.row);
    CreateShadow(curTileData, tileNextPos, tileMove);
}

void GameManager::CreateShadow(const TileData& curTileData, Vec2 setPositon, TileMove* tileMove) {
    // The shadow is built once and then only moved. Its size, pivot and picture stay as they were
    // at creation, so a shape that has been turned needs RemoveShadow before its next shadow.
    if (!shadowTileObj) {
        eng::Object& shadow = world().instantiate(*gameTileParentObj, shadowTileUIObj.get());
        if (auto* move = shadow.get_component<TileMove>()) {
            move->set_enabled(false);
        }
        shadow.set_anchored_position({0, 0});
        shadow.set_local_scale(1);
        shadow.set_size({curTileData.tileWidth * tileSize, curTileData.tileHeight * tileSize});
        shadow.set_pivot(ShadowPivot(curTileData, tileMove));
        if (auto* img = shadow.get_component<eng::Image>()) {
            // The shadow itself is invisible and unturned; it only holds the position and the
            // turned shape's extents. What the player sees is the child picture made below, so an
            // empty tile, which gets no child, shows nothing here.
            img->color = eng::Color::clear();
            img->raycast_target = false;
        }
        if (tileMove != nullptr) {
            eng::Object& picture = world().instantiate(*gameTileParentObj, &shadow);
            if (auto* move = picture.get_component<TileMove>()) {
                move->set_enabled(false);
            }
            // The picture takes the catalog's unturned size and is then rotated, so the turn is
            // not applied twice. A catalog shape 3 wide and 1 high at 90 degrees gives a 3 by 1
            // picture that, turned about its centre, fills a shadow 1 wide and 3 high. With no
            // catalog entry the current size is used.
            const std::optional<TileData> catalog =
                CatalogShape(tileMove->tileData.tileNum, curTileData.colorNum);
            const int w = catalog ? catalog->tileWidth : curTileData.tileWidth;
            const int h = catalog ? catalog->tileHeight : curTileData.tileHeight;
            picture.set_size({w * tileSize, h * tileSize});
            picture.set_local_rotation(tileMove->rotateNum);
            picture.set_pivot({0.5f, 0.5f});
            picture.set_anchored_position({0, 0});
            picture.set_local_scale(1);
            if (auto* img = picture.get_component<eng::Image>()) {
                if (SpriteData* sprites = SpriteData::GetInstance()) {
                    img->sprite =
                        sprites->GetBlockSprite(curTileData.colorNum, curTileData.tileNum);
                }
                img->color = {1, 1, 1, 0.3f};
                img->raycast_target = false;
            }
        }
        shadowTileObj = &shadow;
    }
    shadowTileObj->set_anchored_position(setPositon);
}

// Works out the cells again from tileNextPos and covers them without repeating the fit test, so a
// cell can end up covered twice; GameClearCheck looks for such overlaps. Cells off the board are
// left out of curTilePosSet, so the later release matches exactly what was filled here.
GameManager::Vec2 GameManager::TileMoveEnd(const TileData& curTileData, TileMove& tileMove) {
    std::array<tessera::Cell, tessera::kMaxBlockCells> cells;
    const int n =
        CoveredCells(curTileData, Offsets(curTileData, &tileMove), CellUnder(tileNextPos), cells);
    std::vector<tessera::Cell> covered;
    for (int i = 0; i < std::min<int>(n, static_cast<int>(cells.size())); ++i) {
        const tessera::Cell c = cells[i];
        if (tileInfoSet.contains(c.row, c.col)) {
            tileInfoSet.at(c.row, c.col).TileFill(true);
            covered.push_back(c);
        }
    }
    RemoveShadow();
    tileMove.curTilePosSet = std::move(covered);
    GameClearCheck();
    return tileNextPos;
}

// Resetting the reference makes the next CreateShadow build a new one. Calling this with no shadow
// present does nothing.
void GameManager::RemoveShadow() {
    if (shadowTileObj) {
        shadowTileObj->destroy_immediate();
    }
    shadowTileObj.reset();
}

// Drops the list entry by object identity; the object itself is not destroyed here.
void GameManager::RemoveTile(eng::Object& removeObj) {
    std::erase_if(gameTileSet, [&](const ObjRef& o) { return o.get() == &removeObj; });
    RemoveShadow();
}
