/*
 * Handles entering the game scene, the back key and leaving. Start requests a held load of "Main"
 * at once and keeps the handle in mySceneOperation, which GoListEvent and GoHomeEvent later
 * release. The back key runs whatever pupUpDelegate holds at that moment.
 */
#include "board/GameManager.h"

#include "core/DataBase.h"
#include "engine/World.h"
#include "services/GPGSMng.h"
#include "settings/SoundManager.h"

eng::Routine GameManager::Start() {
    eng::World& w = world();
    w.events().multi_touch = false;
    mySceneOperation = w.scenes().load_held("Main");
    DataBase* db = DataBase::GetInstance();
    if (db != nullptr) {
        // Emptied so that the back key cannot run a delegate left by an earlier scene; Start binds
        // its own as its last step.
        db->pupUpDelegate = {};
    }
    co_await eng::next_frame();
    // Copied before LoadStage is called, and a frame after the scene starts; without a DataBase
    // the members keep their defaults.
    if (db != nullptr) {
        curMapCode = db->curStage;
        curChapterNum = db->curChapter;
    }
    LoadStage();
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playBGM(sound->bgm_Game);
    }
    if (db != nullptr) {
        db->pupUpDelegate =
            popupOnDelegate::Of("GameManager.ShowPausePopup", this, &GameManager::ShowPausePopup);
    }
}

void GameManager::update() {
    if (!world().events().key_down_this_frame(eng::Key::Back)) {
        return;
    }
    if (DataBase* db = DataBase::GetInstance(); db != nullptr && db->pupUpDelegate) {
        db->pupUpDelegate();
    }
}

void GameManager::LoadStage() {}

void GameManager::ShowPausePopup() {}

void GameManager::GoListEvent() {
    if (GPGSMng* gpgs = GPGSMng::GetInstance()) {
        gpgs->SaveToCloud();
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}

void GameManager::GoHomeEvent() {
    if (DataBase* db = DataBase::GetInstance()) {
        db->returnMain = false;
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}
