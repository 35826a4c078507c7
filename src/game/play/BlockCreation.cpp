// Making blocks, empty cells and slot markers, and choosing the block nearest a tray press.
#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SpriteData.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameManager.h"
#include "game/play/TileMove.h"
#include "logic/TrayRules.h"

std::optional<TileData> GameManager::CatalogShape(int tileNum, int colorNum) const {
    const DataBase* db = DataBase::GetInstance();
    const TileData* shape = db != nullptr ? db->tileData.find(tileNum) : nullptr;
    if (shape == nullptr) {
        return std::nullopt;
    }
    // The shape catalog reads leniently: a box without area or a cell outside it is not a shape.
    const int cells = shape->tileWidth * shape->tileHeight;
    if (shape->tileWidth <= 0 || shape->tileHeight <= 0 || shape->activeTileSet.empty() ||
        shape->activeTileSet.size() > static_cast<std::size_t>(tessera::kMaxBlockCells) ||
        std::any_of(shape->activeTileSet.begin(), shape->activeTileSet.end(),
                    [cells](int i) { return i < 0 || i >= cells; })) {
        return std::nullopt;
    }
    return TileData(shape->tileNum, colorNum, shape->tileWidth, shape->tileHeight,
                    shape->activeTileSet);
}

void GameManager::BuildBlockLook(eng::Object& block, const TileData& shape, bool withCells) {
    tileSize = boardLayout.tileSize;
    block.set_size({shape.tileWidth * tileSize, shape.tileHeight * tileSize});
    const tessera::Pivot pivot = tessera::PivotOf(shape.tileWidth, shape.tileHeight);
    block.set_pivot({pivot.x, pivot.y});
    if (auto* img = block.get_component<eng::Image>()) {
        if (SpriteData* sprites = SpriteData::GetInstance()) {
            img->sprite = sprites->GetBlockSprite(shape.colorNum, shape.tileNum);
        }
    }
    if (!withCells || !gameTileObj) {
        return;
    }
    for (const tessera::Cell cell : tessera::CellElements(ShapeOf(shape))) {
        eng::Object& element = world().instantiate(*gameTileObj, &block);
        element.set_pivot({0, 0});
        element.set_anchor({0, 0});
        element.set_size({tileSize, tileSize});
        element.set_local_scale(1);
        element.set_anchored_position({cell.col * tileSize, cell.row * tileSize});
        if (auto* img = element.get_component<eng::Image>()) {
            img->color = eng::Color::clear();
        }
    }
}

void GameManager::CreateNewTile(int tileNum, int colorNum) {
    if (tileNum == -1) {
        tileData = TileData(-1, colorNum, 1, 1, std::vector<int>{0});
        eng::Object& cell = world().instantiate(*emptyTileObj, gameTileUIObj.get());
        EmptyTileMove* move = cell.get_component<EmptyTileMove>();
        if (move != nullptr)
            move->tileData = tileData;
        emptyTileSet.emplace_back(&cell);
        tileSize = boardLayout.tileSize;
        cell.set_anchored_position({0, 0});
        cell.set_local_scale(0);
        eng::tween_scale(cell, 1.f, 0.5f).set_ease(eng::Ease::OutBack);
        cell.set_size({tileSize, tileSize});
        cell.set_as_first_sibling();
        cell.set_pivot({0.5f, 0.5f});
        if (auto* img = cell.get_component<eng::Image>()) {
            const SpriteData* sprites = SpriteData::GetInstance();
            if (sprites != nullptr && curChapterNum >= 0 && curChapterNum < 4) {
                img->sprite = sprites->lineSpriteData[curChapterNum].filledBox;
            }
            img->raycast_target = false;
        }
        return;
    }
    const std::optional<TileData> shape = CatalogShape(tileNum, colorNum);
    if (!shape) {
        eng::log("stage uses shape " + std::to_string(tileNum) + ", which the shape catalog lacks");
        return;
    }
    tileData = *shape;
    eng::Object& block = world().instantiate(*gameTileParentObj, gameTileUIObj.get());
    TileMove* move = block.get_component<TileMove>();
    move->tileData = tileData;
    move->tileNum = static_cast<float>(tileNum);
    gameTileSet.emplace_back(&block);
    block.set_anchored_position({0, 0});
    block.set_local_scale(0);
    eng::tween_scale(block, 1.f, 0.5f).set_ease(eng::Ease::OutBack);
    BuildBlockLook(block, tileData, true);
}

void GameManager::CreateShadowBlock(int tileNum, eng::Object& tileRect) {
    eng::Object& marker = world().instantiate(*shadowBlockObj, readyTileUIObj.get());
    sideLineTileSet.emplace_back(&marker);
    blockStartPosSet.emplace_back(&marker);
    if (auto* img = marker.get_component<eng::Image>()) {
        if (SpriteData* sprites = SpriteData::GetInstance()) {
            img->sprite = sprites->GetShadowBlockSprite(tileNum);
        }
    }
    marker.set_local_scale({blockStorageSize, blockStorageSize, 1});
    marker.set_local_rotation(tileRect.local_rotation());
    marker.set_size(tileRect.size());
    marker.set_pivot(tileRect.pivot());
    marker.set_anchored_position(tileRect.anchored_position());
    marker.set_as_first_sibling();
}

TileMove* GameManager::GetClosedTileInfo(Vec2 touchPos) {
    std::vector<tessera::WorldPoint> pivots;
    std::vector<TileMove*> moves;
    for (const ObjRef& ref : gameTileSet) {
        if (eng::Object* block = ref.get()) {
            const Vec2 p = block->world_position();
            pivots.push_back({p.x, p.y});
            moves.push_back(block->get_component<TileMove>());
        }
    }
    const auto nearest = tessera::NearestPivot(pivots, {touchPos.x, touchPos.y}, 0.85f);
    // A press whose nearest block lies on the board picks nothing.
    if (!nearest || moves[*nearest] == nullptr || moves[*nearest]->IsGameOn()) {
        return nullptr;
    }
    return moves[*nearest];
}
