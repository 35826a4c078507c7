// What happens when a stage is solved, and the ways out of the stage.
#include "game/play/StageClear.h"

#include <charconv>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/SpriteData.h"
#include "game/common/StorePrefs.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"
#include "game/play/GamePopups.h"
#include "game/play/OptionManager.h"
#include "game/play/StageHelp.h"
#include "game/services/GPGSMng.h"
#include "game/services/GPGSMyIDs.h"
#include "logic/BoardGeometry.h"
#include "logic/StageRules.h"

namespace {

// The achievement for the first cleared stage.
constexpr const char* kFirstStepAchievement = GPGSMyIDs::achievement_first_step;

std::optional<int> ParseMapCode(const std::string& code) {
    int n = 0;
    const auto r = std::from_chars(code.data(), code.data() + code.size(), n);
    if (r.ec != std::errc() || r.ptr != code.data() + code.size()) {
        return std::nullopt;
    }
    return n;
}

// Throws a piece off the board: sideways, down with a little swing back first, turning.
void FallOff(eng::World& world, eng::Object& piece) {
    eng::kill_tweens(piece);
    eng::Random& random = world.random();
    const float x = static_cast<float>(random.range_int(-400, 399));
    eng::tween_anchor_pos_x(piece, x, 0.7f).set_ease(eng::Ease::InSine);
    const float overshoot = random.range_float(2, 4);
    eng::tween_anchor_pos_y(piece, -800, 0.7f).set_ease(eng::Ease::InBack, overshoot);
    const float angle = static_cast<float>(random.range_int(-360, 359));
    eng::tween_rotate(piece, angle, 0.7f, eng::RotateMode::Shortest).set_ease(eng::Ease::InSine);
    // The fall ends inside the tray, under the popup: the pieces fade as they land there.
    eng::CanvasGroup* group = piece.get_component<eng::CanvasGroup>();
    if (group == nullptr) {
        group = &piece.add_component<eng::CanvasGroup>();
    }
    eng::tween_fade(*group, 0, 0.35f).set_delay(0.35f).set_ease(eng::Ease::Linear);
}

// The cloud copy follows the progress: it is written after every clear and whenever the game
// scene is left, so that a reinstall loses at most the stage being played.
void WriteCloudCopy() {
    if (GPGSMng* gpgs = GPGSMng::GetInstance()) {
        gpgs->SaveToCloud();
    }
}

}  // namespace

eng::Routine StageClear::ClearEventStart() {
    // The board's controller and the tray share this object, so they normally outlive this
    // routine.
    const eng::Ref<GameManager> board = gameManager;
    const eng::Ref<BlockTray> tray = blockTray;
    if (!board || !tray) {
        co_return;
    }
    eng::World& w = world();
    DataBase* db = DataBase::GetInstance();
    if (GPGSMng* gpgs = GPGSMng::GetInstance()) {
        gpgs->PostAchievement(kFirstStepAchievement);
    }
    // The reward offer's clock runs on the board's controller.
    const auto stopOfferClock = [&gm = *board] {
        if (gm.is_running(gm.AdCountFunc)) {
            gm.stop_routine(gm.AdCountFunc);
        }
        gm.AdCountFunc = {};
    };
    stopOfferClock();

    StorePrefs prefs(w.prefs());
    if (db != nullptr && board->mapData) {
        const MapData& mapData = *board->mapData;
        if (tessera::RecordClear(prefs, mapData.bigMap, board->key, board->bigMapZoneNum,
                                 db->gameSkipMode)) {
            db->stageClr = true;
        }
        if (mapData.bigMap) {
            // Complete from the last zone on, whichever way the player leaves; the board plays
            // the event the next time it opens.
            tessera::RecordMapComplete(prefs, std::to_string(board->key), mapData.ZoneCount(),
                                       mapData.completeDivision.value_or(std::vector<int>{}));
        }
        const std::optional<int> code = ParseMapCode(board->curMapCode);
        const std::optional<int> page = code ? tessera::NormalScrollPage(*code) : std::nullopt;
        const auto pageKey = tessera::NormalScrollPosKey(db->curChapter);
        if (page && pageKey) {
            w.prefs().set(*pageKey, *page);
        }
    }
    WriteCloudCopy();
    stopOfferClock();

    if (gameClearPopup) {
        gameClearPopup->set_active(true);
    }
    if (tray->spinObj) {
        tray->spinObj->set_active(false);
    }
    for (const GameManager::ObjRef& block : tray->gameTileSet) {
        if (block) {
            eng::kill_tweens(*block);
            eng::shake_anchor_pos(*block, 1, {1, 1}, 20, 0, false).set_ease(eng::Ease::Linear);
        }
    }
    co_await eng::WaitSeconds{1};
    if (!board || !tray) {
        co_return;
    }
    const GameManager& gm = *board;

    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playEFT(sound->game_GlassDistroy);
    }
    if (const StageHelp* help = StageHelp::GetInstance()) {
        for (const StageHelp::ObjRef& ghost : help->hintTileSet) {
            if (ghost) {
                ghost->set_active(false);
            }
        }
    }
    for (const GameManager::ObjRef& block : tray->gameTileSet) {
        if (block) {
            FallOff(w, *block);
        }
    }
    for (const GameManager::ObjRef& piece : gm.sideLineTileSet) {
        if (!piece) {
            continue;
        }
        if (piece->tag() == "SideShadow") {
            piece->set_active(false);
        } else if (piece->tag() == "BlockShadow") {
            eng::kill_tweens(*piece);
            eng::tween_scale(*piece, 0.f, 0.5f).set_ease(eng::Ease::InBack);
        } else {
            FallOff(w, *piece);
        }
    }
    for (const GameManager::ObjRef& cell : tray->emptyTileSet) {
        if (cell) {
            FallOff(w, *cell);
        }
    }

    // The picture sweeps into its colours from left to right, one column after another.
    const SpriteData* sprites = SpriteData::GetInstance();
    const tessera::BoardCells& cells = gm.tileInfoSet;
    for (int r = 0; r < cells.rows; ++r) {
        for (int c = 0; c < cells.cols; ++c) {
            const auto pixel = tessera::CellToPicture(gm.boardLayout, {c, r});
            const GameManager::ObjRef& cell = gm.tileObjSet.at(r, c);
            eng::Image* img = cell ? cell->get_component<eng::Image>() : nullptr;
            if (!pixel || pixel->px >= gm.width || pixel->py >= gm.height || img == nullptr ||
                cells.isAnswer[cells.Index(c, r)] == 0) {
                continue;
            }
            const eng::Color colour = gm.ColorAt(pixel->px, pixel->py);
            if (sprites != nullptr) {
                img->sprite = sprites->ClearTileSprite;
            }
            img->color = eng::Color::white();
            eng::tween_color(*img, colour, 1).set_delay(0.2f * static_cast<float>(pixel->px));
        }
    }
}

void StageClear::NextStageEvent() {
    GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return;
    }
    DataBase* db = DataBase::GetInstance();
    const std::optional<int> n = ParseMapCode(gm->curMapCode);
    if (db == nullptr || !n) {
        GoListEvent();
        return;
    }
    StageRef next = gm->CurrentStage();
    if (!next.IsBigMapZone()) {
        next.mapKey = std::to_string(*n + 1);
    } else {
        StorePrefs prefs(world().prefs());
        const std::vector<int> listed =
            gm->mapData ? gm->mapData->completeDivision.value_or(std::vector<int>{})
                        : std::vector<int>{};
        const std::optional<int> zone = tessera::NextOpenZone(prefs, *n, next.zone, listed);
        if (!zone) {
            GoListEvent();
            return;
        }
        next.mapKey = std::to_string(*n);
        next.zone = *zone;
        // The choice moves on to that zone even when it is played from the board, not here.
        db->stageChoice = next;
    }

    const StageData* nextStage = db->FindStage(next.StageKey());
    bool inPlace = nextStage != nullptr && nextStage->BlockDataSet.has_value();
    if (inPlace && !next.IsBigMapZone()) {
        // A page of twelve completed by this clear: back to the list, where it is celebrated.
        const int chapter = gm->curChapterNum;
        const bool known = chapter >= 0 && chapter < DataBase::maxChapter;
        const int remembered =
            known && chapter < static_cast<int>(db->prevNormalStageClearNum.size())
                ? db->prevNormalStageClearNum[chapter]
                : 0;
        inPlace = known && remembered == db->CurClearNormalMapNum(chapter);
    }
    if (!inPlace) {
        GoListEvent();
        return;
    }
    gm->TakeStage(next);
    db->stageClr = false;
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    if (gameClearPopup) {
        gameClearPopup->set_active(false);
    }
    const GamePopups* popups = GamePopups::GetInstance();
    if (OptionManager* options = popups != nullptr ? popups->optionManager.get() : nullptr) {
        options->OptionStartSetting();
    }
    gm->MapChange();
}

void StageClear::GoListEvent() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    WriteCloudCopy();
    if (GameManager* gm = gameManager.get(); gm != nullptr && gm->mySceneOperation) {
        gm->mySceneOperation->release();
    }
}

void StageClear::GoHomeEvent() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    if (DataBase* db = DataBase::GetInstance()) {
        db->returnMain = false;
    }
    WriteCloudCopy();
    if (GameManager* gm = gameManager.get(); gm != nullptr && gm->mySceneOperation) {
        gm->mySceneOperation->release();
    }
}
