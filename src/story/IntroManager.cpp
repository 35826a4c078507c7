#include "story/IntroManager.h"

#include "core/DataBase.h"
#include "engine/World.h"

void IntroManager::start() {
    mySceneOperation = world().scenes().load_held("Main");
}

void IntroManager::IntroEnd() {
    if (DataBase* db = DataBase::GetInstance()) {
        db->playIntro = true;
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}
