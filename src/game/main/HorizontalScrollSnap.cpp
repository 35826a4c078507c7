/*
 * Extends the paging of ScrollSnap so that the page in front becomes DataBase::curChapter.
 * ChangeBulletsInfo is the centre: it marks the page's toggle, and on a change of chapter it
 * updates the title, the description and, through MainManager, the counters. StartRoutine sets up
 * paging first and fills in the texts a frame later.
 */
#include "game/main/HorizontalScrollSnap.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/main/ChapterTexts.h"
#include "game/main/FitText.h"
#include "game/main/MainManager.h"

namespace {

constexpr float kTitleWidth = 980, kTitleSize = 92;

std::string TitleText(int chapter) {
    return ChapterTitle(chapter);
}

}  // namespace

void HorizontalScrollSnap::remap_refs(const eng::CloneMap& map) {
    ScrollSnap::remap_refs(map);
    map.remap(mainManager);
    map.remap(planetNameImg);
    for (auto& r : planetObjRect)
        map.remap(r);
    for (auto& r : planetDiscImgSet)
        map.remap(r);
}

void HorizontalScrollSnap::start() {
    start_routine(StartRoutine());
}

eng::Routine HorizontalScrollSnap::StartRoutine() {
    StartPaging();
    ChangeBulletsInfo(_currentScreen);
    HideBtn(_currentScreen);
    BindArrowButtons();
    isFirstSwipe = false;
    co_await eng::WaitFrames{1};
    isFirstSwipe = false;
    const DataBase* db = DataBase::GetInstance();
    const int chapter = db != nullptr ? db->curChapter : 0;
    if (planetNameImg) {
        // ChangeBulletsInfo writes the title only when the chapter changes. On a start with the
        // stored chapter already in front it wouldn't, so the title is set here, without the fade.
        planetNameImg->text = TitleText(chapter);
        FitText(*planetNameImg, kTitleWidth, kTitleSize);
    }
    ShowDescription(_currentScreen, false);
    if (mainManager) {
        mainManager->ChangeClearNumText();
    }
}

void HorizontalScrollSnap::ShowDescription(int k, bool withSound) {
    for (std::size_t i = 0; i < planetDiscImgSet.size(); ++i) {
        if (eng::Object* d = planetDiscImgSet[i].get()) {
            // A k that matches no entry hides them all.
            d->set_active(static_cast<int>(i) == k);
        }
    }
    SoundManager* sound = SoundManager::GetInstance();
    if (withSound && sound != nullptr) {
        sound->playEFT(sound->ui_Swipe);
    }
}

void HorizontalScrollSnap::ChangeBulletsInfo(int k) {
    if (Pagination) {
        for (std::size_t i = 0; i < Pagination->child_count(); ++i) {
            if (auto* t = Pagination->child(i)->get_component<eng::Toggle>()) {
                t->set_is_on(static_cast<int>(i) == k, false);
            }
        }
    }
    if (k >= 0 && k < static_cast<int>(planetObjRect.size()) && planetObjRect[k]) {
        planetObjRect[k]->set_as_last_sibling();
    }
    DataBase* db = DataBase::GetInstance();
    // Only a real change gets past this, so a repeated call for the same page neither restarts the
    // title's fade nor plays the swipe sound. curChapter is written first because
    // ChangeClearNumText reads it.
    if (db != nullptr && db->curChapter != k) {
        db->curChapter = k;
        if (eng::Text* title = planetNameImg.get()) {
            title->text = TitleText(k);
            FitText(*title, kTitleWidth, kTitleSize);
            title->color = eng::Color{1, 1, 1, 0};
            // A fade or scale left from a quick earlier swipe would run against the new one.
            eng::kill_tweens(*title);
            eng::tween_fade(*title, 1, 0.5f);
            eng::Object& t = title->object();
            eng::kill_tweens(t);
            t.set_local_scale(eng::Vec3{0.6f, 0.6f, 1});
            eng::tween_scale(t, 1, 0.5f);
        }
        ShowDescription(k, !isFirstSwipe);
        if (mainManager) {
            mainManager->ChangeClearNumText();
        }
    }
    // Kept apart from the chapter test: the page is stored when it differs from the last one
    // stored, even if curChapter already matched.
    if (k != changePosDataNum) {
        StorePage(k);
        changePosDataNum = k;
    }
}
