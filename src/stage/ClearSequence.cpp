// What happens when a stage is solved, and the ways out of the stage.
#include "board/GameManager.h"
#include "core/DataBase.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/GPGSMng.h"
#include "settings/SoundManager.h"

eng::Routine GameManager::ClearEventStart() {
    eng::log("clear");
    co_return;
}

void GameManager::NextStageEvent() {}

// Both singletons are looked up on each call and skipped when absent. The release comes last, so
// SaveToCloud has been called before the held scene may take over.
void GameManager::GoListEvent() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    if (GPGSMng* gpgs = GPGSMng::GetInstance()) {
        gpgs->SaveToCloud();
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}

void GameManager::GoHomeEvent() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    if (DataBase* db = DataBase::GetInstance()) {
        // Cleared before the release, since MainManager::StartStage set it to true and the next
        // scene should already find it false.
        db->returnMain = false;
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}
