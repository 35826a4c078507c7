// The snap test, the landing shadow and landing: the cover counts of the board cells.
#include "engine/World.h"
#include "game/common/SpriteData.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"
#include "game/play/TileMove.h"
#include "logic/Landing.h"

namespace {

// The pivot of an unturned object that covers the cells of a turned shape.
eng::Vec2 ShadowPivot(const TileData& t, const TileMove* tileMove) {
    // A null mover means an empty cell: it has no turn, so the steps are zero and the last
    // argument selects the empty cell's pivot.
    const tessera::Pivot p =
        tessera::ShadowPivot(t.tileWidth, t.tileHeight,
                             tileMove != nullptr ? tileMove->RotateNum() : 0, tileMove == nullptr);
    return {p.x, p.y};
}

}  // namespace

// Lifts a piece off the board: the cells it covered are given back before anything else is tested,
// so its own cover does not stand in the way of putting it down again. A piece that holds no cells
// has nothing to release, and the overlap search is skipped with it.
void BlockTray::StartTileMoveFunc(const std::optional<std::vector<tessera::Cell>>& curTilePosSet) {
    GameManager* gm = gameManager.get();
    if (!curTilePosSet || gm == nullptr) {
        return;
    }
    tessera::ReleaseCells(gm->tileInfoSet, *curTilePosSet);
    FindOverlapTile();
}

// Also sets the landing place to curPos. MoveTileFunc changes tileNextPos only when a cell fits,
// so a drag that finds no fit still ends at curPos.
void BlockTray::StartTileMoveFunc(const std::optional<std::vector<tessera::Cell>>& curTilePosSet,
                                  Vec2 curPos) {
    GameManager* gm = gameManager.get();
    if (!curTilePosSet || gm == nullptr) {
        return;
    }
    tessera::ReleaseCells(gm->tileInfoSet, *curTilePosSet);
    tileNextPos = curPos;
    FindOverlapTile();
}

// Tests the cell under curPos and, on a fit, remembers it as the landing place and shows the
// shadow there. Nothing is booked on the board yet; TileMoveEnd does that.
void BlockTray::MoveTileFunc(const TileData& curTileData, Vec2 curPos, TileMove* tileMove) {
    const GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return;
    }
    const tessera::Cell pivot = gm->CellUnder(curPos);
    const tessera::BoardCells& tileInfoSet = gm->tileInfoSet;
    // Runs on every drag event: a fixed buffer, nothing allocated.
    tessera::BlockCells cells;
    const bool fits =
        tileMove != nullptr
            ? tessera::CanLand(tileInfoSet.View(), ShapeOf(curTileData), tileMove->RotateNum(),
                               pivot, cells)
            : tessera::CanLandEmptyCell(tileInfoSet.View(), ShapeOf(curTileData), pivot, cells);
    // No fit leaves tileNextPos and the shadow at the last place that did, and that is where the
    // piece lands if it is let go now.
    if (!fits) {
        return;
    }
    // The centre of the cell, not the raw drag position: TileMoveEnd turns this point back into a
    // cell with CellUnder.
    tileNextPos = gm->CellCentre(pivot.col, pivot.row);
    CreateShadow(curTileData, tileNextPos, tileMove);
}

// Builds the shadow on the first fit of a drag and only moves it on later ones. Its size, picture
// and cell marks therefore stay as they were built until RemoveShadow.
void BlockTray::CreateShadow(const TileData& curTileData, Vec2 setPositon, TileMove* tileMove) {
    const GameManager* gm = gameManager.get();
    if (!shadowTileObj && gm != nullptr) {
        const float tileSize = gm->tileSize;
        eng::Object& shadow = world().instantiate(*gameTileParentObj, gm->shadowTileUIObj.get());
        // The shadow is instantiated from the block template, so it may bring a TileMove along;
        // disabled, it does not act as a piece of its own.
        if (auto* move = shadow.get_component<TileMove>()) {
            move->set_enabled(false);
        }
        shadow.set_anchored_position({0, 0});
        shadow.set_local_scale(1);
        shadow.set_size({curTileData.tileWidth * tileSize, curTileData.tileHeight * tileSize});
        shadow.set_pivot(ShadowPivot(curTileData, tileMove));
        if (auto* img = shadow.get_component<eng::Image>()) {
            // The root is an invisible frame; what shows is the picture and the cell marks below
            // it.
            img->color = eng::Color::clear();
            img->raycast_target = false;
        }
        if (tileMove != nullptr) {
            eng::Object& picture = world().instantiate(*gameTileParentObj, &shadow);
            if (auto* move = picture.get_component<TileMove>()) {
                move->set_enabled(false);
            }
            // The picture turns as an object, so it needs the unturned catalogue size, while the
            // frame around it uses the turned one. A 3 by 1 block turned upright has a frame of 1
            // by 3 cells and a 3 by 1 picture rotated inside it.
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
        // Each cell it will take, outlined over a tinted fill.
        for (const tessera::Cell cell : tessera::CellElements(ShapeOf(curTileData))) {
            eng::Object& mark = shadow.add_child("ShadowCell");
            // With pivot and anchor both at the frame's origin, a cell's column and row give its
            // position directly: at a tileSize of 50, column 2 and row 1 lie at (100, 50).
            mark.set_pivot({0, 0});
            mark.set_anchor({0, 0});
            mark.set_size({tileSize, tileSize});
            mark.set_anchored_position({cell.col * tileSize, cell.row * tileSize});
            auto& img = mark.add_component<eng::Image>();
            img.sprite = shadowCellSprite;
            img.color = shadowCellColor;
            img.raycast_target = false;
        }
        shadowTileObj = &shadow;
    }
    if (shadowTileObj) {
        shadowTileObj->set_anchored_position(setPositon);
    }
}

// Books the piece on the board at tileNextPos and returns that point. The result rests on the last
// MoveTileFunc or StartTileMoveFunc that set it.
BlockTray::Vec2 BlockTray::TileMoveEnd(const TileData& curTileData, TileMove& tileMove) {
    GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return tileNextPos;
    }
    tessera::BlockCells cells;
    tessera::LandBlock(gm->tileInfoSet, ShapeOf(curTileData), tileMove.RotateNum(),
                       gm->CellUnder(tileNextPos), cells);
    RemoveShadow();
    // The cells taken are kept with the piece, because StartTileMoveFunc needs this same list to
    // release them at the next lift.
    tileMove.curTilePosSet = std::vector<tessera::Cell>(cells.View().begin(), cells.View().end());
    GameClearCheck();
    return tileNextPos;
}

// The handle is emptied as well, so that the next CreateShadow builds a new shadow with the next
// piece's shape and turn.
void BlockTray::RemoveShadow() {
    if (shadowTileObj) {
        shadowTileObj->destroy_immediate();
    }
    shadowTileObj.reset();
}

// Takes the piece off the tray's list and drops any shadow. It neither destroys the object nor
// releases board cells.
void BlockTray::RemoveTile(eng::Object& removeObj) {
    std::erase_if(gameTileSet, [&](const ObjRef& o) { return o.get() == &removeObj; });
    RemoveShadow();
}
