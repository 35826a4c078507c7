/*
 * Selects entries in a button strip, scrolls the strip to keep the selection in view and steps
 * through it on a timer. The swipe and the timed routine both count on from curSelectedBtn, while
 * autoPlayOn decides whether a restart may launch a new routine. Opening the popup borrows the
 * shared back-key slot, and ClosePopup must run to give it back.
 */
#include "game/main/bigmap/ReplayPopup.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/main/bigmap/BigMapClearEventPanel.h"
#include "game/main/bigmap/ReplayBtn.h"

void ReplayPopup::on_enable() {
    if (bigMapReplayViewPanel) {
        bigMapReplayViewPanel->set_active(true);
    }
    if (bigMapClearEventPanel) {
        bigMapClearEventPanel->object().set_active(true);
        bigMapClearEventPanel->ReplayPopUpOn();
    }
    if (BtnSetScrollView) {
        eng::kill_tweens(*BtnSetScrollView);
        BtnSetScrollView->set_anchored_position({0, 0});
    }
    if (!replayBtnSet.empty() && replayBtnSet[0]) {
        replayBtnSet[0]->OnClick();
    }
    if (DataBase* db = DataBase::GetInstance()) {
        // The earlier holder is saved before the slot is overwritten; in the other order
        // ClosePopup would restore itself.
        belowBack = db->pupUpDelegate;
        db->pupUpDelegate =
            popupOnDelegate::Of("ReplayPopup.ClosePopup", this, &ReplayPopup::ClosePopup);
    }
    if (AutoPlayAnimationRoutine) {
        stop_routine(AutoPlayAnimationRoutine);
        AutoPlayAnimationRoutine = {};
    }
    // AutoPlayOn is a toggle, so setting the flag first makes the call take its stopping branch:
    // the popup opens with the slideshow off and the play sprite showing.
    autoPlayOn = true;
    AutoPlayOn();
}

void ReplayPopup::ClosePopup() {
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate = belowBack;
    }
    belowBack = {};
    if (bigMapReplayViewPanel) {
        bigMapReplayViewPanel->set_active(false);
    }
    object().set_active(false);
}

void ReplayPopup::ShowClearEventReplay() {
    if (!curSelectedStage) {
        return;
    }
    // The guard matters because AutoPlayOn toggles: called while the slideshow is off, it would
    // start it.
    if (autoPlayOn) {
        AutoPlayOn();
    }
    if (bigMapClearEventPanel) {
        bigMapClearEventPanel->ReplayClearAnimationStart(*curSelectedStage);
    }
}

void ReplayPopup::ShowReplayText(const std::string& text) {
    if (ReplayDiscText) {
        ReplayDiscText->text = text;
    }
}

void ReplayPopup::ScrollStrip(eng::Vec2 to) {
    if (BtnSetScrollView) {
        // An earlier scroll is dropped first, or two tweens would drive the same position.
        eng::kill_tweens(*BtnSetScrollView);
        eng::tween_anchor_pos(*BtnSetScrollView, to, 0.5f);
    }
}

void ReplayPopup::DragImageSetting(bool isNext) {
    const int last = static_cast<int>(replayBtnSet.size()) - 1;
    if (last < 0) {
        return;
    }
    // Both ends wrap. With 12 buttons, next from 11 gives 12, which is past last and becomes 0;
    // previous from 0 gives 11.
    int k = isNext ? curSelectedBtn + 1 : (curSelectedBtn == 0 ? last : curSelectedBtn - 1);
    if (k > last) {
        k = 0;
    }
    curSelectedBtn = k;
    if (!replayBtnSet[k]) {
        return;
    }
    replayBtnSet[k]->OnClick();
    eng::Object& button = replayBtnSet[k]->object();
    const float y = BtnSetScrollView ? BtnSetScrollView->anchored_position().y : 0;
    // The markers are compared in world space, but the target comes from the button's anchored x.
    // Past the right marker, a button at 900 moves the strip to -500; one at 300, left of the left
    // marker, moves it to -250.
    if (AutoMaxViewPosition &&
        button.world_position().x > AutoMaxViewPosition->world_position().x) {
        ScrollStrip({400 - button.anchored_position().x, y});
    } else if (k == 0) {
        ScrollStrip({0, 0});
    } else if (AutoMinViewPosition &&
               button.world_position().x < AutoMinViewPosition->world_position().x) {
        ScrollStrip({50 - button.anchored_position().x, y});
    }
    // A fresh routine gives the picture just chosen its full five seconds.
    RestartAutoPlay();
}

void ReplayPopup::AutoPlayOn() {
    if (BtnSetScrollView) {
        eng::kill_tweens(*BtnSetScrollView);
    }
    if (autoPlayOn) {
        autoPlayOn = false;
        if (AutoPlayAnimationRoutine) {
            stop_routine(AutoPlayAnimationRoutine);
            AutoPlayAnimationRoutine = {};
        }
        if (autoPlayBtnImg) {
            autoPlayBtnImg->sprite = playBtnSprite;
        }
        return;
    }
    autoPlayOn = true;
    // The handle can outlive its routine, which ends by itself when there is no button to show, so
    // is_running is asked too.
    if (!AutoPlayAnimationRoutine || !is_running(AutoPlayAnimationRoutine)) {
        AutoPlayAnimationRoutine = start_routine(AutoPlayRoutine());
    }
    if (autoPlayBtnImg) {
        autoPlayBtnImg->sprite = pauseBtnSprite;
    }
}

void ReplayPopup::RestartAutoPlay() {
    if (AutoPlayAnimationRoutine) {
        stop_routine(AutoPlayAnimationRoutine);
        AutoPlayAnimationRoutine = {};
    }
    // A swipe while the slideshow is paused leaves it paused.
    if (autoPlayOn) {
        AutoPlayAnimationRoutine = start_routine(AutoPlayRoutine());
    }
    if (autoPlayBtnImg) {
        autoPlayBtnImg->sprite = autoPlayOn ? pauseBtnSprite : playBtnSprite;
    }
}

eng::Routine ReplayPopup::AutoPlayRoutine() {
    while (true) {
        co_await eng::WaitSeconds{kSlideSeconds};
        const int count = static_cast<int>(replayBtnSet.size());
        if (count == 0) {
            co_return;
        }
        // The modulo wraps the strip: 11 + 1 of 12 buttons is 0.
        const int k = (curSelectedBtn + 1) % count;
        if (!replayBtnSet[k]) {
            co_return;
        }
        // The selection restarts this routine: the code after OnClick runs in the old one only
        // up to here, so the scroll goes first.
        eng::Object& button = replayBtnSet[k]->object();
        const float y = BtnSetScrollView ? BtnSetScrollView->anchored_position().y : 0;
        // The routine only steps forward or wraps to 0, so it needs no test against the left
        // marker.
        if (AutoMaxViewPosition &&
            button.world_position().x > AutoMaxViewPosition->world_position().x) {
            ScrollStrip({400 - button.anchored_position().x, y});
        } else if (k == 0) {
            ScrollStrip({0, 0});
        }
        replayBtnSet[k]->OnClick();
    }
}

void ReplayPopup::remap_refs(const eng::CloneMap& map) {
    map.remap(bigMapReplayViewPanel);
    map.remap(bigMapClearEventPanel);
    map.remap(BtnSetScrollView);
    map.remap(AutoMaxViewPosition);
    map.remap(AutoMinViewPosition);
    for (auto& b : replayBtnSet)
        map.remap(b);
    map.remap(autoPlayBtnImg);
    map.remap(ReplayDiscText);
    map.remap(curSelectedNumText);
    map.remap(selectFrame);
    map.remap(replayBtn);
    map.remap(touchArea);
}
