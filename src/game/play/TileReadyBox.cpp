#include "game/play/TileReadyBox.h"

#include <cmath>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/play/GameManager.h"
#include "game/play/TileMove.h"
#include "logic/Shape.h"
#include "logic/TrayRules.h"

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

bool TileReadyBox::GoesBack(const eng::Object& block, eng::Vec2 pointerWorld) const {
    const GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr || !getBlockLinePos) {
        return gm != nullptr && !gm->shadowTileObj;
    }
    const std::optional<float> shadowY =
        gm->shadowTileObj ? std::optional<float>(gm->shadowTileObj->world_position().y)
                          : std::nullopt;
    const TileMove* move = block.get_component<TileMove>();
    const float carried = pointerWorld.y + (move != nullptr ? move->dragLift : 0.f);
    return tessera::GoesBackToTray(shadowY, carried, getBlockLinePos->world_position().y);
}

void TileReadyBox::OnDrop(eng::PointerEvent& eventData) {
    eng::Object* dropped = eventData.drag.get();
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
    // Both angles as quarter turns 0..270: the shape data lie at the block's own angle.
    const int slotAngle =
        tessera::NormalizeAngle(static_cast<int>(std::lround(slot.local_rotation())));
    if (const int steps = tessera::StepsBetween(move->RotateNum(), slotAngle); steps != 0) {
        gm->TileDataReset(move->tileData, steps, objRect, *move);
    }
    move->TakeAngle(static_cast<float>(slotAngle));
    eng::kill_tweens(objRect);
    eng::tween_anchor_pos(objRect, slot.anchored_position(), 0.3f).set_ease(eng::Ease::OutSine);
    eng::tween_rotate(objRect, slot.local_rotation(), 0.3f).set_ease(eng::Ease::OutSine);
    eng::tween_scale(objRect, eng::Vec3{gm->blockStorageSize, gm->blockStorageSize, 1}, 0.3f)
        .set_ease(eng::Ease::OutSine);
    objRect.set_parent(&object(), true);
}
