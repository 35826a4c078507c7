/*
 * Keeps the game scene loaded but held while the main screen is up, and lets it in once a stage is
 * chosen. StartStage needs the load made by start, and writes the choice into DataBase before
 * releasing it. A back press goes to the first taker in a fixed order: an active tutorial swallows
 * it, then the DataBase callback gets it, and only then does it show the exit notice or quit.
 */
#include "world/MainManager.h"

#include "core/DataBase.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "settings/SoundManager.h"

void MainManager::start() {
    // The intro's last page brings its own music; the very first start has none yet.
    const DataBase* db = DataBase::GetInstance();
    SoundManager* sound = SoundManager::GetInstance();
    if (sound != nullptr && (db == nullptr || !db->playIntro) &&
        world().prefs().has("FirstStart")) {
        sound->playBGM(sound->bgm_Main);
    }
    mySceneOperation = world().scenes().load_held("Game");
}

void MainManager::StartStage(const std::string& mapKey, int zone) {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr || !mySceneOperation) {
        return;
    }
    db->curStage = mapKey;
    db->bigMapZoneNum = zone;
    // Only zone 0 takes its number from the key: "12" gives 12, and a key that doesn't start with
    // a number gives 0. Other zones leave curStageNum as it was.
    if (zone == 0) {
        db->curStageNum = std::atoi(mapKey.c_str());
    }
    db->returnMain = true;
    mySceneOperation->release();
}

void MainManager::update() {
    if (!world().events().key_down_this_frame(eng::Key::Back)) {
        return;
    }
    if (tutorialManagerObj && tutorialManagerObj->active_in_hierarchy()) {
        return;
    }
    DataBase* db = DataBase::GetInstance();
    if (db != nullptr && db->pupUpDelegate) {
        db->pupUpDelegate();
        return;
    }
    if (exitReady) {
        world().quit();
        return;
    }
    start_routine(ExitNotice());
}

eng::Routine MainManager::ExitNotice() {
    exitReady = true;
    if (finishObj) {
        // The previous notice may still be sliding out, as exitReady drops 0.5 s before that slide
        // ends; killing it keeps two tweens from pulling at the same position.
        eng::kill_tweens(*finishObj);
        eng::tween_anchor_pos_y(*finishObj, 0, 0.5f);
    }
    // A second back press within these 2.5 seconds finds exitReady set and quits.
    co_await eng::WaitSeconds{2.5f};
    exitReady = false;
    if (finishObj) {
        eng::tween_anchor_pos_y(*finishObj, -800, 0.5f);
    }
}
