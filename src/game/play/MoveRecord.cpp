// The places of a stage's pieces for the undo history, and moving the pieces back to places
// recorded earlier through the drag's, the return's and the turn's own functions.
#include <algorithm>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/play/BlockTray.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameManager.h"
#include "game/play/StageHelp.h"
#include "game/play/StageHistory.h"
#include "game/play/TileMove.h"
#include "game/play/TileReadyBox.h"

namespace {

// Row first, then column: (1, 5) comes before (2, 0).
bool CellLess(tessera::Cell a, tessera::Cell b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
}

// An empty cell's board cell; (-1, -1) for one left off the board.
tessera::Cell CellOf(const EmptyTileMove& move) {
    // The first cell in curTilePosSet stands for the whole piece. An unset or empty list gives
    // (-1, -1), which is no board cell.
    return move.curTilePosSet && !move.curTilePosSet->empty() ? move.curTilePosSet->front()
                                                              : tessera::Cell{-1, -1};
}

}  // namespace

// Blocks are listed in gameTileSet order, and ApplyPlaces matches them by that index. A block that
// is gone or has no TileMove is skipped, which leaves the list shorter than gameTileSet, and
// ApplyPlaces then refuses the record.
tessera::StagePlaces BlockTray::Places() const {
    tessera::StagePlaces places;
    const GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return places;
    }
    for (const ObjRef& ref : gameTileSet) {
        const eng::Object* block = ref.get();
        const TileMove* move = block != nullptr ? block->get_component<TileMove>() : nullptr;
        if (move == nullptr) {
            continue;
        }
        tessera::BlockPlace place;
        place.inTray = !move->IsGameOn();
        // A block in the tray keeps the default pivot and angle, so its turn there is not
        // recorded.
        if (!place.inTray) {
            place.pivot = gm->CellUnder(block->anchored_position());
            place.angle = move->RotateNum();
        }
        // A block with its raycasts off counts as locked only while it is not being dragged.
        place.locked = move->myGroup && !move->myGroup->blocks_raycasts && !move->isDragOn;
        places.blocks.push_back(place);
    }
    for (const ObjRef& ref : emptyTileSet) {
        const eng::Object* cell = ref.get();
        if (const auto* move = cell != nullptr ? cell->get_component<EmptyTileMove>() : nullptr) {
            places.emptyCells.push_back(CellOf(*move));
        }
    }
    // Sorted, so that the list depends on which cells are covered and not on which empty-cell
    // object covers them.
    std::sort(places.emptyCells.begin(), places.emptyCells.end(), CellLess);
    return places;
}

// One test serves both sets: it looks for either component on the object and reads isDragOn or
// lifted, whichever applies.
bool BlockTray::AnyPieceLifted() const {
    const auto lifted = [](const ObjRef& ref) {
        const eng::Object* o = ref.get();
        const TileMove* move = o != nullptr ? o->get_component<TileMove>() : nullptr;
        const EmptyTileMove* empty = o != nullptr ? o->get_component<EmptyTileMove>() : nullptr;
        return (move != nullptr && move->isDragOn) || (empty != nullptr && empty->lifted);
    };
    return std::any_of(gameTileSet.begin(), gameTileSet.end(), lifted) ||
           std::any_of(emptyTileSet.begin(), emptyTileSet.end(), lifted);
}

void BlockTray::RecordMove() {
    if (StageHistory* h = history.get()) {
        h->Record();
    }
}

// Places() reads blocks_raycasts back as the locked state, so this flag must stay in step with
// what the history recorded. Unlocking clears the grey material but leaves the sibling order as it
// is.
void BlockTray::SetLocked(eng::Object& block, bool locked) {
    if (auto* group = block.get_component<eng::CanvasGroup>()) {
        group->blocks_raycasts = !locked;
    }
    if (auto* img = block.get_component<eng::Image>()) {
        const StageHelp* help = StageHelp::GetInstance();
        img->material = locked && help != nullptr ? help->grayMat : nullptr;
    }
    if (locked) {
        block.set_as_first_sibling();  // beneath the player's blocks, as easy mode leaves them
    }
}

// Changes only the blocks whose place differs from the target. holdClearCheck_ is on from the
// first move to the last and goes off just before the single GameClearCheck, so that the check
// comes after both blocks and empty cells lie in their final places.
void BlockTray::ApplyPlaces(const tessera::StagePlaces& target) {
    GameManager* gm = gameManager.get();
    if (gm == nullptr || target.blocks.size() != gameTileSet.size()) {
        return;
    }
    holdClearCheck_ = true;
    if (spinObj) {
        spinObj->set_active(false);
    }
    // Taken before anything moves, since letting go of cells below changes what Places() would
    // report.
    const tessera::StagePlaces now = Places();
    // Every block that moves lets go of its cells first, so that none lands on a block that is
    // still leaving.
    std::vector<std::size_t> moving;
    for (std::size_t i = 0; i < gameTileSet.size() && i < now.blocks.size(); ++i) {
        eng::Object* block = gameTileSet[i].get();
        TileMove* move = block != nullptr ? block->get_component<TileMove>() : nullptr;
        if (move == nullptr || now.blocks[i] == target.blocks[i]) {
            continue;
        }
        moving.push_back(i);
        if (move->IsGameOn()) {
            StartTileMoveFunc(move->curTilePosSet);
        }
    }
    // The indices in moving passed the null checks above, so block and TileMove are used here
    // unchecked.
    for (const std::size_t i : moving) {
        eng::Object& block = *gameTileSet[i];
        TileMove& move = *block.get_component<TileMove>();
        const tessera::BlockPlace& to = target.blocks[i];
        if (to.inTray) {
            // A block already in the tray skips InputSelectedTile and only has its info set up
            // again.
            if (move.IsGameOn() && tileReadyBox) {
                tileReadyBox->InputSelectedTile(block);
            }
            move.InitBlockInfo();
        } else {
            if (!move.IsGameOn()) {
                block.set_parent(gameTileUIObj.get(), true);
            }
            // A tween still running would overwrite the scale, rotation and position set below.
            eng::kill_tweens(block);
            block.set_local_scale(1);
            // The tile data is turned by the difference from the present angle, so this must come
            // before TakeAngle stores the new one.
            if (const int steps = tessera::StepsBetween(move.RotateNum(), to.angle); steps != 0) {
                TileDataReset(move.tileData, steps, block, move);
            }
            move.TakeAngle(static_cast<float>(to.angle));
            block.set_local_rotation(move.rotateNum);
            // CellCentre takes the column first, although Cell holds the row first.
            const Vec2 at = gm->CellCentre(to.pivot.col, to.pivot.row);
            block.set_anchored_position(at);
            // Where it lay, even over another block (a turn may have left them overlapping).
            tileNextPos = at;
            MoveTileFunc(move.tileData, at, &move);
            // The final position is what TileMoveEnd returns, which replaces the cell centre set
            // above.
            block.set_anchored_position(TileMoveEnd(move.tileData, move));
        }
        // Comes after any change of parent, because a locked block is put first among its siblings
        // under the parent it ends up with.
        SetLocked(block, to.locked);
    }
    ApplyEmptyCells(target.emptyCells);
    RemoveShadow();
    holdClearCheck_ = false;
    GameClearCheck();
}

// Empty cells are interchangeable, so they are matched by place and not by object. With cells on
// (0, 1) and (2, 3) and a target of (0, 1) and (4, 4), the first stays and the second moves to (4,
// 4). With a target of (0, 1) alone the second is destroyed, and a third wanted cell would be
// added.
void BlockTray::ApplyEmptyCells(std::vector<tessera::Cell> want) {
    GameManager* gm = gameManager.get();
    std::vector<ObjRef> leaving;
    for (const ObjRef& ref : emptyTileSet) {
        const eng::Object* cell = ref.get();
        const auto* move = cell != nullptr ? cell->get_component<EmptyTileMove>() : nullptr;
        if (move == nullptr) {
            continue;
        }
        if (const auto it = std::find(want.begin(), want.end(), CellOf(*move)); it != want.end()) {
            // Each wanted cell is struck off once matched, so it can't be claimed twice.
            want.erase(it);
        } else {
            leaving.push_back(ref);
        }
    }
    // Runs over a separate list, so emptyTileSet is not being walked while cells are removed from
    // it.
    for (const ObjRef& ref : leaving) {
        eng::Object* cell = ref.get();
        EmptyTileMove* move = cell != nullptr ? cell->get_component<EmptyTileMove>() : nullptr;
        if (move == nullptr || gm == nullptr) {
            continue;
        }
        // Unlike the blocks, each cell can let go and land in one pass: a wanted cell still left
        // in the list is one that no empty cell was standing on.
        StartEmptyTileMoveFunc(move->curTilePosSet);
        if (want.empty()) {
            RemoveEmptyTile(*cell);
            cell->destroy();
            continue;
        }
        const tessera::Cell to = want.front();
        want.erase(want.begin());
        const Vec2 at = gm->CellCentre(to.col, to.row);
        cell->set_anchored_position(at);
        tileNextPos = at;
        MoveTileFunc(move->tileData, at, nullptr);
        cell->set_anchored_position(EmptyTileMoveEnd(move->tileData, *move));
    }
    // Whatever is still wanted had no cell left to move there, so new ones are made.
    for (const tessera::Cell c : want) {
        AddEmptyCell(c);
    }
}
