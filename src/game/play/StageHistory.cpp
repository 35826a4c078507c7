/*
 * Keeps the places of the tray's pieces in a move history and puts an earlier or later set back on
 * request. Undo and redo answer false, leaving the history where it stands, when there is no tray,
 * no step that way or a piece in the air. Each update matches the button to whether a step back
 * exists.
 */
#include "game/play/StageHistory.h"

#include "engine/World.h"
#include "game/play/BlockTray.h"

void StageHistory::Begin() {
    if (const BlockTray* tray = blockTray.get()) {
        moves_.Begin(tray->Places());
    }
}

void StageHistory::Record() {
    if (const BlockTray* tray = blockTray.get()) {
        moves_.Record(tray->Places());
    }
}

void StageHistory::Forget() {
    moves_.Forget();
}

bool StageHistory::Undo() {
    BlockTray* tray = blockTray.get();
    if (tray == nullptr || !moves_.CanUndo() || tray->AnyPieceLifted()) {
        return false;
    }
    tray->ApplyPlaces(*moves_.Undo());
    return true;
}

bool StageHistory::Redo() {
    BlockTray* tray = blockTray.get();
    if (tray == nullptr || !moves_.CanRedo() || tray->AnyPieceLifted()) {
        return false;
    }
    tray->ApplyPlaces(*moves_.Redo());
    return true;
}

void StageHistory::update() {
    if (eng::Object* button = undoButton.get(); button != nullptr) {
        if (const bool show = moves_.CanUndo(); button->active_self() != show) {
            button->set_active(show);
        }
    }
}
