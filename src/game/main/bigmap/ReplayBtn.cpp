/*
 * Turns a saved completion record into what a strip button shows and what the replay popup
 * previews. The current chapter picks one of four map keys, and that key's presence in the prefs
 * decides between the clear picture and the placeholder. A tap repeats this lookup, then writes
 * the result into the popup that holds the selection.
 */
#include "game/main/bigmap/ReplayBtn.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/SpriteData.h"
#include "game/main/bigmap/BigMapClearEventPanel.h"
#include "game/main/bigmap/ReplayPopup.h"

void ReplayBtn::MapKeySetting() {
    const DataBase* db = DataBase::GetInstance();
    // With no database or a chapter outside 0..3, the key from the previous call stays in place.
    switch (db != nullptr ? db->curChapter : -1) {
        case 0:
            curChapterMapKey = chapter1MapKey;
            break;
        case 1:
            curChapterMapKey = chapter2MapKey;
            break;
        case 2:
            curChapterMapKey = chapter3MapKey;
            break;
        case 3:
            curChapterMapKey = chapter4MapKey;
            break;
        default:
            break;
    }
    // Only the key's presence counts, not its stored value; an empty key is never clear.
    isMapClear = !curChapterMapKey.empty() && world().prefs().has(curChapterMapKey);
    if (!myImg) {
        return;
    }
    const SpriteData* sprites = SpriteData::GetInstance();
    myImg->sprite = isMapClear && sprites != nullptr
                        ? sprites->GetBigMapClearBtnImg(curChapterMapKey)
                        : notCompleteImg;
}

void ReplayBtn::OnClick() {
    MapKeySetting();
    if (!replayPopup) {
        return;
    }
    ReplayPopup& popup = *replayPopup;
    BigMapClearEventPanel* panel = popup.bigMapClearEventPanel.get();
    if (isMapClear) {
        popup.ShowReplayText(panel != nullptr ? panel->ClearReplayImageSet(curChapterMapKey) : "");
        popup.curSelectedStage = curChapterMapKey;
        if (popup.replayBtn) {
            popup.replayBtn->interactable = true;
            // Ends a shrink still running from an earlier tap, which would otherwise compete with
            // this growth.
            eng::kill_tweens(popup.replayBtn->object());
            eng::tween_scale(popup.replayBtn->object(), 1, 0.3f).set_ease(eng::Ease::OutBack);
        }
    } else {
        if (panel != nullptr) {
            panel->NotClearReplayImageSet();
        }
        popup.ShowReplayText("");
        // Drops the earlier choice, so no completed stage stays selected behind an incomplete one.
        popup.curSelectedStage.reset();
        if (popup.replayBtn) {
            popup.replayBtn->interactable = false;
            eng::kill_tweens(popup.replayBtn->object());
            eng::tween_scale(popup.replayBtn->object(), 0, 0.3f).set_ease(eng::Ease::InBack);
        }
    }
    if (popup.curSelectedNumText) {
        popup.curSelectedNumText->text = btnNum + "/12";
    }
    if (popup.selectFrame) {
        popup.selectFrame->set_anchored_position(object().anchored_position());
    }
    // Zero-based, so button "12" gives 11.
    popup.curSelectedBtn = std::atoi(btnNum.c_str()) - 1;
    // Comes last, once the popup holds the new selection.
    popup.RestartAutoPlay();
}

void ReplayBtn::BtnClickSoundOn() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
}

void ReplayBtn::remap_refs(const eng::CloneMap& map) {
    map.remap(myImg);
    map.remap(replayPopup);
}
