// The intro story's controller: its pages in turn, the back key, and the way back to the main
// screen.
#include "game/intro/IntroManager.h"

#include "engine/World.h"
#include "game/common/Controls.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"

void IntroManager::HideAll() {
    for (const auto& page : introPageObj) {
        if (page)
            page->set_active(false);
    }
}

void IntroManager::start() {
    curPage = 0;
    HideAll();
    if (!introPageObj.empty() && introPageObj.front()) {
        introPageObj.front()->set_active(true);
    }
    // Loads the main scene while the story shows but holds it back until EndStory releases it.
    mySceneOperation = world().scenes().load_held("Main");
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playBGM(sound->bgm_Intro);
    }
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate =
            popupOnDelegate::Of("IntroManager.EndStory", this, &IntroManager::EndStory);
    }
}

void IntroManager::update() {
    if (!tessera::Pressed(world().events(), tessera::Control::Back)) {
        return;
    }
    // Runs whatever action the delegate holds at this moment, which is EndStory unless something
    // else has been put there since start.
    if (DataBase* db = DataBase::GetInstance(); db != nullptr && db->pupUpDelegate) {
        db->pupUpDelegate();
    }
}

void IntroManager::NextStage() {
    HideAll();
    ++curPage;
    // With five pages, curPage 4 is the last one shown; reaching 5 ends the story.
    if (curPage < static_cast<int>(introPageObj.size())) {
        if (introPageObj[curPage])
            introPageObj[curPage]->set_active(true);
        return;
    }
    EndStory();
}

void IntroManager::EndStory() {
    // The back key and the last page can both lead here, and only the first call may act.
    if (ended) {
        return;
    }
    ended = true;
    HideAll();
    // Puts curPage past the last index, so a late NextStage shows no page.
    curPage = static_cast<int>(introPageObj.size());
    if (DataBase* db = DataBase::GetInstance()) {
        // Set before the release, so that the flag is already there when the main scene takes
        // over.
        db->playIntro = true;
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}
