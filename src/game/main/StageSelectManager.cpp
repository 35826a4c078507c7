/*
 * Opens and closes the sliding stage list and switches it between a chapter's normal pictures and
 * its big maps. StageMenuOn reads the chapter and its stored view, takes the back key, slides the
 * panel in and ends in ChangeStageView, which saves the choice, activates the matching view and
 * refits the title. StageMenuOff gives the back key back and deactivates the object once the slide
 * is over. Activating the object again reopens the list, since on_enable calls StageMenuOn after
 * the first pass. The FirstStart preference steers which tutorial hints appear along the way.
 */
#include "game/main/StageSelectManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/StoredValue.h"
#include "game/main/ChapterTexts.h"
#include "game/main/FitText.h"
#include "game/main/StageSelectScrollView.h"
#include "game/main/bigmap/BigMapStageBtn.h"
#include "logic/MainRules.h"
#include "logic/PrefKeys.h"

void StageSelectManager::remap_refs(const eng::CloneMap& map) {
    map.remap(myImage);
    map.remap(planetNameTitleImg);
    map.remap(curSelectedStageModeBtnImg);
    map.remap(stageMenuRect);
    for (auto& v : normalStageSelectView)
        map.remap(v);
    for (auto& v : bigMapStageSelectView)
        map.remap(v);
    map.remap(BigMapPanel);
    map.remap(replayBtnObj);
    map.remap(replayPopupObj);
    map.remap(myBtn);
    map.remap(tutorialManager);
    map.remap(bigMapTutorialObj);
    map.remap(bigMapStageTutorialObj);
    for (auto& b : modeBtnImg)
        map.remap(b);
}

void StageSelectManager::on_enable() {
    if (isFirstStart) {
        isFirstStart = false;
        return;
    }
    StageMenuOn();
}

void StageSelectManager::start() {
    ViewSizeCheck();
    // Loaded active so that its first activation passes; nothing to show until it is opened.
    if (!open_) {
        object().set_active(false);
    }
}

void StageSelectManager::StageMenuOn() {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return;
    }
    // Also what keeps start from deactivating a list that was opened before start ran.
    open_ = true;
    if (myBtn)
        myBtn->interactable = true;
    backKey.Take(db->pupUpDelegate, popupOnDelegate::Of("StageSelectManager.StageMenuOff", this,
                                                        &StageSelectManager::StageMenuOff));
    if (myImage) {
        myImage->raycast_target = true;
        eng::kill_tweens(*myImage);
        eng::tween_fade(*myImage, 0.55f, 0.3f);
    }
    // Stops a closing slide that may still be running; left alone, it would go on to deactivate
    // the list just opened.
    if (stageMenuRect)
        eng::kill_tweens(*stageMenuRect);
    eng::Prefs& prefs = world().prefs();
    const int fs = StoredValue(prefs, PrefKey::FirstStart);
    // The key belongs to the chapter, so it is chosen anew at each opening, before the stored view
    // is read.
    getPlayerPrefDataStr = PrefKey::BigMapView(db->curChapter);
    onBigMapStageView = StoredValue(prefs, getPlayerPrefDataStr);
    if (db->returnMain) {
        // Coming back from a board puts the panel in place without the slide. The flag is cleared
        // here for a normal stage; for a big-map stage it stays set and the big-map panel is
        // activated.
        if (!db->stageChoice.IsBigMapZone()) {
            db->returnMain = false;
        } else if (BigMapPanel) {
            BigMapPanel->set_active(true);
        }
        if (stageMenuRect)
            stageMenuRect->set_anchored_position({0, shownY});
    } else if (stageMenuRect) {
        stageMenuRect->set_anchored_position({0, hiddenY});
        auto tween =
            eng::tween_anchor_pos_y(*stageMenuRect, shownY, 0.3f).set_ease(eng::Ease::OutSine);
        // This tutorial step belongs to the normal view while FirstStart is 1 or 2. Because 2
        // still passes the test, a list closed before the slide ends gets the step at its next
        // opening. The overlay waits for the slide, when the buttons have reached their place.
        if ((fs == 1 || fs == 2) && onBigMapStageView == 0) {
            prefs.set(PrefKey::FirstStart, 2);
            prefs.save();
            tween.on_complete([this] {
                if (tutorialManager)
                    tutorialManager->set_active(true);
                if (Tutorial2Start)
                    Tutorial2Start();
            });
        }
    }
    if (planetNameTitleImg)
        planetNameTitleImg->text = ChapterTitle(db->curChapter);
    // Runs last, as it needs the key, the stored view and the new title text set above.
    ChangeStageView();
}

// Starts from the full box, moves its left or right edge in past the visible buttons beside it,
// and centres the title in what is left. With a box centred on 0 and 600 wide, a button centred at
// -280 and 100 wide ends at -230, so the left edge moves to -222; the title becomes 522 wide,
// centred on 39. Raw anchored x values are compared, so title and buttons must share an origin.
void StageSelectManager::FitTitle() {
    if (!planetNameTitleImg)
        return;
    eng::Object& title = planetNameTitleImg->object();
    // Measured once. Later fits must start from the scene's box, or the narrowing for one view
    // would carry over into the next.
    if (titleWidth_ <= 0) {
        titleX_ = title.anchored_position().x;
        titleWidth_ = title.size().x;
    }
    constexpr float gap = 8;
    float left = titleX_ - titleWidth_ / 2;
    float right = titleX_ + titleWidth_ / 2;
    const auto clearOf = [&](const eng::Object* b) {
        if (b == nullptr || !b->active_self())
            return;
        const float bl = b->anchored_position().x - b->size().x / 2;
        const float br = b->anchored_position().x + b->size().x / 2;
        // The side of the title's original centre on which a button lies decides the edge it
        // moves; one that straddles the centre moves neither.
        if (br <= titleX_)
            left = std::max(left, br + gap);
        else if (bl >= titleX_)
            right = std::min(right, bl - gap);
    };
    if (stageMenuRect)
        clearOf(stageMenuRect->find("CloseListButton"));
    clearOf(replayBtnObj.get());
    for (const auto& img : modeBtnImg) {
        if (img)
            clearOf(&img->object());
    }
    const eng::Vec2 pos = title.anchored_position();
    title.set_anchored_position({(left + right) / 2, pos.y});
    title.set_size({right - left, title.size().y});
    FitText(*planetNameTitleImg, right - left, 58);
}

void StageSelectManager::StageMenuOff() {
    // The list counts as closed from here, though the object stays active until the 0.4 s slide
    // ends.
    open_ = false;
    if (DataBase* db = DataBase::GetInstance()) {
        backKey.GiveBack(db->pupUpDelegate, life_token());
    }
    if (myImage) {
        myImage->raycast_target = false;
        eng::kill_tweens(*myImage);
        eng::tween_fade(*myImage, 0, 0.3f);
    }
    // With no panel to slide there is no tween to wait for, so the object goes at once.
    if (!stageMenuRect) {
        object().set_active(false);
        return;
    }
    eng::kill_tweens(*stageMenuRect);
    eng::tween_anchor_pos_y(*stageMenuRect, hiddenY, 0.4f)
        .set_ease(eng::Ease::OutBack)
        .on_complete([this] { object().set_active(false); });
}

// Saves the view under the key that StageMenuOn picked, so it must not run before the list has
// been opened once.
void StageSelectManager::ChangeStageView() {
    const DataBase* db = DataBase::GetInstance();
    const int chapter = db != nullptr ? db->curChapter : 0;
    eng::Prefs& prefs = world().prefs();
    prefs.set(getPlayerPrefDataStr, onBigMapStageView);
    prefs.save();
    if (curSelectedStageModeBtnImg) {
        curSelectedStageModeBtnImg->sprite = curSelectedStageBtnSprSet[onBigMapStageView != 0];
    }
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the normal mode and index 1 the big-map mode; the one not shown is dimmed to
        // 0.45 alpha.
        if (eng::Image* b = modeBtnImg[static_cast<std::size_t>(i)].get()) {
            b->color = (onBigMapStageView != 0) == (i == 1) ? eng::Color::white()
                                                            : eng::Color{1, 1, 1, 0.45f};
        }
    }
    // Activates the entry whose index is the chapter and deactivates the rest. With on false, or a
    // chapter outside the vector, the whole set ends up hidden.
    const auto show = [chapter](std::vector<eng::Ref<eng::Object>>& views, bool on) {
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (views[i])
                views[i]->set_active(on && static_cast<int>(i) == chapter);
        }
    };
    if (onBigMapStageView == 1) {
        // At FirstStart 3 the hint towards the big maps is due. Opening them moves the value to 4
        // and swaps that hint for the one of the big-map view, which is shown again on later
        // visits while the value stays 4.
        const int fs = StoredValue(prefs, PrefKey::FirstStart);
        if (fs == 3) {
            prefs.set(PrefKey::FirstStart, 4);
            prefs.save();
            if (bigMapTutorialObj)
                bigMapTutorialObj->set_active(false);
            if (bigMapStageTutorialObj)
                bigMapStageTutorialObj->set_active(true);
        } else if (fs == 4 && bigMapStageTutorialObj) {
            bigMapStageTutorialObj->set_active(true);
        }
        if (replayBtnObj)
            replayBtnObj->set_active(true);
        show(bigMapStageSelectView, true);
        show(normalStageSelectView, false);
    } else {
        if (replayBtnObj)
            replayBtnObj->set_active(false);
        if (StoredValue(prefs, PrefKey::FirstStart) == 3 && bigMapTutorialObj)
            bigMapTutorialObj->set_active(true);
        show(normalStageSelectView, true);
        show(bigMapStageSelectView, false);
    }
    // Done last, because the replay button just shown or hidden changes the room left for the
    // title.
    FitTitle();
}

// Reduces a non-zero argument to 1, since the value is stored and ChangeStageView compares it with
// 1.
void StageSelectManager::ChangeStageModeBtn(int onBigMap) {
    onBigMapStageView = onBigMap != 0 ? 1 : 0;
    ChangeStageView();
}

void StageSelectManager::ReplayPopupOnBtn() {
    if (replayPopupObj)
        replayPopupObj->set_active(true);
}

void StageSelectManager::BtnClickSoundPlay() {
    if (SoundManager* s = SoundManager::GetInstance()) {
        s->playEFT(s->eft_Btn_Click);
    }
}

void StageSelectManager::ViewSizeCheck() {
    const eng::View& v = world().view();
    // The ratio is height over width, so a 1080 by 1920 screen passes about 1.78. The scale is set
    // outright, not multiplied, so calling this again does not add up.
    const float s = world::StageViewScale(static_cast<float>(v.screen_height) /
                                          static_cast<float>(v.screen_width));
    for (auto* views : {&normalStageSelectView, &bigMapStageSelectView}) {
        for (auto& view : *views) {
            if (view)
                view->set_local_scale(eng::Vec3{s, s, 1});
        }
    }
}

// Finds the button by its path under the current chapter's view and runs that button's own click.
// A missing view, card or component falls through to the click sound and a log line.
void StageSelectManager::BigMapStageOn(const std::string& mapKey) {
    const DataBase* db = DataBase::GetInstance();
    const int chapter = db != nullptr ? db->curChapter : 0;
    // The range is tested before indexing, because even the fallback chapter 0 does not exist in
    // an empty list.
    eng::Object* view = chapter >= 0 && chapter < static_cast<int>(bigMapStageSelectView.size())
                            ? bigMapStageSelectView[chapter].get()
                            : nullptr;
    eng::Object* card = view != nullptr ? view->find("Buttons/BigMapBtn_" + mapKey) : nullptr;
    if (BigMapStageBtn* button =
            card != nullptr ? card->get_component<BigMapStageBtn>() : nullptr) {
        button->OnClick();
        return;
    }
    BtnClickSoundPlay();
    eng::log("No big-map board for " + mapKey);
}

// A running pager is scrolled; one without positions gets the page through its preference instead.
// A chapter without a view or pager is ignored.
void StageSelectManager::TurnNormalPage(int chapter, int page) {
    if (chapter < 0 || chapter >= static_cast<int>(normalStageSelectView.size()) ||
        !normalStageSelectView[chapter]) {
        return;
    }
    eng::Object* port = normalStageSelectView[chapter]->find("Scroll");
    auto* snap = port != nullptr ? port->get_component<StageSelectScrollView>() : nullptr;
    if (snap == nullptr) {
        return;
    }
    if (snap->_positions.empty()) {
        // Not started yet: it opens on the stored page.
        world().prefs().set(snap->playerPrefSaveStr, page);
        world().prefs().save();
        return;
    }
    // A page out of range or already showing is left alone.
    if (page >= 0 && page < snap->_screens && page != snap->CurrentPage()) {
        snap->GoToScreen(page);
        snap->HideBtn(page);
    }
}
