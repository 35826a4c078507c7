// The game scene's entry, the back key and stage loading.
#include "game/play/GameManager.h"

#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/StoredValue.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/StageHelp.h"
#include "game/play/TileMove.h"
#include "game/services/CoinViewObj.h"
#include "game/services/GPGSMng.h"
#include "logic/StageRules.h"

eng::Routine GameManager::Start() {
    eng::World& w = world();
    w.events().multi_touch = false;
    mySceneOperation = w.scenes().load_held("Main");
    DataBase* db = DataBase::GetInstance();
    if (db != nullptr) {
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
    const StageData* stage = db->stageData.find(stageKey);
    if (stage == nullptr || !stage->BlockDataSet) {
        return false;
    }
    // A block whose shape the catalog lacks cannot be made, and without it the picture can never
    // be covered: the stage is refused and the player goes back to the list it came from.
    for (std::size_t i = 0; i < stage->BlockDataSet->size(); ++i) {
        const StageData::BlockData& record = (*stage->BlockDataSet)[i];
        if (!CatalogShape(record.tileNum, record.colorNum)) {
            eng::log("stage " + stageKey + " refused: block " + std::to_string(i) + " uses shape " +
                     std::to_string(record.tileNum) + ", which the shape catalog lacks");
            if (mySceneOperation) {
                mySceneOperation->release();
            }
            return false;
        }
    }
    stageData = *stage;
    if (curMapCode == "10001") {
        world().prefs().set("FirstStart", 6);
    }
    if (noTouchPanelObj)
        noTouchPanelObj->set_active(true);
    if (!is_running(AdCountFunc)) {
        AdCountFunc = StartAdViewCount();
    }
    if (rewardBtnRect)
        rewardBtnRect->set_active(false);
    blockStorageSize = stageData->storageSize;
    useSpin = stageData->useSpin;
    TileSetting();
    blockStartPosSet = {};

    const auto& blocks = *stageData->BlockDataSet;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const StageData::BlockData& record = blocks[i];
        CreateNewTile(record.tileNum, record.colorNum);  // every shape was found above
        eng::Object& block = *gameTileSet.back();
        TileMove& move = *block.get_component<TileMove>();
        move.blockNum = static_cast<int>(i);
        if (const int steps = tessera::StartingTurnSteps(record.rotateNum); steps != 0) {
            ChangeTileData(move.tileData, steps, block, move);
            StartTileMoveFunc(move.curTilePosSet);
        }
        block.set_parent(readyTileUIObj.get(), true);
        block.set_as_first_sibling();
        eng::kill_tweens(block);
        move.curTilePosSet.reset();
        block.set_anchored_position({record.xPos, record.yPos});
        auto tween =
            eng::tween_scale(block, eng::Vec3{blockStorageSize, blockStorageSize, blockStorageSize},
                             0.5f)
                .set_ease(eng::Ease::OutBack)
                .set_delay(static_cast<float>(i) * 0.1f);
        if (i + 1 == blocks.size()) {
            const eng::Ref<StageHelp> help(StageHelp::GetInstance());
            tween.on_complete([help] {
                if (StageHelp* h = help.get())
                    h->EasyModeSetting();
            });
        }
        CreateShadowBlock(record.tileNum, block);
    }
    if (blocks.empty()) {
        if (StageHelp* help = StageHelp::GetInstance())
            help->EasyModeSetting();
    }
    CreateEmptyCells();
    return true;
}

void GameManager::CreateEmptyCells() {
    if (!stageData || !stageData->emptyDataSet) {
        return;
    }
    const auto& empties = *stageData->emptyDataSet;
    const std::size_t first = emptyTileSet.size();
    for (std::size_t j = 0; j < empties.size(); ++j) {
        CreateNewTile(-1, 0);
        if (emptyTileSet.size() <= first + j) {
            break;
        }
        eng::Object& cell = *emptyTileSet[first + j];
        EmptyTileMove& move = *cell.get_component<EmptyTileMove>();
        cell.set_parent(gameTileUIObj.get(), true);
        eng::kill_tweens(cell);
        move.curTilePosSet.reset();
        cell.set_anchored_position(
            EmptyTileStartPosSetting(empties[j].xPos, empties[j].yPos, move.tileData, move));
        eng::tween_scale(cell, 1.f, 0.5f)
            .set_ease(eng::Ease::OutBack)
            .set_delay(static_cast<float>(j) * 0.1f);
    }
}

void GameManager::ShowCoinBalance() {
    if (CoinViewObj* coins = coinViewObj.get()) {
        coins->SettingCoinNum(StoredValue(world().prefs(), "Coin"));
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
            continue;
        }
        ++db->curRewardAdObjShowTime;
        if (db->curRewardAdObjShowTime > db->rewardAdObjShowTime) {
            db->curRewardAdObjShowTime = 0;
            db->rewardAdObjShowTime = world().random().range_int(90, 179);
            ShowRewardObj();
        }
    }
}

void GameManager::ShowPausePopup() {
    if (pausePopupObj && !pausePopupObj->active_self()) {
        pausePopupObj->set_active(true);
    }
}
