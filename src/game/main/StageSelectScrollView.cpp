/*
 * Keeps one page of the stage list active and stores which one it is. start sets up the paging,
 * collects the pages, then sends the current page through ChangeBulletsInfo, which brings dots,
 * stored page and active page in line.
 */
#include "game/main/StageSelectScrollView.h"

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/SoundManager.h"

void StageSelectScrollView::start() {
    StartPaging();
    // The pages must be collected before ChangeBulletsInfo, which switches the entries of
    // childObjSet.
    ChildObjSetting();
    ChangeBulletsInfo(_currentScreen);
    HideBtn(_currentScreen);
    BindArrowButtons();
    isFirstSwipe = false;
}

void StageSelectScrollView::ChildObjSetting() {
    childObjSet.clear();
    if (!_screensContainer) {
        return;
    }
    for (std::size_t i = 0; i < _screensContainer->child_count(); ++i) {
        eng::Object* page = _screensContainer->child(i);
        childObjSet.emplace_back(page);
        page->set_active(static_cast<int>(i) == _currentScreen);
    }
}

void StageSelectScrollView::ChangeBulletsInfo(int k) {
    if (Pagination) {
        for (std::size_t i = 0; i < Pagination->child_count(); ++i) {
            if (auto* t = Pagination->child(i)->get_component<eng::Toggle>()) {
                t->set_is_on(static_cast<int>(i) == k, false);
            }
        }
    }
    // The dots are refreshed even for an unchanged page; storing, switching and sound follow a
    // real change.
    if (k == changePosDataNum) {
        return;
    }
    StorePage(k);
    changePosDataNum = k;
    SoundManager* sound = SoundManager::GetInstance();
    for (std::size_t i = 0; i < childObjSet.size(); ++i) {
        if (eng::Object* page = childObjSet[i].get()) {
            const bool shown = static_cast<int>(i) == k;
            page->set_active(shown);
            if (shown && sound != nullptr) {
                sound->playEFT(sound->ui_Swipe);
                // start clears isFirstSwipe at its end, so page turns after that play the sound a
                // second time.
                if (!isFirstSwipe) {
                    sound->playEFT(sound->ui_Swipe);
                }
            }
        }
    }
}
