/*
 * Runs the main screen: on start it decides what opens over the planets, counts the cleared
 * stages, starts a reward if one is due and begins a held load of the Game scene. DataBase carries
 * the state between scenes: returnMain, playIntro, stageChoice and the previous clear counts.
 * SaveStageClearNum must run before ChangeClearNumText can show anything, since it fills the
 * counts used there. Choosing a stage ends in GoGameSceneButton, which releases the held scene.
 * The back key goes to the popup slot first and then to the exit prompt.
 */
#include "game/main/MainManager.h"

#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/StoredValue.h"
#include "game/common/Texts.h"
#include "game/main/GetNewObjPanel.h"
#include "game/main/PlanetScaleSetting.h"
#include "game/main/StageSelectManager.h"
#include "game/services/GPGSMng.h"
#include "game/shelf/ShelfScreen.h"
#include "logic/MainRules.h"
#include "logic/PrefKeys.h"
#include "logic/Shelf.h"

void MainManager::remap_refs(const eng::CloneMap& map) {
    map.remap(stageSelectPanel);
    map.remap(introPanel);
    map.remap(getNewObjEventPanel);
    map.remap(getNewObjPanel);
    for (auto& p : planetObjSetting)
        map.remap(p);
    map.remap(normalClearNumCheckText);
    map.remap(bigMapClearNumCheckText);
    map.remap(firstStartLoadingPanel);
    map.remap(clearStageParticleObj);
    map.remap(tutorialManagerObj);
    map.remap(finishObj);
}

void MainManager::start() {
    start_routine(StartRoutine());
}

void MainManager::on_destroy() {
    // The threshold belongs to the world and not to this screen, so it is put back; a negative
    // value means there is nothing to restore.
    if (otherDragThreshold_ >= 0) {
        world().events().drag_threshold = otherDragThreshold_;
    }
}

eng::Routine MainManager::StartRoutine() {
    otherDragThreshold_ = world().events().drag_threshold;
    // Half a centimetre in whole pixels, with 2.54 cm to the inch: 400 dpi gives 78.7, cut to 78.
    world().events().drag_threshold =
        static_cast<float>(static_cast<int>(world().platform().dpi * 0.5f / 2.54f));
    DataBase* db = DataBase::GetInstance();
    eng::Prefs& prefs = world().prefs();
    // A fresh install, or one whose first stage was opened directly: the story comes first, and
    // then the planets.
    const bool firstStart =
        !prefs.has(PrefKey::FirstStart) || (db != nullptr && db->firstStartPanelDue);
    if (db != nullptr && firstStart) {
        // Keeps both the shelf and the stage list from opening over the story.
        db->returnMain = false;
    }
    if (db != nullptr && db->returnMain && tessera::IsShelfKey(db->stageChoice.mapKey)) {
        // Back from a picture of the shelf: the shelf again.
        db->returnMain = false;
        ShelfPanelOn();
    } else if (db != nullptr && db->returnMain) {
        StageSelectPanelOnBtn();
    }
    if (db != nullptr && db->playIntro) {
        if (introPanel)
            introPanel->set_active(true);
    } else if (!firstStart) {
        if (SoundManager* s = SoundManager::GetInstance()) {
            s->playBGM(s->bgm_Main);
        }
    }
    SaveStageClearNum();
    if (firstStart && firstStartLoadingPanel) {
        firstStartLoadingPanel->set_active(true);
    }
    // Loaded ahead but held back until GoGameSceneButton releases it.
    mySceneOperation = world().scenes().load_held("Game");
    // playIntro stays set over these two frames, so that what reads it as the scene starts, such
    // as CheckGetNewObject, still finds it.
    co_await eng::WaitFrames{1};
    co_await eng::WaitFrames{1};
    if (DataBase* d = DataBase::GetInstance(); d != nullptr && d->playIntro) {
        d->playIntro = false;
    }
}

void MainManager::SaveStageClearNum() {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return;
    }
    const std::size_t n = db->mapKeySet.size();
    // Both lists get one entry per chapter, so the loops here and in AchivementSetting can index
    // them with the same number.
    curNormalStageClearNum.assign(n, 0);
    curBigMapStageClearNum.assign(n, 0);
    for (std::size_t c = 0; c < n; ++c) {
        const int chapter = static_cast<int>(c);
        curNormalStageClearNum[c] = db->CurClearNormalMapNum(chapter);
        curBigMapStageClearNum[c] = db->CurClearBigMapNum(chapter);
        if (c < planetObjSetting.size() && planetObjSetting[c]) {
            planetObjSetting[c]->ObjectSetting(curNormalStageClearNum[c]);
        }
        if (world::StartsReward(db->prevNormalStageClearNum, db->prevBigMapStageClearNum, chapter,
                                curNormalStageClearNum[c])) {
            start_routine(CheckGetNewObject(chapter));
        }
    }
    AchivementSetting();
    // Must stay at the end: StartsReward compares the new counts with the old ones, and
    // overwriting these earlier would hide the change. The next main screen compares against what
    // is stored here.
    db->prevNormalStageClearNum = curNormalStageClearNum;
    db->prevBigMapStageClearNum = curBigMapStageClearNum;
}

eng::Routine MainManager::CheckGetNewObject(int c) {
    const DataBase* db = DataBase::GetInstance();
    if (db != nullptr && !db->playIntro) {
        // Nothing may wait ahead of this part. RewardGroup needs the previous counts, and
        // SaveStageClearNum overwrites them right after starting its routines.
        const int n = curNormalStageClearNum[static_cast<std::size_t>(c)];
        if (static_cast<std::size_t>(c) < planetObjSetting.size() && planetObjSetting[c]) {
            planetObjSetting[c]->newObjectGetStartSetting(n);
        }
        if (getNewObjEventPanel)
            getNewObjEventPanel->set_active(true);
        if (getNewObjPanel) {
            // Set after the panel was activated, which works because GetNewItemAnimation waits a
            // frame before reading them.
            getNewObjPanel->curChapter = c;
            getNewObjPanel->newObjNum = world::RewardGroup(db->prevNormalStageClearNum, c, n);
        }
    }
    co_await eng::WaitFrames{1};
}

void MainManager::AchivementSetting() {
    GPGSMng* services = GPGSMng::GetInstance();
    if (services == nullptr) {
        return;
    }
    for (std::size_t c = 0; c < curNormalStageClearNum.size(); ++c) {
        // Works from the totals and not from what changed, so an achievement posted before can be
        // posted again at a later start.
        for (const std::string& name : world::EarnedAchievements(
                 static_cast<int>(c), curNormalStageClearNum[c], curBigMapStageClearNum[c])) {
            services->PostAchievement(name);
        }
    }
}

void MainManager::StageSelectPanelOnBtn() {
    if (!stageSelectPanel) {
        return;
    }
    // Activating is enough for a panel that is off. One that is still active with its list put
    // away, as GetNewObjPanel leaves it, has to be opened through StageMenuOn.
    if (!stageSelectPanel->active_self()) {
        stageSelectPanel->set_active(true);
        return;
    }
    if (auto* list = stageSelectPanel->get_component<StageSelectManager>()) {
        list->isFirstStart = false;
        list->StageMenuOn();
    }
}

void MainManager::ChangeClearNumText() {
    const DataBase* db = DataBase::GetInstance();
    // The list is empty until SaveStageClearNum has run, so an early call from the carousel ends
    // here instead of indexing into nothing.
    if (db == nullptr || curBigMapStageClearNum.empty()) {
        return;
    }
    const int c = db->curChapter;
    if (c < 0 || c >= static_cast<int>(db->mapKeySet.size())) {
        return;
    }
    DataBase& data = *DataBase::GetInstance();
    const auto& keys = db->mapKeySet[static_cast<std::size_t>(c)];
    // The normal count is asked from DataBase at each call, while the big-map count is the one
    // taken at the last SaveStageClearNum.
    if (normalClearNumCheckText) {
        normalClearNumCheckText->text = world::CountText(
            data.CurClearNormalMapSettingNum(c), static_cast<int>(keys.normalMapKeySet.size()));
    }
    if (bigMapClearNumCheckText) {
        bigMapClearNumCheckText->text =
            world::CountText(curBigMapStageClearNum[static_cast<std::size_t>(c)],
                             static_cast<int>(keys.bigMapKeySet.size()));
    }
}

void MainManager::GoGameSceneButton() {
    eng::Prefs& prefs = world().prefs();
    // Only 2 moves on to 3; other values stay, so starting a later stage doesn't touch the stored
    // state.
    if (StoredValue(prefs, PrefKey::FirstStart) == 2) {
        prefs.set(PrefKey::FirstStart, 3);
        prefs.save();
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}

void MainManager::GoIntroSceneButton() {
    BtnSoundPlay();
    world().scenes().load("Intro");
}

void MainManager::ShelfPanelOn() {
    tessera::OpenShelfScreen(world(), [this](const std::string& key) {
        if (DataBase* db = DataBase::GetInstance()) {
            // The choice is stored before the held scene is released. Its shelf key, together with
            // returnMain, is what makes StartRoutine open the shelf again on the way back.
            db->stageChoice = StageRef{key, 0, db->curChapter};
            db->returnMain = true;
        }
        GoGameSceneButton();
    });
}

void MainManager::AchievementPanelOn() {
    BtnSoundPlay();
    if (GPGSMng* services = GPGSMng::GetInstance()) {
        services->ShowAchievementPanel();
    }
}

void MainManager::BtnSoundPlay() {
    if (SoundManager* s = SoundManager::GetInstance()) {
        s->playEFT(s->eft_Btn_Click);
    }
}

void MainManager::update() {
    if (!world().events().key_down_this_frame(eng::Key::Back)) {
        return;
    }
    DataBase* db = DataBase::GetInstance();
    const bool tutorial = tutorialManagerObj && tutorialManagerObj->active_in_hierarchy();
    // While the tutorial is showing, the popup action is passed over and the key goes on to the
    // exit prompt.
    if (db != nullptr && db->pupUpDelegate && !tutorial) {
        // Called through a copy, since the action may clear or replace the slot while it runs.
        auto action = db->pupUpDelegate;
        action();
        return;
    }
    // A second press quits if it comes before FinishAni clears the flag, about 2.5 s after the
    // first.
    if (exitReady) {
        world().quit();
        return;
    }
    exitReady = true;
    start_routine(FinishAni());
}

eng::Routine MainManager::FinishAni() {
    if (finishObj) {
        eng::kill_tweens(*finishObj);
        eng::tween_anchor_pos_y(*finishObj, 0, 0.5f);
    }
    // Includes the 0.5 s slide in, so the notice rests in place for about 2 s; the flag drops as
    // it starts to slide out.
    co_await eng::WaitSeconds{2.5f};
    if (finishObj) {
        eng::tween_anchor_pos_y(*finishObj, -800, 0.5f);
    }
    exitReady = false;
}
