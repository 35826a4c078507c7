// The turning handle's touch handlers: the ring follows the pointer around its block and the
// block settles on the nearest quarter turn when it is let go.
#include "game/play/TileSpinObj.h"

#include <cmath>

#include "engine/Graphic.h"
#include "engine/World.h"
#include "game/play/BlockTray.h"
#include "game/play/TileMove.h"

void TileSpinObj::start() {
    if (auto* img = object().get_component<eng::Image>()) {
        img->alpha_hit_threshold = AlphaThreshold;
    }
}

void TileSpinObj::GetTargetInfo(eng::Object& _targetRect, TileData& _targetTileData,
                                TileMove& _tileMove) {
    targetRect = &_targetRect;
    targetTileData = &_targetTileData;
    tileMove = &_tileMove;
}

// The pointer's direction from the ring's centre in degrees, with 0 straight up: to the right
// atan2 gives 0 and the result is -90, to the left it gives 180 and the result is 90.
float TileSpinObj::ContAngle(const eng::PointerEvent& e) const {
    const eng::Vec2 d = world().view().screen_to_world(e.position) - object().world_position();
    return std::atan2(d.y, d.x) * 57.29578f - 90;
}

namespace {

// Whether the point lies on one of the block's cell elements, which give it its touch area.
bool OnBlockCells(const eng::Object& block, eng::Vec2 worldPoint) {
    // The point is taken into each cell's own space, so the plain rectangle test also holds for
    // turned or scaled blocks. Inactive cells do not count.
    for (const auto& cell : block.children()) {
        if (cell->active_self() &&
            cell->local_rect().contains(cell->world_matrix().inverse().apply(worldPoint))) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Decides whether the ring takes a press at this point or lets it through to a block beneath.
// Without a tray there is nothing to give way to, so it takes the press.
bool TileSpinObj::raycast_location_valid(eng::Vec2 worldPoint) const {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr) {
        return true;
    }
    for (const auto& ref : tray->gameTileSet) {
        const eng::Object* block = ref.get();
        const TileMove* move = block != nullptr ? block->get_component<TileMove>() : nullptr;
        if (move == nullptr || !move->IsGameOn()) {
            continue;
        }
        // Locked blocks and blocks in the air have their raycasts off, so the ring does not give
        // way to them.
        const bool takesTouches = !move->myGroup || move->myGroup->blocks_raycasts;
        if (takesTouches && OnBlockCells(*block, worldPoint)) {
            return false;
        }
    }
    // Over the tray, a press goes to the tray, which picks its nearest block.
    const eng::Object* trayLayer = tray->readyTileUIObj.get();
    const auto* area = trayLayer != nullptr ? trayLayer->get_component<eng::HitArea>() : nullptr;
    // The ring gives way over the tray only if a waiting block would be picked there; otherwise it
    // takes the press.
    return area == nullptr || !area->hit(trayLayer->world_matrix().inverse().apply(worldPoint)) ||
           tray->GetClosedTileInfo(worldPoint) == nullptr;
}

void TileSpinObj::update() {
    // A press anywhere but on the handle dismisses it.
    if (world().events().primary_held() && !moveObjClick) {
        object().set_active(false);
    }
}

void TileSpinObj::on_pointer_down(eng::PointerEvent&) {
    moveObjClick = true;
}

void TileSpinObj::on_pointer_up(eng::PointerEvent&) {
    // During a drag the flag stays set until on_end_drag clears it, so a release that comes first
    // does not cut the drag's state short.
    if (!dragging_) {
        moveObjClick = false;
    }
}

void TileSpinObj::on_begin_drag(eng::PointerEvent& e) {
    BlockTray* tray = BlockTray::GetInstance();
    TileMove* move = tileMove.get();
    if (tray == nullptr || move == nullptr || !targetRect) {
        return;
    }
    moveObjClick = true;
    dragging_ = true;
    targetRect->set_as_last_sibling();
    object().set_as_last_sibling();
    // Later angles are measured from this one, so the ring does not jump to the pointer when it is
    // grabbed off its zero direction.
    startRotation = ContAngle(e);
    tray->StartTileMoveFunc(move->curTilePosSet, object().anchored_position());
}

void TileSpinObj::on_drag(eng::PointerEvent& e) {
    TileMove* move = tileMove.get();
    if (!dragging_ || move == nullptr || !targetRect) {
        return;
    }
    // Grabbed at 30 and now at 75, the ring shows 45, and a block recorded at 90 shows 135.
    // `rotateNum` is left alone until the release, so each event starts again from the recorded
    // angle.
    const float angle = ContAngle(e) - startRotation;
    object().set_local_rotation(angle);
    targetRect->set_local_rotation(angle + move->rotateNum);
}

void TileSpinObj::on_end_drag(eng::PointerEvent&) {
    BlockTray* tray = BlockTray::GetInstance();
    TileMove* move = tileMove.get();
    dragging_ = false;
    if (tray == nullptr || move == nullptr || !targetRect) {
        moveObjClick = false;
        return;
    }
    // The angle is read before the ring is set back to 0, as it decides the turn below: a ring let
    // go at 80 settles on the nearest quarter turn, 90.
    const float a = object().local_rotation();
    object().set_local_rotation(0);
    eng::Object* parent = targetRect->parent();
    if (parent != nullptr) {
        targetRect->set_sibling_index(static_cast<int>(parent->child_count()) - 4);
    }
    // The cells were let go when the drag began, so the block has to be landed again even if the
    // ring ends where it started.
    tray->ChangeTileData(move->tileData, tessera::HandleTurnSteps(a), *targetRect, *move);
    moveObjClick = false;
    // Done last, so the ring lies over the block that has just been moved among its siblings.
    object().set_as_last_sibling();
}
