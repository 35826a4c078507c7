/*
 * Plays the intro music while the main scene loads held in the background; IntroEnd then records
 * the intro, changes the music and releases that load.
 */
#include "story/IntroManager.h"

#include "core/DataBase.h"
#include "engine/World.h"
#include "settings/SoundManager.h"

void IntroManager::start() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playBGM(sound->bgm_Intro);
    }
    mySceneOperation = world().scenes().load_held("Main");
}

void IntroManager::IntroEnd() {
    if (DataBase* db = DataBase::GetInstance()) {
        // Must be set before the release: MainManager::start reads it and then leaves the music
        // alone.
        db->playIntro = true;
    }
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playBGM(sound->bgm_Main);
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}
