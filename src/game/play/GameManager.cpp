// The game scene's entry, the back key and stage loading.
#include "game/play/GameManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/StoredValue.h"
#include "game/play/BlockTray.h"
#include "game/play/GamePopups.h"
#include "game/services/CoinViewObj.h"
#include "logic/PrefKeys.h"
#include "logic/StageRules.h"

// Runs the game scene from entry to play: Start begins the held load of the Main scene, takes the
// stage choice from DataBase and builds the stage, while update passes the Back key to the handler
// stored there. LoadStage reads the picture, looks up its stage and checks the shapes before it
// builds the board, then the blocks, then the empty cells. MapChange uses the same path to swap
// stages in place, writing the current stage back as the choice first. A clock started by a
// successful load counts towards the reward offer.
eng::Routine GameManager::Start() {
    eng::World& w = world();
    w.events().multi_touch = false;
    mySceneOperation = w.scenes().load_held("Main");
    DataBase* db = DataBase::GetInstance();
    if (db != nullptr) {
        // Emptied while the stage loads, so that a Back press in that time finds no handler in
        // update and does nothing.
        db->pupUpDelegate = {};
    }
    co_await eng::next_frame();
    if (db != nullptr) {
        TakeStage(db->stageChoice);
    }
    LoadStage();
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playBGM(sound->bgm_Game);
    }
    if (GamePopups* popups = GamePopups::GetInstance(); db != nullptr && popups != nullptr) {
        db->pupUpDelegate = popups->PauseSlot();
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

void GameManager::TakeStage(const StageRef& stage) {
    curMapCode = stage.mapKey;
    bigMapZoneNum = stage.zone;
    curChapterNum = stage.chapter;
}

void GameManager::MapChange() {
    if (DataBase* db = DataBase::GetInstance()) {
        db->stageChoice = CurrentStage();
    }
    // A picture without blocks (the editor's new stage) is still shown, on an empty board.
    if (!LoadStage()) {
        TileSetting();
    }
}

bool GameManager::LoadStage() {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return false;
    }
    db->StageDataFileLoad();
    GetMapData();
    if (!mapData) {
        return false;
    }
    const std::string stageKey = tessera::StageKey(curMapCode, mapData->bigMap, bigMapZoneNum);
    const StageData* stage = db->FindStage(stageKey);
    if (stage == nullptr || !stage->BlockDataSet) {
        return false;
    }
    // A block whose shape the catalog lacks cannot be made, and without it the picture can never
    // be covered: the stage is refused and the player goes back to the list it came from.
    for (std::size_t i = 0; i < stage->BlockDataSet->size(); ++i) {
        const StageData::BlockData& record = (*stage->BlockDataSet)[i];
        if (!BlockTray::CatalogShape(record.tileNum, record.colorNum)) {
            eng::log("stage " + stageKey + " refused: block " + std::to_string(i) + " uses shape " +
                     std::to_string(record.tileNum) + ", which the shape catalog lacks");
            if (mySceneOperation) {
                mySceneOperation->release();
            }
            return false;
        }
    }
    // Past this point the load cannot be refused: every shape was found, so the previous stage's
    // data may be overwritten.
    stageData = *stage;
    if (curMapCode == "10001") {
        world().prefs().set(PrefKey::FirstStart, 6);
    }
    if (noTouchPanelObj)
        noTouchPanelObj->set_active(true);
    // The clock outlives a stage change. Starting a second one on the next load would count each
    // second twice.
    if (!is_running(AdCountFunc)) {
        AdCountFunc = StartAdViewCount();
    }
    if (rewardBtnRect)
        rewardBtnRect->set_active(false);
    BlockTray* tray = blockTray.get();
    if (tray != nullptr) {
        tray->blockStorageSize = stageData->storageSize;
        tray->useSpin = stageData->useSpin;
    }
    // The board comes before its pieces, since empty cells are placed in tileInfoSet and drawn at
    // its cell centres.
    TileSetting();
    if (tray != nullptr) {
        tray->CreateStageBlocks(*stageData->BlockDataSet);
        tray->CreateEmptyCells();
    }
    return true;
}

void GameManager::ShowCoinBalance() {
    if (CoinViewObj* coins = coinViewObj.get()) {
        coins->SettingCoinNum(StoredValue(world().prefs(), PrefKey::Coin));
    }
}

eng::RoutineHandle GameManager::StartAdViewCount() {
    return start_routine(AdViewCount());
}

eng::Routine GameManager::AdViewCount() {
    // The reward offer clock: counts seconds of play, carried over from stage to stage.
    const eng::WaitSeconds tick{1};
    for (;;) {
        co_await tick;
        DataBase* db = DataBase::GetInstance();
        if (db == nullptr) {
            // Goes back to the wait above, so a missing DataBase costs one check per second and
            // the clock survives it.
            continue;
        }
        ++db->curRewardAdObjShowTime;
        // The comparison is strict: with a limit of 90 the offer comes on the tick that brings the
        // count to 91. The count then restarts against a newly drawn limit.
        if (db->curRewardAdObjShowTime > db->rewardAdObjShowTime) {
            db->curRewardAdObjShowTime = 0;
            db->rewardAdObjShowTime = world().random().range_int(90, 179);
            ShowRewardObj();
        }
    }
}
