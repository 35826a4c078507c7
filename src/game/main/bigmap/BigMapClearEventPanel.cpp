/*
 * Stages a big map's story event full screen after a clear, or replays it out of the small preview
 * beside the replay popup. Either way one routine, held in running, resets backdrop and panel,
 * takes the back key, starts the event with the wanted mapKey and raises clearEventEnd. Until that
 * flag is up, taps and the back key do nothing; after it they close the panel or, for a replay,
 * put it back as the preview.
 */
#include "game/main/bigmap/BigMapClearEventPanel.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/main/bigmap/BigMapClearEvent.h"
#include "game/main/bigmap/BigMapStageSetting.h"
#include "game/main/bigmap/ReplayPopup.h"

void BigMapClearEventPanel::on_enable() {
    clearEventEnd = false;
    if (myImg) {
        myImg->color = eng::Color{0, 0, 0, 1};
    }
}

void BigMapClearEventPanel::update() {
    if (clearEventEnd && world().events().primary_down_this_frame()) {
        // isReplayPanel is set when a replay starts and cleared on its exit, so at other times a
        // tap closes the panel.
        if (isReplayPanel) {
            ExitReplayEventPopup();
        } else {
            CloseClearEventPopup();
        }
    }
}

void BigMapClearEventPanel::AllObjectSetActiveFalse() {
    if (notCompletedObj) {
        notCompletedObj->set_active(false);
    }
    for (const auto& e : bigMapClearEventSet) {
        if (e) {
            e->object().set_active(false);
        }
    }
}

void BigMapClearEventPanel::BackdropTouches(bool on) {
    if (myImg) {
        myImg->raycast_target = on;
    }
}

void BigMapClearEventPanel::StartClearAnimation() {
    // The old routine has to stop, or its later steps would start the event again and raise
    // clearEventEnd too early.
    if (running) {
        stop_routine(running);
    }
    running = start_routine(ClearAnimation());
}

eng::Routine BigMapClearEventPanel::ClearAnimation() {
    // The backdrop stays invisible for the first 1.2 s but already catches touches, keeping them
    // off what lies beneath.
    BackdropTouches(true);
    clearEventEnd = false;
    if (myImg) {
        eng::kill_tweens(*myImg);
        myImg->color = eng::Color{0, 0, 0, 0};
    }
    eng::Object& panel = myRect ? *myRect : object();
    eng::kill_tweens(panel);
    panel.set_anchored_position({0, 0});
    panel.set_local_scale(1);
    AllObjectSetActiveFalse();
    if (DataBase* db = DataBase::GetInstance()) {
        // Taken before the waits, so that the back key does not reach the former handler; the new
        // one ignores it until clearEventEnd.
        db->pupUpDelegate = popupOnDelegate::Of("BigMapClearEventPanel.CloseClearEventPopup", this,
                                                &BigMapClearEventPanel::CloseClearEventPopup);
    }
    co_await eng::WaitSeconds{1.2f};
    if (myImg) {
        eng::tween_fade(*myImg, 1, 1.5f);
    }
    co_await eng::WaitFrames{3};
    // Longer than the 1.5 s fade, so the backdrop is fully black when the pieces start to fly.
    co_await eng::WaitSeconds{1.6f};
    if (const DataBase* db = DataBase::GetInstance()) {
        CurStageEventStart(db->stageChoice.mapKey);
    }
    // With three pieces the story phase begins about 5 s into the event, so the panel cannot be
    // closed before the text box comes up.
    co_await eng::WaitSeconds{6.5f};
    clearEventEnd = true;
}

// A key with no matching event starts nothing and leaves the plain backdrop, which can still be
// closed once clearEventEnd is up.
void BigMapClearEventPanel::CurStageEventStart(const std::string& mapKey) {
    for (const auto& e : bigMapClearEventSet) {
        if (e && e->mapKey == mapKey) {
            e->object().set_active(true);
            e->ImageAnimationStart();
        }
    }
}

void BigMapClearEventPanel::CloseClearEventPopup() {
    if (!clearEventEnd) {
        return;
    }
    // The back key passes on to the big-map panel, or to nothing when there is none.
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate = bigMapStageSetting
                                ? popupOnDelegate::Of("BigMapStageSetting.CloseBigMapPanel",
                                                      bigMapStageSetting.get(),
                                                      &BigMapStageSetting::CloseBigMapPanel)
                                : popupOnDelegate();
    }
    BackdropTouches(false);
    object().set_active(false);
}

void BigMapClearEventPanel::ReplayClearAnimationStart(const std::string& animationStage) {
    isReplayPanel = true;
    // Kept in a member because the routine reads it after its waits, and the exit needs it again
    // for the preview.
    curReplayStage = animationStage;
    if (running) {
        stop_routine(running);
    }
    running = start_routine(ReplayRoutine());
}

eng::Routine BigMapClearEventPanel::ReplayRoutine() {
    BackdropTouches(true);
    if (replayPopup && replayPopup->touchArea) {
        eng::kill_tweens(*replayPopup->touchArea);
        // Scaled to nothing, the touch area cannot take a tap during the replay;
        // ExitReplayEventPopup scales it back.
        replayPopup->touchArea->set_local_scale(0);
    }
    clearEventEnd = false;
    if (myImg) {
        eng::kill_tweens(*myImg);
        myImg->color = eng::Color{0, 0, 0, 0};
    }
    eng::Object& panel = myRect ? *myRect : object();
    eng::kill_tweens(panel);
    // The panel moves and grows from the preview's place over the same 0.5 s in which the backdrop
    // fades in.
    eng::tween_anchor_pos(panel, {0, 0}, 0.5f);
    eng::tween_scale(panel, eng::Vec3{1, 1, 1}, 0.5f);
    AllObjectSetActiveFalse();
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate = popupOnDelegate::Of("BigMapClearEventPanel.ExitReplayEventPopup", this,
                                                &BigMapClearEventPanel::ExitReplayEventPopup);
    }
    if (myImg) {
        eng::tween_fade(*myImg, 1, 0.5f);
    }
    co_await eng::WaitFrames{3};
    co_await eng::WaitSeconds{0.5f};
    CurStageEventStart(curReplayStage);
    // Raised as soon as the event starts, so unlike the first showing a replay can be left at any
    // moment.
    clearEventEnd = true;
}

void BigMapClearEventPanel::ExitReplayEventPopup() {
    if (!clearEventEnd) {
        return;
    }
    isReplayPanel = false;
    clearEventEnd = false;
    if (running) {
        stop_routine(running);
        running = {};
    }
    if (DataBase* db = DataBase::GetInstance(); db != nullptr && replayPopup) {
        db->pupUpDelegate = popupOnDelegate::Of("ReplayPopup.ClosePopup", replayPopup.get(),
                                                &ReplayPopup::ClosePopup);
    }
    // Must come before ClearReplayImageSet: it hides the events and shows notCompletedObj, which
    // the later call replaces with the preview.
    ReplayPopUpOn();
    BackdropTouches(false);
    if (replayPopup) {
        replayPopup->ShowReplayText(ClearReplayImageSet(curReplayStage));
        if (replayPopup->touchArea) {
            eng::kill_tweens(*replayPopup->touchArea);
            // The delay keeps the popup's touch area closed for 0.7 s after the tap that ended the
            // replay.
            eng::tween_scale(*replayPopup->touchArea, 1, 0.01f).set_delay(0.7f);
        }
    }
    if (myImg) {
        myImg->color = eng::Color{0, 0, 0, 0};
    }
}

// Puts the panel into its small preview state at once; killing the tweens stops a growth to full
// size that is still under way.
void BigMapClearEventPanel::ReplayPopUpOn() {
    AllObjectSetActiveFalse();
    clearEventEnd = false;
    eng::Object& panel = myRect ? *myRect : object();
    panel.set_anchored_position({0, kPreviewY});
    BackdropTouches(false);
    if (notCompletedObj) {
        notCompletedObj->set_active(true);
    }
    eng::kill_tweens(panel);
    panel.set_local_scale(kPreviewScale);
    if (myImg) {
        myImg->color = eng::Color{0, 0, 0, 0};
    }
}

// Shows the preview of one event, lets another active one fade out, and returns the story text for
// the popup. A key with no event gives an empty string.
std::string BigMapClearEventPanel::ClearReplayImageSet(const std::string& mapKey) {
    if (notCompletedObj) {
        notCompletedObj->set_active(false);
    }
    std::string text;
    for (const auto& e : bigMapClearEventSet) {
        if (!e) {
            continue;
        }
        if (e->mapKey != mapKey) {
            if (e->object().active_self()) {
                e->HideReplayClearImg();
            }
            continue;
        }
        e->object().set_active(true);
        e->ShowReplayClearImg();
        // Read after ShowReplayClearImg, which has just chosen the text by language.
        text = e->myDiscStr;
    }
    return text;
}

// Cuts the events off at once, without the fade that ClearReplayImageSet gives them.
void BigMapClearEventPanel::NotClearReplayImageSet() {
    AllObjectSetActiveFalse();
    if (notCompletedObj) {
        notCompletedObj->set_active(true);
    }
}

// Takes the first active entry, so while one preview fades out and another comes in, the result
// depends on their order in the set.
BigMapClearEvent* BigMapClearEventPanel::ShownEvent() const {
    for (const auto& e : bigMapClearEventSet) {
        if (e && e->object().active_self()) {
            return e.get();
        }
    }
    return nullptr;
}

void BigMapClearEventPanel::remap_refs(const eng::CloneMap& map) {
    for (auto& e : bigMapClearEventSet)
        map.remap(e);
    map.remap(notCompletedObj);
    map.remap(myImg);
    map.remap(myRect);
    map.remap(bigMapStageSetting);
    map.remap(replayPopup);
}
