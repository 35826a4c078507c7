/*
 * Passes presses on the box to a nearby block and sends blocks dropped on it back to their start
 * slots. A press asks GameManager for the block at that point and keeps it in _tileMove; the drag
 * handlers forward to that same block, so they do nothing unless a press found one. Both drop
 * entries end in InputSelectedTile, unless the landing shadow is above the line, in which case the
 * block is left alone.
 */
#include "blocks/TileReadyBox.h"

#include "blocks/TileMove.h"
#include "board/GameManager.h"
#include "engine/Tweens.h"
#include "engine/World.h"

void TileReadyBox::on_pointer_down(eng::PointerEvent& e) {
    GameManager* gm = GameManager::GetInstance();
    _tileMove =
        gm != nullptr ? gm->GetClosedTileInfo(world().view().screen_to_world(e.position)) : nullptr;
    if (TileMove* move = _tileMove.get()) {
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

// False when there is no shadow, so a block that never fitted the board goes back to its slot.
bool TileReadyBox::ShadowAboveLine() const {
    const GameManager* gm = GameManager::GetInstance();
    return gm != nullptr && gm->shadowTileObj && getBlockLinePos &&
           gm->shadowTileObj->world_position().y > getBlockLinePos->world_position().y;
}

void TileReadyBox::OnDrop(eng::PointerEvent& eventData) {
    eng::Object* dropped = eventData.drag.get();
    if (dropped == nullptr || ShadowAboveLine()) {
        return;
    }
    InputSelectedTile(*dropped);
}

void TileReadyBox::OnDropTouch(eng::Object* dropObjRect) {
    if (dropObjRect == nullptr || ShadowAboveLine()) {
        return;
    }
    InputSelectedTile(*dropObjRect);
}

void TileReadyBox::InputSelectedTile(eng::Object& objRect) {
    if (objRect.tag() != "Block") {
        return;
    }
    GameManager* gm = GameManager::GetInstance();
    TileMove* move = objRect.get_component<TileMove>();
    if (gm == nullptr || move == nullptr || move->blockNum < 0 ||
        move->blockNum >= static_cast<int>(gm->blockStartPosSet.size()) ||
        !gm->blockStartPosSet[move->blockNum]) {
        return;
    }
    eng::Object& slot = *gm->blockStartPosSet[move->blockNum];
    const int d =
        static_cast<int>(objRect.local_rotation()) - static_cast<int>(slot.local_rotation());
    // Quarter turns that bring the shape data to the slot's rotation, with both signs of a
    // difference folded together. A block at 0 and a slot at 90 give d = -90, so 3 steps; 0 and
    // 270 give -270, so 1 step.
    const int steps = (d == 90 || d == -270)    ? 1
                      : (d == 180 || d == -180) ? 2
                      : (d == 270 || d == -90)  ? 3
                                                : 0;
    if (steps != 0) {
        gm->TileDataReset(move->tileData, steps, objRect, *move);
    }
    move->rotateNum = slot.local_rotation();
    // Tweens still running on the block would pull against the three started below.
    eng::kill_tweens(objRect);
    eng::tween_anchor_pos(objRect, slot.anchored_position(), 0.3f).set_ease(eng::Ease::OutSine);
    eng::tween_rotate(objRect, slot.local_rotation(), 0.3f).set_ease(eng::Ease::OutSine);
    eng::tween_scale(objRect, eng::Vec3{gm->blockStorageSize, gm->blockStorageSize, 1}, 0.3f)
        .set_ease(eng::Ease::OutSine);
    objRect.set_parent(&object(), true);
}
