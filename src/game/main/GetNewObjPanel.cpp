/*
 * Plays the reward as one timed routine. Enabling the panel resets what the last run left behind,
 * takes the back-key slot and starts GetNewItemAnimation, which moves step from "box" to "done".
 * MainManager supplies curChapter and newObjNum, and those pick the sprite, the carousel page and
 * the planet the object flies to. At the end the routine frees the slot, brings back the stage
 * list or shows the rating prompt, and turns the panel off.
 */
#include "game/main/GetNewObjPanel.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/SpriteData.h"
#include "game/main/HorizontalScrollSnap.h"
#include "game/main/MainManager.h"
#include "game/main/PlanetScaleSetting.h"
#include "game/main/StageSelectManager.h"
#include "logic/PrefKeys.h"

void GetNewObjPanel::remap_refs(const eng::CloneMap& map) {
    map.remap(mainManager);
    map.remap(myRect);
    map.remap(myImg);
    map.remap(giftBoxRect);
    map.remap(giftBoxImg);
    map.remap(getNewItemSetRect);
    map.remap(whiteLightImg);
    map.remap(yellowLightRect);
    map.remap(newObjImg);
    map.remap(newObjRect);
    map.remap(getNewItemParticle);
    map.remap(ratePopupObj);
}

void GetNewObjPanel::on_enable() {
    // The light tweens loop without end, so those of an earlier run must be stopped here or they
    // would work against the values set below.
    for (eng::Object* o :
         {giftBoxRect.get(), getNewItemSetRect.get(), yellowLightRect.get(), newObjRect.get()}) {
        if (o)
            eng::kill_tweens(*o);
    }
    for (eng::Graphic* g :
         {static_cast<eng::Graphic*>(myImg.get()), static_cast<eng::Graphic*>(giftBoxImg.get()),
          static_cast<eng::Graphic*>(whiteLightImg.get())}) {
        if (g)
            eng::kill_tweens(*g);
    }
    // Transparent black: the routine fades only the alpha, up to 0.3, to darken the screen behind
    // the box.
    if (myImg)
        myImg->color = eng::Color{0, 0, 0, 0};
    if (giftBoxRect)
        giftBoxRect->set_local_scale(0.f);
    if (giftBoxImg) {
        // White also restores the alpha, which the opening of the box fades to 0.
        giftBoxImg->color = eng::Color::white();
        if (!giftBoxAnimationSprSet.empty())
            giftBoxImg->sprite = giftBoxAnimationSprSet.front();
    }
    if (getNewItemSetRect)
        getNewItemSetRect->set_local_scale(0.f);
    if (whiteLightImg)
        whiteLightImg->color = eng::Color::white();
    if (yellowLightRect)
        yellowLightRect->set_local_rotation(0);
    if (newObjRect) {
        newObjRect->set_anchored_position({0, 240});
        newObjRect->set_local_scale(0.f);
    }
    if (DataBase* db = DataBase::GetInstance()) {
        // ClosePopup does nothing, but a filled slot makes MainManager::update call it and return
        // before it reaches the exit prompt.
        db->pupUpDelegate =
            popupOnDelegate::Of("GetNewObjPanel.ClosePopup", this, &GetNewObjPanel::ClosePopup);
    }
    step = "box";
    start_routine(GetNewItemAnimation());
}

eng::Routine GetNewObjPanel::GetNewItemAnimation() {
    // MainManager::CheckGetNewObject activates the panel first and sets curChapter and newObjNum
    // after that. This frame gives it time to do so; reading them earlier could show the previous
    // reward.
    co_await eng::WaitFrames{1};
    SoundManager* sound = SoundManager::GetInstance();
    if (myImg)
        eng::tween_fade(*myImg, 0.3f, 0.5f);
    if (giftBoxRect)
        eng::tween_scale(*giftBoxRect, 1, 0.5f).set_ease(eng::Ease::OutBack);
    const SpriteData* sprites = SpriteData::GetInstance();
    if (newObjImg && sprites != nullptr && curChapter >= 0 &&
        curChapter < static_cast<int>(sprites->planetObjSpriteDataSet.size())) {
        const auto& set = sprites->planetObjSpriteDataSet[curChapter].planetObjSpriteSet;
        if (newObjNum >= 0 && newObjNum < static_cast<int>(set.size())) {
            newObjImg->sprite = set[newObjNum];
            newObjImg->set_native_size();
        } else {
            // A count that went down after a restore: the box opens on an empty light.
            newObjImg->sprite = nullptr;
            newObjImg->color = eng::Color::clear();
        }
    }
    // The rewarded planet comes to the front, so that the new object flies to it in sight.
    if (auto* carousel = world().find_first<HorizontalScrollSnap>();
        carousel != nullptr && carousel->CurrentPage() != curChapter) {
        carousel->GoToScreen(curChapter);
        carousel->_currentScreen = curChapter;
        carousel->HideBtn(curChapter);
    }
    co_await eng::WaitSeconds{0.5f};

    // The list may be open already: on a return from a stage, MainManager::StartRoutine opens it
    // before it counts the cleared stages and starts the reward.
    if (mainManager && mainManager->stageSelectPanel) {
        if (auto* list = mainManager->stageSelectPanel->get_component<StageSelectManager>();
            list != nullptr && mainManager->stageSelectPanel->active_self()) {
            list->StageMenuOff();
            // The reward holds the slot until its end.
            if (DataBase* db = DataBase::GetInstance()) {
                db->pupUpDelegate = popupOnDelegate::Of("GetNewObjPanel.ClosePopup", this,
                                                        &GetNewObjPanel::ClosePopup);
            }
        }
    }
    if (giftBoxRect) {
        eng::punch_rotation(*giftBoxRect, 10, 5, 10, 0.5f).set_ease(eng::Ease::Linear);
    }
    // Shows every frame but the last, which is kept for the opening. Five frames give four steps
    // of 0.2 s, 0.8 s in all. Writing i + 1 < size also keeps an empty set from wrapping around,
    // as size() - 1 would.
    for (std::size_t i = 0; i + 1 < giftBoxAnimationSprSet.size(); ++i) {
        if (giftBoxImg)
            giftBoxImg->sprite = giftBoxAnimationSprSet[i];
        co_await eng::WaitSeconds{0.2f};
    }
    co_await eng::WaitSeconds{0.7f};

    step = "open";
    if (giftBoxRect) {
        // A shake or scale tween still running would overwrite the rotation and scale set next.
        eng::kill_tweens(*giftBoxRect);
        giftBoxRect->set_local_rotation(0);
        giftBoxRect->set_local_scale(eng::Vec3{0.3f, 0.3f, 1});
        eng::tween_scale(*giftBoxRect, 1.5f, 1);
    }
    if (giftBoxImg) {
        if (!giftBoxAnimationSprSet.empty())
            giftBoxImg->sprite = giftBoxAnimationSprSet.back();
        eng::tween_fade(*giftBoxImg, 0, 1);
    }
    if (getNewItemParticle && giftBoxRect) {
        // The burst belongs to another object, so it is moved onto the box before it emits.
        getNewItemParticle->object().set_world_position(giftBoxRect->world_position());
        getNewItemParticle->emit();
    }
    if (getNewItemSetRect)
        eng::tween_scale(*getNewItemSetRect, 1, 0.5f).set_ease(eng::Ease::OutBack);
    // Minus one loops without end; nothing in this routine stops the two light tweens, on_enable
    // does so at the next reward.
    if (whiteLightImg)
        eng::tween_fade(*whiteLightImg, 0.7f, 0.3f).set_loops(-1, eng::LoopType::Yoyo);
    if (yellowLightRect) {
        eng::tween_rotate(*yellowLightRect, -360, 3, eng::RotateMode::Full)
            .set_ease(eng::Ease::Linear)
            .set_loops(-1, eng::LoopType::Restart);
    }
    if (newObjRect)
        eng::tween_scale(*newObjRect, 1, 0.5f).set_ease(eng::Ease::OutBack);
    if (sound != nullptr)
        sound->playEFT(sound->main_GetNewObjEftSound);
    co_await eng::WaitSeconds{1.5f};

    step = "fly";
    if (getNewItemSetRect)
        eng::tween_scale(*getNewItemSetRect, 0, 0.2f);
    if (myImg)
        eng::tween_fade(*myImg, 0, 0.2f);
    // Stays null when there is no planet for the chapter. The object then shrinks where it is, and
    // the pop step is left out.
    PlanetScaleSetting* planet = nullptr;
    if (mainManager && curChapter >= 0 &&
        curChapter < static_cast<int>(mainManager->planetObjSetting.size())) {
        planet = mainManager->planetObjSetting[curChapter].get();
    }
    if (newObjRect) {
        // The target is the first object of the rewarded group, and each index is checked because
        // the group number comes from counts and not from the planet's own list.
        if (planet != nullptr && newObjNum >= 0 &&
            newObjNum < static_cast<int>(planet->myPlanetObjectSet.size()) &&
            !planet->myPlanetObjectSet[newObjNum].objectSet.empty() &&
            planet->myPlanetObjectSet[newObjNum].objectSet.front()) {
            const eng::Vec2 to =
                planet->myPlanetObjectSet[newObjNum].objectSet.front()->world_position();
            eng::tween_move(*newObjRect, to, 1).set_ease(eng::Ease::OutBack, 10);
        }
        // Shrinking takes 0.7 s and the flight 1 s, so the object has vanished before the move
        // ends.
        eng::tween_scale(*newObjRect, 0, 0.7f);
    }
    co_await eng::WaitSeconds{1};

    step = "pop";
    // Runs after the full second of flight, so the group appears on the planet once the object has
    // arrived.
    if (planet != nullptr) {
        planet->NewObjectGetEvent(newObjNum);
    }
    co_await eng::WaitSeconds{1};

    step = "done";
    if (DataBase* db = DataBase::GetInstance()) {
        // Freed before the list or the prompt is shown; clearing it afterwards would wipe an
        // action that either of them had put there.
        db->pupUpDelegate = {};
    }
    // Without a rating prompt in the scene the list comes back, and the prompt's first time is
    // kept for when it exists.
    if (world().prefs().has(PrefKey::RatePopupOn) || !ratePopupObj) {
        // The list comes back on its stored page: the one just played.
        if (mainManager) {
            mainManager->StageSelectPanelOnBtn();
        }
    } else {
        // Stored and saved before the prompt shows, so it comes up once even if the game is closed
        // while it is open.
        world().prefs().set(PrefKey::RatePopupOn, 1);
        world().prefs().save();
        ratePopupObj->set_active(true);
    }
    // Comes last because this routine belongs to the object being turned off.
    object().set_active(false);
}
