// The storage tray's touch handlers: a press picks the nearest waiting block and drives it, and
// a block dropped back goes home to its slot at the slot's angle.
#include "game/play/TileReadyBox.h"

#include <cmath>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/play/BlockTray.h"
#include "game/play/TileMove.h"
#include "logic/Shape.h"
#include "logic/TrayRules.h"

void TileReadyBox::on_pointer_down(eng::PointerEvent& e) {
    BlockTray* tray = BlockTray::GetInstance();
    // With no waiting block near the press this becomes null, and the drag that follows is ignored
    // instead of moving the block of an earlier press.
    _tileMove = tray != nullptr
                    ? tray->GetClosedTileInfo(world().view().screen_to_world(e.position))
                    : nullptr;
    if (TileMove* move = _tileMove.get()) {
        // Cleared before the block saves its copy of the event. When update() ends the drag with
        // that copy, on_end_drag takes the branch that calls OnDropTouch.
        e.drag.reset();
        move->on_pointer_down(e);
    }
}

void TileReadyBox::on_begin_drag(eng::PointerEvent& e) {
    if (TileMove* move = _tileMove.get()) {
        move->on_begin_drag(e);
    }
}

void TileReadyBox::on_drag(eng::PointerEvent& e) {
    if (TileMove* move = _tileMove.get()) {
        move->on_drag(e);
    }
}

bool TileReadyBox::GoesBack(const eng::Object& block, eng::Vec2 pointerWorld) const {
    const BlockTray* tray = BlockTray::GetInstance();
    // Without a tray line, only the shadow decides: a block with no landing goes back, and one
    // with a landing stays.
    if (tray == nullptr || !getBlockLinePos) {
        return tray != nullptr && !tray->shadowTileObj;
    }
    const std::optional<float> shadowY =
        tray->shadowTileObj ? std::optional<float>(tray->shadowTileObj->world_position().y)
                            : std::nullopt;
    const TileMove* move = block.get_component<TileMove>();
    // The block's height counts, not the finger's: a pointer at y = -3 with a lift of 1 is judged
    // at -2.
    const float carried = pointerWorld.y + (move != nullptr ? move->dragLift : 0.f);
    return tessera::GoesBackToTray(shadowY, carried, getBlockLinePos->world_position().y);
}

void TileReadyBox::OnDrop(eng::PointerEvent& eventData) {
    eng::Object* dropped = eventData.drag.get();
    // Tested here again because on_drop reaches this directly, without the check in the block's
    // own release.
    if (dropped == nullptr ||
        !GoesBack(*dropped, world().view().screen_to_world(eventData.position))) {
        return;
    }
    InputSelectedTile(*dropped);
}

void TileReadyBox::OnDropTouch(eng::Object* dropObjRect) {
    // Called at the end of a drag begun through the tray: the pointer was just released.
    if (dropObjRect == nullptr ||
        !GoesBack(*dropObjRect,
                  world().view().screen_to_world(world().events().primary_position()))) {
        return;
    }
    InputSelectedTile(*dropObjRect);
}

// Sends a block to the slot its `blockNum` names. A block with another tag, or with a number that
// has no slot, such as -1, stays where it is. Board cells are not released here; the callers see
// to that.
void TileReadyBox::InputSelectedTile(eng::Object& objRect) {
    if (objRect.tag() != "Block") {
        return;
    }
    BlockTray* tray = BlockTray::GetInstance();
    TileMove* move = objRect.get_component<TileMove>();
    if (tray == nullptr || move == nullptr || move->blockNum < 0 ||
        move->blockNum >= static_cast<int>(tray->blockStartPosSet.size()) ||
        !tray->blockStartPosSet[move->blockNum]) {
        return;
    }
    eng::Object& slot = *tray->blockStartPosSet[move->blockNum];
    // Both angles as quarter turns 0..270: the shape data lie at the block's own angle.
    const int slotAngle =
        tessera::NormalizeAngle(static_cast<int>(std::lround(slot.local_rotation())));
    // The steps are counted from the block's old angle, so this must come before TakeAngle. A
    // block at 90 going to a slot at 90 needs 0 steps and its shape data stay untouched.
    if (const int steps = tessera::StepsBetween(move->RotateNum(), slotAngle); steps != 0) {
        tray->TileDataReset(move->tileData, steps, objRect, *move);
    }
    move->TakeAngle(static_cast<float>(slotAngle));
    // Ends the tweens of a lift or a press, which would pull against the three started below.
    eng::kill_tweens(objRect);
    eng::tween_anchor_pos(objRect, slot.anchored_position(), 0.3f).set_ease(eng::Ease::OutSine);
    eng::tween_rotate(objRect, slot.local_rotation(), 0.3f).set_ease(eng::Ease::OutSine);
    eng::tween_scale(objRect, eng::Vec3{tray->blockStorageSize, tray->blockStorageSize, 1}, 0.3f)
        .set_ease(eng::Ease::OutSine);
    // Leaving the board layer makes IsGameOn() false, which on_end_drag checks right after the
    // drop.
    objRect.set_parent(&object(), true);
}
