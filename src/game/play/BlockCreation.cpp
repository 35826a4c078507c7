// Making blocks, empty cells and slot markers, and choosing the block nearest a tray press.
#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SpriteData.h"
#include "game/play/BlockTray.h"
#include "game/play/DestroyAll.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameManager.h"
#include "game/play/StageHelp.h"
#include "game/play/TileMove.h"
#include "logic/StageRules.h"
#include "logic/TrayRules.h"

// Gives the caller its own copy of a catalog shape, or nullopt when the number is unknown or the
// record fails the checks below. Callers must test the result before use.
std::optional<TileData> BlockTray::CatalogShape(int tileNum, int colorNum) {
    const DataBase* db = DataBase::GetInstance();
    const TileData* shape = db != nullptr ? db->tileData.find(tileNum) : nullptr;
    if (shape == nullptr) {
        return std::nullopt;
    }
    // The shape catalog reads leniently: a box without area or a cell outside it is not a shape.
    const int cells = shape->tileWidth * shape->tileHeight;
    // A cell index counts within the bounding box, so a 2 by 3 shape accepts 0 to 5 and refuses 6.
    if (shape->tileWidth <= 0 || shape->tileHeight <= 0 || shape->activeTileSet.empty() ||
        shape->activeTileSet.size() > static_cast<std::size_t>(tessera::kMaxBlockCells) ||
        std::any_of(shape->activeTileSet.begin(), shape->activeTileSet.end(),
                    [cells](int i) { return i < 0 || i >= cells; })) {
        return std::nullopt;
    }
    // The colour is the caller's; only the number, size and cells come from the catalog.
    return TileData(shape->tileNum, colorNum, shape->tileWidth, shape->tileHeight,
                    shape->activeTileSet);
}

// Refreshes the tile size from the board layout and sizes the block by it: a 3 by 2 shape at tile
// size 50 becomes 150 by 100. With withCells false it stops after the sprite and adds no child
// elements.
void BlockTray::BuildBlockLook(eng::Object& block, const TileData& shape, bool withCells) {
    GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return;
    }
    const float tileSize = gm->tileSize = gm->boardLayout.tileSize;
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
    // Pivot and anchor at (0, 0) make each position an offset from the block's own corner: column
    // 2, row 1 at tile size 50 lies at (100, 50). The elements are coloured clear, so the block's
    // sprite alone is seen.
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

// Makes an empty cell for tileNum -1 and a catalog block for other numbers, appending it to
// emptyTileSet or gameTileSet. CreateStageBlocks relies on the new block being the last entry. An
// unknown shape is logged and appends nothing.
void BlockTray::CreateNewTile(int tileNum, int colorNum) {
    GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return;
    }
    if (tileNum == -1) {
        // An empty cell needs no catalog entry: its record is a single 1 by 1 cell.
        tileData = TileData(-1, colorNum, 1, 1, std::vector<int>{0});
        eng::Object& cell = world().instantiate(*emptyTileObj, gameTileUIObj.get());
        EmptyTileMove* move = cell.get_component<EmptyTileMove>();
        if (move != nullptr)
            move->tileData = tileData;
        emptyTileSet.emplace_back(&cell);
        const float tileSize = gm->tileSize = gm->boardLayout.tileSize;
        cell.set_anchored_position({0, 0});
        cell.set_local_scale(0);
        eng::tween_scale(cell, 1.f, 0.5f).set_ease(eng::Ease::OutBack);
        cell.set_size({tileSize, tileSize});
        cell.set_as_first_sibling();
        cell.set_pivot({0.5f, 0.5f});
        if (auto* img = cell.get_component<eng::Image>()) {
            const SpriteData* sprites = SpriteData::GetInstance();
            const int chapter = gm->curChapterNum;
            // lineSpriteData is read for chapters 0 to 3 only; with another chapter the cell keeps
            // the sprite it was made with.
            if (sprites != nullptr && chapter >= 0 && chapter < 4) {
                img->sprite = sprites->lineSpriteData[chapter].filledBox;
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
    // The block gets its own copy of the record, because turning changes it in place and tileData
    // is overwritten by the next block made.
    move->tileData = tileData;
    move->tileNum = static_cast<float>(tileNum);
    gameTileSet.emplace_back(&block);
    block.set_anchored_position({0, 0});
    block.set_local_scale(0);
    eng::tween_scale(block, 1.f, 0.5f).set_ease(eng::Ease::OutBack);
    BuildBlockLook(block, tileData, true);
}

// Copies the rotation, size, pivot and position of tileRect, so the block must already be turned
// and placed. The marker goes into two lists: TileSetting destroys it through sideLineTileSet, and
// blockStartPosSet finds it by block number.
void BlockTray::CreateShadowBlock(int tileNum, eng::Object& tileRect) {
    eng::Object& marker = world().instantiate(*shadowBlockObj, readyTileUIObj.get());
    if (GameManager* gm = gameManager.get()) {
        gm->sideLineTileSet.emplace_back(&marker);
    }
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
    // The block was made first sibling before this call, so the marker now comes ahead of it in
    // the order and is drawn behind it.
    marker.set_as_first_sibling();
}

TileMove* BlockTray::GetClosedTileInfo(Vec2 touchPos) {
    std::vector<tessera::WorldPoint> pivots;
    std::vector<TileMove*> moves;
    // The two lists grow together, so the index NearestPivot returns fits both. A block without a
    // TileMove is still entered, as null, and destroyed blocks are skipped.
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

void BlockTray::CreateStageBlocks(const std::vector<StageData::BlockData>& blocks) {
    // Markers are added in the order of the records, so starting from an empty list makes the
    // index equal to blockNum.
    blockStartPosSet = {};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const StageData::BlockData& record = blocks[i];
        CreateNewTile(record.tileNum, record.colorNum);  // the stage was refused without its shape
        eng::Object& block = *gameTileSet.back();
        TileMove& move = *block.get_component<TileMove>();
        move.blockNum = static_cast<int>(i);
        if (const int steps = tessera::StartingTurnSteps(record.rotateNum); steps != 0) {
            ChangeTileData(move.tileData, steps, block, move);
            StartTileMoveFunc(move.curTilePosSet);
        }
        block.set_parent(readyTileUIObj.get(), true);
        block.set_as_first_sibling();
        // CreateNewTile left a tween growing the block to scale 1, which would fight the one below
        // that takes it to the tray scale.
        eng::kill_tweens(block);
        move.curTilePosSet.reset();
        block.set_anchored_position({record.xPos, record.yPos});
        // The blocks arrive one after another: block 3 starts after 0.3 seconds and is done at
        // 0.8.
        auto tween =
            eng::tween_scale(block, eng::Vec3{blockStorageSize, blockStorageSize, blockStorageSize},
                             0.5f)
                .set_ease(eng::Ease::OutBack)
                .set_delay(static_cast<float>(i) * 0.1f);
        // The last block has the longest delay, so its end is the end of all the tweens. The
        // helper is held by a Ref and looked up again, since it may be gone by then.
        if (i + 1 == blocks.size()) {
            const eng::Ref<StageHelp> help(StageHelp::GetInstance());
            tween.on_complete([help] {
                if (StageHelp* h = help.get())
                    h->EasyModeSetting();
            });
        }
        CreateShadowBlock(record.tileNum, block);
    }
    // Without blocks there is no last tween to make this call.
    if (blocks.empty()) {
        if (StageHelp* help = StageHelp::GetInstance())
            help->EasyModeSetting();
    }
}

void BlockTray::CreateEmptyCells() {
    const GameManager* gm = gameManager.get();
    if (gm == nullptr || !gm->stageData || !gm->stageData->emptyDataSet) {
        return;
    }
    const auto& empties = *gm->stageData->emptyDataSet;
    for (std::size_t j = 0; j < empties.size(); ++j) {
        // The delay grows with the index, so the third cell waits 0.2 seconds.
        AddEmptyCell({empties[j].xPos, empties[j].yPos}, static_cast<float>(j) * 0.1f);
    }
}

// The slot markers are not destroyed here; TileSetting does that through sideLineTileSet.
void BlockTray::ClearBlocks() {
    DestroyAll(gameTileSet);
    DestroyAll(emptyTileSet);
}
