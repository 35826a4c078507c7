#include "game/play/TileMove.h"

#include <cmath>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/SoundManager.h"
#include "game/play/GameManager.h"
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

void TileMove::TakeAngle(float degrees) {
    rotateNum = static_cast<float>(tessera::NormalizeAngle(static_cast<int>(std::lround(degrees))));
}

bool TileMove::IsGameOn() const {
    const GameManager* gm = GameManager::GetInstance();
    return gm != nullptr && gm->gameTileUIObj && object().parent() == gm->gameTileUIObj.get();
}

void TileMove::InitBlockInfo() {
    if (GameManager* gm = GameManager::GetInstance()) {
        gm->RemoveShadow();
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
        on_begin_drag(e);
        return;
    }
    if (IsGameOn()) {
        eng::kill_tweens(object());
        object().set_local_scale(1);
        eng::punch_scale(object(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1);
    }
}

void TileMove::on_pointer_click(eng::PointerEvent& e) {
    GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr || !IsGameOn() || isDragOn) {
        return;
    }
    const bool locked = myGroup && !myGroup->blocks_raycasts;  // placed by easy mode
    if (tessera::ClickSendsHome(e.mouse, e.button == eng::PointerButton::Secondary,
                                e.click_count)) {
        if (!locked) {
            SendHome();
        }
        return;
    }
    if (gm->useSpin && e.button == eng::PointerButton::Primary) {
        gm->SpinStart(object(), tileData, *this);
    }
}

void TileMove::SendHome() {
    GameManager* gm = GameManager::GetInstance();
    TileReadyBox* tray = gm != nullptr ? gm->tileReadyBox.get() : nullptr;
    if (tray == nullptr) {
        return;
    }
    gm->StartTileMoveFunc(curTilePosSet);
    if (gm->spinObj && gm->tileSpinObj && gm->tileSpinObj->tileMove.get() == this) {
        gm->spinObj->set_active(false);
    }
    tray->InputSelectedTile(object());
    InitBlockInfo();
}

void TileMove::on_begin_drag(eng::PointerEvent& e) {
    if (isDragOn) {
        return;
    }
    GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr) {
        return;
    }
    isDragOn = true;
    eng::Object& self = object();
    self.set_local_rotation(rotateNum);
    const bool fromTray = !IsGameOn();
    if (fromTray) {
        eng::kill_tweens(self);
        eng::tween_scale(self, 1.f, 0.3f).set_ease(eng::Ease::OutBack);
        self.set_parent(gm->gameTileUIObj.get(), true);
    }
    if (myGroup)
        myGroup->blocks_raycasts = false;
    itemBeingDragged = &self;
    self.set_as_last_sibling();
    startPosition = self.world_position();
    const eng::Vec2 touch = TouchWorld(e);
    if (fromTray) {
        dragLift = tessera::TrayLift(e.mouse);
        const eng::Vec2 add = startPosition - touch + eng::Vec2{0, dragLift};
        addPosition = {add, 0};
        self.set_world_position(touch + add);
    } else {
        dragLift = 0;
        addPosition = {startPosition - touch, 0};
        RestartEffect(gm->getBlockEftObj.get(), touch);
    }
    gm->StartTileMoveFunc(curTilePosSet, BoardPosition());
    gm->MoveTileFunc(tileData, BoardPosition(), this);
}

void TileMove::on_drag(eng::PointerEvent& e) {
    if (!isDragOn) {
        return;
    }
    GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr) {
        return;
    }
    nextPosition = TouchWorld(e) + addPosition.xy();
    object().set_world_position(nextPosition);
    gm->MoveTileFunc(tileData, BoardPosition(), this);
}

void TileMove::on_end_drag(eng::PointerEvent& e) {
    GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr || !isDragOn) {
        isDragOn = false;
        return;
    }
    isDragOn = false;
    TileReadyBox* tray = gm->tileReadyBox.get();
    eng::Object& self = object();
    if (IsGameOn() && tray != nullptr && tray->GoesBack(self, TouchWorld(e))) {
        if (e.drag) {
            tray->OnDrop(e);
        } else {
            tray->OnDropTouch(&self);
        }
    }
    if (!IsGameOn()) {
        InitBlockInfo();
        return;
    }
    if (myGroup)
        myGroup->blocks_raycasts = true;
    self.set_sibling_index(static_cast<int>(gm->gameTileUIObj->child_count()) - 4);
    self.set_local_scale(1);
    self.set_anchored_position(gm->TileMoveEnd(tileData, *this));
    itemBeingDragged.reset();
    if (gm->useSpin) {
        gm->SpinStart(self, tileData, *this);
    }
    RestartEffect(gm->setBlockEftObj.get(), self.world_position());
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playEFT(sound->game_TouchBlock);
    }
    myEventData.reset();
}

void TileMove::update() {
    if (isDragOn && world().events().primary_up_this_frame()) {
        // A drag started through the tray: its end is not reported to the block.
        eng::PointerEvent e = myEventData.value_or(eng::PointerEvent{});
        e.position = world().events().primary_position();
        on_end_drag(e);
    }
}
