// An empty cell's drag handlers: lifted off its cell, shown landing, put down or deleted.
#include "game/play/EmptyTileMove.h"

#include "engine/World.h"
#include "game/play/BlockTray.h"

void EmptyTileMove::on_begin_drag(eng::PointerEvent& e) {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr) {
        return;
    }
    eng::Object& self = object();
    itemBeingDragged = &self;
    self.set_as_last_sibling();
    // Keeps the gap between the cell and the pointer, so the cell does not jump to the pointer on
    // the first move. A cell at 100 grabbed at 90 keeps an offset of 10, which on_drag adds back
    // each time.
    addPosition = {self.world_position() - world().view().screen_to_world(e.position), 0};
    lifted = true;
    tray->StartEmptyTileMoveFunc(curTilePosSet);
    tray->MoveTileFunc(tileData, self.anchored_position(), nullptr);
}

void EmptyTileMove::on_drag(eng::PointerEvent& e) {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr) {
        return;
    }
    nextPosition = world().view().screen_to_world(e.position) + addPosition.xy();
    object().set_world_position(nextPosition);
    tray->MoveTileFunc(tileData, object().anchored_position(), nullptr);
}

// Puts the cell down, or deletes it when its anchored height is above 450; at exactly 450 it is
// still put down. Either way the move is recorded last, when the board has its final state.
void EmptyTileMove::on_end_drag(eng::PointerEvent&) {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr) {
        return;
    }
    eng::Object& self = object();
    self.set_as_first_sibling();
    lifted = false;
    if (self.anchored_position().y > 450) {
        // Dragged high enough: the empty cell is deleted and its cell stays in play.
        tray->RemoveEmptyTile(self);
        tray->RemoveShadow();
        tray->GameClearCheck();
        self.destroy();
        tray->RecordMove();
        return;
    }
    // The tray decides where the cell comes to rest, not the point where it was released.
    self.set_anchored_position(tray->EmptyTileMoveEnd(tileData, *this));
    itemBeingDragged.reset();
    tray->RecordMove();
}

// Does the work of on_begin_drag without a pointer, so the offset is zero. A cell that is already
// lifted is left alone.
void EmptyTileMove::KeyLift() {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr || lifted) {
        return;
    }
    eng::Object& self = object();
    itemBeingDragged = &self;
    self.set_as_last_sibling();
    addPosition = {};
    lifted = true;
    tray->StartEmptyTileMoveFunc(curTilePosSet);
    tray->MoveTileFunc(tileData, self.anchored_position(), nullptr);
}

void EmptyTileMove::KeyCarry(eng::Vec2 boardPosition) {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr || !lifted) {
        return;
    }
    // The position is already in board coordinates, so it needs no conversion from the screen.
    object().set_anchored_position(boardPosition);
    tray->MoveTileFunc(tileData, boardPosition, nullptr);
}

void EmptyTileMove::KeyDrop() {
    if (!lifted) {
        return;
    }
    // on_end_drag ignores its event, so an empty one will do. The height rule applies here too: a
    // cell carried above 450 is deleted.
    eng::PointerEvent e;
    on_end_drag(e);
}

void EmptyTileMove::KeyDelete() {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr) {
        return;
    }
    if (!lifted) {
        // A cell deleted without being lifted first still needs the tray's start-of-move step,
        // which a lifted one has already had.
        tray->StartEmptyTileMoveFunc(curTilePosSet);
    }
    lifted = false;
    itemBeingDragged.reset();
    eng::Object& self = object();
    tray->RemoveEmptyTile(self);
    tray->RemoveShadow();
    tray->GameClearCheck();
    self.destroy();
    tray->RecordMove();
}
