// A block's touch handlers: lifting it from the tray or the board, dragging it over the board
// with its landing shadow, landing it, and sending it home.
#include "game/play/TileMove.h"

#include <cmath>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/SoundManager.h"
#include "game/play/BlockTray.h"
#include "game/play/TileReadyBox.h"
#include "game/play/TileSpinObj.h"
#include "logic/Shape.h"
#include "logic/TrayRules.h"

namespace {

// Restarts an effect object by switching it off and on, at a world position.
void RestartEffect(eng::Object* effect, eng::Vec2 at) {
    if (effect == nullptr) {
        return;
    }
    effect->set_active(false);
    effect->set_world_position(at);
    effect->set_active(true);
}

}  // namespace

void TileMove::awake() {
    rotateNum = 0;
    isDragOn = false;
    curTilePosSet = std::vector<tessera::Cell>{};
    myRect = &object();
    myGroup = object().get_component<eng::CanvasGroup>();
}

// Rounding comes before the cast, which would cut 89.9999 down to 89. Normalising then brings
// other spellings of an angle into range, so -90 is kept as 270.
void TileMove::TakeAngle(float degrees) {
    rotateNum = static_cast<float>(tessera::NormalizeAngle(static_cast<int>(std::lround(degrees))));
}

// The parent decides this, not a landing: a block counts as on the board from the moment Lift()
// moves it there, even while it is still in the air.
bool TileMove::IsGameOn() const {
    const BlockTray* tray = BlockTray::GetInstance();
    return tray != nullptr && tray->gameTileUIObj && object().parent() == tray->gameTileUIObj.get();
}

// Makes the block one that covers no cells and takes touches again. The tray must have let go of
// the cells before this, because the list that names them is dropped here.
void TileMove::InitBlockInfo() {
    if (BlockTray* tray = BlockTray::GetInstance()) {
        tray->RemoveShadow();
    }
    curTilePosSet.reset();
    if (myGroup)
        myGroup->blocks_raycasts = true;
    object().set_as_last_sibling();
}

eng::Vec2 TileMove::TouchWorld(const eng::PointerEvent& e) const {
    return world().view().screen_to_world(e.position);
}

eng::Vec2 TileMove::BoardPosition() const {
    return object().anchored_position();
}

void TileMove::on_pointer_down(eng::PointerEvent& e) {
    if (!IsGameOn() && !isDragOn) {
        // A touch lifts a waiting block before the finger moves.
        myEventData = e;
        // The event saved above lets update() finish this drag. If the event system reports its
        // own drag start later, Lift() sees `isDragOn` and ignores it.
        on_begin_drag(e);
        return;
    }
    if (IsGameOn()) {
        // A running effect is ended and the scale set back to 1 first, otherwise quick repeated
        // presses would each start from a half-finished punch and the block could stay the wrong
        // size.
        eng::kill_tweens(object());
        object().set_local_scale(1);
        eng::punch_scale(object(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1);
    }
}

void TileMove::on_pointer_click(eng::PointerEvent& e) {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr || !IsGameOn() || isDragOn) {
        return;
    }
    // A drag has been ruled out above, so raycasts that are off can only mean a locked block here.
    const bool locked = myGroup && !myGroup->blocks_raycasts;  // placed by easy mode
    if (tessera::ClickSendsHome(e.mouse, e.button == eng::PointerButton::Secondary,
                                e.click_count)) {
        if (!locked) {
            SendHome();
        }
        return;
    }
    if (tray->useSpin && e.button == eng::PointerButton::Primary) {
        tray->SpinStart(object(), tileData, *this);
    }
}

void TileMove::SendHome() {
    BlockTray* tray = BlockTray::GetInstance();
    TileReadyBox* readyBox = tray != nullptr ? tray->tileReadyBox.get() : nullptr;
    if (readyBox == nullptr) {
        return;
    }
    // The cells are released while `curTilePosSet` still names them; InitBlockInfo() below drops
    // the list.
    tray->StartTileMoveFunc(curTilePosSet);
    // The ring is hidden only if it is turning this block; a ring around another block stays.
    if (tray->spinObj && tray->tileSpinObj && tray->tileSpinObj->tileMove.get() == this) {
        tray->spinObj->set_active(false);
    }
    readyBox->InputSelectedTile(object());
    InitBlockInfo();
    tray->RecordMove();
}

void TileMove::on_begin_drag(eng::PointerEvent& e) {
    Lift(TouchWorld(e), e.mouse);
}

void TileMove::KeyLift() {
    Lift(std::nullopt, false);
}

// The one start for pointer and key drags. Without a touch there is no offset and no lift height,
// and the block stays where it is until KeyCarry moves it.
void TileMove::Lift(std::optional<eng::Vec2> touch, bool mouse) {
    if (isDragOn) {
        return;
    }
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr) {
        return;
    }
    isDragOn = true;
    eng::Object& self = object();
    self.set_local_rotation(rotateNum);
    // Read before the block gets its new parent, after which IsGameOn() would be true for both
    // cases.
    const bool fromTray = !IsGameOn();
    if (fromTray) {
        eng::kill_tweens(self);
        eng::tween_scale(self, 1.f, 0.3f).set_ease(eng::Ease::OutBack);
        self.set_parent(tray->gameTileUIObj.get(), true);
    }
    if (myGroup)
        myGroup->blocks_raycasts = false;
    itemBeingDragged = &self;
    self.set_as_last_sibling();
    startPosition = self.world_position();
    dragLift = 0;
    addPosition = {};
    if (touch && fromTray) {
        dragLift = tessera::TrayLift(mouse);
        // The offset keeps the grabbed point under the pointer and adds the lift. A block at (2,
        // 1) touched at (1.5, 0.5) with a lift of 1 gets (0.5, 1.5) and moves to (2, 2), just one
        // unit up. on_drag adds the same offset to each new pointer position.
        const eng::Vec2 add = startPosition - *touch + eng::Vec2{0, dragLift};
        addPosition = {add, 0};
        self.set_world_position(*touch + add);
    } else if (touch) {
        addPosition = {startPosition - *touch, 0};
        RestartEffect(tray->getBlockEftObj.get(), *touch);
    }
    // The block lets go of its own cells before a landing is looked for, so they do not stand in
    // the way of landing partly where it lay.
    tray->StartTileMoveFunc(curTilePosSet, BoardPosition());
    tray->MoveTileFunc(tileData, BoardPosition(), this);
}

void TileMove::KeyCarry(eng::Vec2 boardPosition) {
    BlockTray* tray = BlockTray::GetInstance();
    if (!isDragOn || tray == nullptr) {
        return;
    }
    object().set_anchored_position(boardPosition);
    tray->MoveTileFunc(tileData, BoardPosition(), this);
}

// Lands through the pointer's release code with an event placed at the block itself. A key lift
// leaves `dragLift` at 0, so the first test against the tray line uses the block's own height.
void TileMove::KeyDrop() {
    eng::PointerEvent e;
    e.position = world().view().world_to_screen(object().world_position());
    on_end_drag(e);
}

void TileMove::KeyHome() {
    if (!isDragOn) {
        if (IsGameOn()) {
            SendHome();
        }
        return;
    }
    // Lifted: its cells were let go already.
    BlockTray* tray = BlockTray::GetInstance();
    TileReadyBox* readyBox = tray != nullptr ? tray->tileReadyBox.get() : nullptr;
    // Cleared before anything else, so that update() does not take a later pointer release for the
    // end of this drag.
    isDragOn = false;
    itemBeingDragged.reset();
    if (readyBox != nullptr) {
        readyBox->InputSelectedTile(object());
    }
    InitBlockInfo();
    if (tray != nullptr) {
        tray->RecordMove();
    }
}

void TileMove::on_drag(eng::PointerEvent& e) {
    if (!isDragOn) {
        return;
    }
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr) {
        return;
    }
    nextPosition = TouchWorld(e) + addPosition.xy();
    object().set_world_position(nextPosition);
    tray->MoveTileFunc(tileData, BoardPosition(), this);
}

void TileMove::on_end_drag(eng::PointerEvent& e) {
    BlockTray* tray = BlockTray::GetInstance();
    // A release may arrive both from the event system and from update(). The first one clears
    // `isDragOn`, and the second stops here instead of landing the block twice.
    if (tray == nullptr || !isDragOn) {
        isDragOn = false;
        return;
    }
    isDragOn = false;
    TileReadyBox* readyBox = tray->tileReadyBox.get();
    eng::Object& self = object();
    if (IsGameOn() && readyBox != nullptr && readyBox->GoesBack(self, TouchWorld(e))) {
        // A drag begun through the tray has an event without a drag object, so the block is handed
        // over directly.
        if (e.drag) {
            readyBox->OnDrop(e);
        } else {
            readyBox->OnDropTouch(&self);
        }
    }
    // A block the tray took back has changed its parent, so this also tells whether the drop above
    // was accepted.
    if (!IsGameOn()) {
        InitBlockInfo();
        tray->RecordMove();
        return;
    }
    if (myGroup)
        myGroup->blocks_raycasts = true;
    // With ten children the block gets index 6, which leaves three siblings after it.
    self.set_sibling_index(static_cast<int>(tray->gameTileUIObj->child_count()) - 4);
    self.set_local_scale(1);
    self.set_anchored_position(tray->TileMoveEnd(tileData, *this));
    itemBeingDragged.reset();
    if (tray->useSpin) {
        tray->SpinStart(self, tileData, *this);
    }
    RestartEffect(tray->setBlockEftObj.get(), self.world_position());
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playEFT(sound->game_TouchBlock);
    }
    myEventData.reset();
    // Recorded last, when the block has its final position and cells, so the history holds the
    // finished move.
    tray->RecordMove();
}

void TileMove::update() {
    if (isDragOn && world().events().primary_up_this_frame()) {
        // A drag started through the tray: its end is not reported to the block.
        eng::PointerEvent e = myEventData.value_or(eng::PointerEvent{});
        e.position = world().events().primary_position();
        on_end_drag(e);
    }
}
