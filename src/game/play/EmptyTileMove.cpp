#include "game/play/EmptyTileMove.h"

#include "engine/World.h"
#include "game/play/GameManager.h"

void EmptyTileMove::on_begin_drag(eng::PointerEvent& e) {
    GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr) {
        return;
    }
    eng::Object& self = object();
    itemBeingDragged = &self;
    self.set_as_last_sibling();
    addPosition = {self.world_position() - world().view().screen_to_world(e.position), 0};
    gm->StartEmptyTileMoveFunc(curTilePosSet);
    gm->MoveTileFunc(tileData, self.anchored_position(), nullptr);
}

void EmptyTileMove::on_drag(eng::PointerEvent& e) {
    GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr) {
        return;
    }
    nextPosition = world().view().screen_to_world(e.position) + addPosition.xy();
    object().set_world_position(nextPosition);
    gm->MoveTileFunc(tileData, object().anchored_position(), nullptr);
}

void EmptyTileMove::on_end_drag(eng::PointerEvent&) {
    GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr) {
        return;
    }
    eng::Object& self = object();
    self.set_as_first_sibling();
    if (self.anchored_position().y > 450) {
        // Dragged high enough: the empty cell is deleted and its cell stays in play.
        gm->RemoveEmptyTile(self);
        gm->RemoveShadow();
        gm->GameClearCheck();
        self.destroy();
        return;
    }
    self.set_anchored_position(gm->EmptyTileMoveEnd(tileData, *this));
    itemBeingDragged.reset();
}
