// What happens when a stage is solved, and the ways out of the stage.
#include <charconv>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/SpriteData.h"
#include "game/common/StorePrefs.h"
#include "game/play/GameManager.h"
#include "game/play/OptionManager.h"
#include "game/services/GPGSMng.h"
#include "game/services/GPGSMyIDs.h"
#include "logic/BoardGeometry.h"
#include "logic/StageRules.h"

namespace {

// The achievement for the first cleared stage.
constexpr const char* kFirstStepAchievement = GPGSMyIDs::achievement_first_step;

// The whole string must be a number that fits an int: "12" gives 12, while "12a", an empty string
// or an overflowing number gives nullopt.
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
    // The shake from ClearEventStart moves the same anchored position, so it must be gone before
    // the fall starts.
    eng::kill_tweens(piece);
    eng::Random& random = world.random();
    const float x = static_cast<float>(random.range_int(-400, 399));
    eng::tween_anchor_pos_x(piece, x, 0.7f).set_ease(eng::Ease::InSine);
    // The overshoot sets how far the piece swings back before it drops; a random one per piece
    // keeps them from moving in step.
    const float overshoot = random.range_float(2, 4);
    eng::tween_anchor_pos_y(piece, -800, 0.7f).set_ease(eng::Ease::InBack, overshoot);
    const float angle = static_cast<float>(random.range_int(-360, 359));
    eng::tween_rotate(piece, angle, 0.7f, eng::RotateMode::Shortest).set_ease(eng::Ease::InSine);
    // The fall ends inside the tray, under the popup: the pieces fade as they land there.
    eng::CanvasGroup* group = piece.get_component<eng::CanvasGroup>();
    // An existing CanvasGroup is reused, so a piece never gets a second one. The fade waits 0.35 s
    // and lasts 0.35 s, ending together with the 0.7 s fall.
    if (group == nullptr) {
        group = &piece.add_component<eng::CanvasGroup>();
    }
    eng::tween_fade(*group, 0, 0.35f).set_delay(0.35f).set_ease(eng::Ease::Linear);
}

}  // namespace

// Runs the whole clear. Progress is recorded before the first wait, so it does not depend on the
// animation being played to its end. After that come the popup, the shake, the fall of the pieces
// and the colouring of the picture.
eng::Routine GameManager::ClearEventStart() {
    eng::World& w = world();
    DataBase* db = DataBase::GetInstance();
    if (GPGSMng* gpgs = GPGSMng::GetInstance()) {
        gpgs->PostAchievement(kFirstStepAchievement);
    }
    const auto stopOfferClock = [this] {
        if (is_running(AdCountFunc)) {
            stop_routine(AdCountFunc);
        }
        AdCountFunc = {};
    };
    stopOfferClock();

    StorePrefs prefs(w.prefs());
    if (db != nullptr && mapData) {
        // stageClr is raised only when RecordClear returns true, and NextStageEvent lowers it
        // again when play goes on in place.
        if (tessera::RecordClear(prefs, mapData->bigMap, key, bigMapZoneNum, db->gameSkipMode)) {
            db->stageClr = true;
        }
        const std::optional<int> code = ParseMapCode(curMapCode);
        const std::optional<int> page = code ? tessera::NormalScrollPage(*code) : std::nullopt;
        const auto pageKey = tessera::NormalScrollPosKey(db->curChapter);
        // The scroll position is saved only when the map code is a number and the rules give both
        // a page and a key; otherwise the stored one stays as it was.
        if (page && pageKey) {
            w.prefs().set(*pageKey, *page);
        }
    }
    stopOfferClock();

    if (gameClearPopup) {
        gameClearPopup->set_active(true);
    }
    if (spinObj) {
        spinObj->set_active(false);
    }
    for (const ObjRef& block : gameTileSet) {
        if (block) {
            eng::kill_tweens(*block);
            eng::shake_anchor_pos(*block, 1, {1, 1}, 20, 0, false).set_ease(eng::Ease::Linear);
        }
    }
    // Matches the 1 s length of the shake, so the pieces break away just as it ends.
    co_await eng::WaitSeconds{1};

    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playEFT(sound->game_GlassDistroy);
    }
    for (const ObjRef& ghost : hintTileSet) {
        if (ghost) {
            ghost->set_active(false);
        }
    }
    for (const ObjRef& block : gameTileSet) {
        if (block) {
            FallOff(w, *block);
        }
    }
    // The tag decides how a piece leaves: side shadows vanish at once, block shadows shrink away
    // in place, and the rest fall with the blocks.
    for (const ObjRef& piece : sideLineTileSet) {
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
    for (const ObjRef& cell : emptyTileSet) {
        if (cell) {
            FallOff(w, *cell);
        }
    }

    // The picture sweeps into its colours from left to right, one column after another.
    const SpriteData* sprites = SpriteData::GetInstance();
    for (int r = 0; r < tileInfoSet.rows; ++r) {
        for (int c = 0; c < tileInfoSet.cols; ++c) {
            // Board cells and picture pixels use different coordinates, so each cell is converted
            // first. Cells with no pixel inside the picture, with no image, or not part of the
            // answer keep their look.
            const auto pixel = tessera::CellToPicture(boardLayout, {c, r});
            eng::Image* img =
                tileObjSet.at(r, c) ? tileObjSet.at(r, c)->get_component<eng::Image>() : nullptr;
            if (!pixel || pixel->px >= width || pixel->py >= height || img == nullptr ||
                tileInfoSet.isAnswer[tileInfoSet.Index(c, r)] == 0) {
                continue;
            }
            const eng::Color colour = ColorAt(pixel->px, pixel->py);
            if (sprites != nullptr) {
                img->sprite = sprites->ClearTileSprite;
            }
            img->color = eng::Color::white();
            // The delay follows the picture column, not the board column: column 0 starts at once,
            // and column 5 starts after 1 s and is fully coloured at 2 s.
            eng::tween_color(*img, colour, 1).set_delay(0.2f * static_cast<float>(pixel->px));
        }
    }
}

// Goes straight to the following stage when it can, and otherwise falls back to GoListEvent. A
// normal stage leads to the next map number, so 12 leads to 13; a zone of a big map leads to the
// next open zone of the same map. Nothing about the current stage changes until the move in place
// is certain, except stageChoice for zones.
void GameManager::NextStageEvent() {
    DataBase* db = DataBase::GetInstance();
    const std::optional<int> n = ParseMapCode(curMapCode);
    if (db == nullptr || !n) {
        GoListEvent();
        return;
    }
    StageRef next = CurrentStage();
    if (!next.IsBigMapZone()) {
        next.mapKey = std::to_string(*n + 1);
    } else {
        StorePrefs prefs(world().prefs());
        const std::vector<int> listed =
            mapData ? mapData->completeDivision.value_or(std::vector<int>{}) : std::vector<int>{};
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

    const StageData* nextStage = db->stageData.find(next.StageKey());
    // A stage can be played in place only if it is in the stage data and has its blocks.
    bool inPlace = nextStage != nullptr && nextStage->BlockDataSet.has_value();
    if (inPlace && !next.IsBigMapZone()) {
        // A page of twelve completed by this clear: back to the list, where it is celebrated.
        const int chapter = curChapterNum;
        const bool known = chapter >= 0 && chapter < DataBase::maxChapter;
        // A chapter past the end of the remembered list counts as 0 clears. Play goes on only
        // while the remembered count equals the current one: 11 remembered against 12 now goes
        // back to the list, as does a chapter number outside the known range.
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
    // From here the move is certain. The click is played only now because GoListEvent plays its
    // own, and MapChange comes last, once the new stage is taken and the popup is hidden.
    TakeStage(next);
    db->stageClr = false;
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    if (gameClearPopup) {
        gameClearPopup->set_active(false);
    }
    if (OptionManager* options = optionManager.get()) {
        options->OptionStartSetting();
    }
    MapChange();
}

// Asks for the cloud save before mySceneOperation is released. NextStageEvent also ends here
// whenever it cannot go on in place.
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

// Unlike GoListEvent, this clears returnMain before the release and asks for no cloud save.
void GameManager::GoHomeEvent() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    if (DataBase* db = DataBase::GetInstance()) {
        db->returnMain = false;
    }
    if (mySceneOperation) {
        mySceneOperation->release();
    }
}
