// The driver's "game" topic (board, tray, hints, clear, settings) and the "stage", "record" and
// "restore" commands.
#include "game/driver/GameDriver.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/Driver.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/driver/StoryDriver.h"
#include "game/editor/EditorDump.h"
#include "game/main/HorizontalScrollSnap.h"
#include "game/main/MainManager.h"
#include "game/main/StageSelectManager.h"
#include "game/play/BlockTray.h"
#include "game/play/ClearPopupEvent.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameManager.h"
#include "game/play/StageClear.h"
#include "game/play/StageHelp.h"
#include "game/play/TileMove.h"
#include "game/play/TileReadyBox.h"
#include "logic/BoardText.h"
#include "logic/PrefKeys.h"
#include "logic/Shelf.h"
#include "logic/StageRef.h"

namespace tessera {

namespace {

using Json = eng::Driver::Json;

// The whole text has to be a number that fits an int: "12a", "+5", an empty text and 99999999999
// all throw, while "-1" passes.
int ToInt(const std::string& s) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        throw std::invalid_argument("not a whole number: " + s);
    }
    return v;
}

// Keeps two decimals: 12.3456 becomes 1234.56, rounds to 1235 and comes out as 12.35.
float Round(float v) {
    return std::round(v * 100) / 100;
}

Json Screen(const eng::World& world, const eng::Object& o) {
    const eng::Vec2 s = world.view().world_to_screen(o.world_position());
    return Json::array({Round(s.x), Round(s.y)});
}

// Null means the piece has no cells set at all, which differs from an empty list. Each cell is
// written as [column, row].
Json Cells(const std::optional<std::vector<tessera::Cell>>& cells) {
    if (!cells) {
        return nullptr;
    }
    Json list = Json::array();
    for (const tessera::Cell c : *cells) {
        list.push_back({c.col, c.row});
    }
    return list;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The last return is reached only by a value with no case.
const char* KindName(tessera::OutlineKind k) {
    switch (k) {
        case tessera::OutlineKind::Empty:
            return "empty";
        case tessera::OutlineKind::OneSide:
            return "oneSide";
        case tessera::OutlineKind::Line:
            return "line";
        case tessera::OutlineKind::Diagonal:
            return "diagonal";
        case tessera::OutlineKind::Stair:
            return "stair";
        case tessera::OutlineKind::Corner:
            return "corner";
        case tessera::OutlineKind::Shadow:
            return "shadow";
    }
    return "empty";
}

// A board text as a list of rows, top row first.
Json TextRows(const std::string& text) {
    // A row is added when its newline is met, so every row must end in one: "ab\ncd\n" gives two
    // rows, while "ab\ncd" gives only "ab".
    Json rows = Json::array();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            rows.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return rows;
}

Json DumpGame(const eng::Driver& driver, eng::World& world) {
    GameManager* gm = GameManager::GetInstance();
    const BlockTray* blockTray = BlockTray::GetInstance();
    const StageHelp* help = StageHelp::GetInstance();
    const StageClear* stageClear = StageClear::GetInstance();
    // All four are required up front, which lets the rest of the function use them without
    // checking again.
    if (gm == nullptr || blockTray == nullptr || help == nullptr || stageClear == nullptr) {
        throw std::runtime_error("no game scene is loaded");
    }
    Json blocks = Json::array();
    for (const auto& ref : blockTray->gameTileSet) {
        const eng::Object* o = ref.get();
        const TileMove* m = o != nullptr ? o->get_component<TileMove>() : nullptr;
        if (m == nullptr) {
            continue;
        }
        // A piece is locked when its group lets touches pass through it. One being dragged is left
        // out of this, so a group that ignores touches during a drag does not read as a lock.
        const bool locked = m->myGroup && !m->myGroup->blocks_raycasts && !m->isDragOn;
        blocks.push_back({{"blockNum", m->blockNum},
                          {"tileNum", m->tileData.tileNum},
                          {"rotateNum", m->RotateNum()},
                          {"tileWidth", m->tileData.tileWidth},
                          {"tileHeight", m->tileData.tileHeight},
                          {"activeTileSet", m->tileData.activeTileSet},
                          {"inTray", !m->IsGameOn()},
                          {"locked", locked},
                          {"curTilePosSet", Cells(m->curTilePosSet)},
                          {"screen", Screen(world, *o)}});
    }
    Json empties = Json::array();
    for (const auto& ref : blockTray->emptyTileSet) {
        if (const eng::Object* o = ref.get()) {
            const auto* m = o->get_component<EmptyTileMove>();
            empties.push_back(
                {{"curTilePosSet", m != nullptr ? Cells(m->curTilePosSet) : Json(nullptr)},
                 {"screen", Screen(world, *o)}});
        }
    }
    Json pieces = Json::array();
    for (const auto& p : gm->sideLinePieces) {
        pieces.push_back(
            {{"kind", KindName(p.kind)}, {"row", p.row}, {"col", p.col}, {"turn", p.turn}});
    }
    Json overlaps = Json::array();
    for (int r = 0; r < blockTray->overlapTileImgSet.rows(); ++r) {
        for (int c = 0; c < blockTray->overlapTileImgSet.cols(); ++c) {
            if (blockTray->overlapTileImgSet.at(r, c)) {
                // The grid is read by row and column but written as [column, row], the same order
                // as in Cells, so the two can be compared directly.
                overlaps.push_back({c, r});
            }
        }
    }
    const auto shown = [](const GameManager::ObjRef& o) { return o && o->active_in_hierarchy(); };
    Json ghosts = Json::array();
    for (const auto& ref : help->hintTileSet) {
        const eng::Object* o = ref.get();
        const TileMove* m = o != nullptr ? o->get_component<TileMove>() : nullptr;
        // Hidden hint tiles are skipped, so the list holds just the ghosts on the screen. Their
        // rotation is a float and is rounded to the nearest whole number for the dump.
        if (m != nullptr && o->active_in_hierarchy()) {
            ghosts.push_back({{"tileNum", m->tileData.tileNum},
                              {"rotateNum", static_cast<int>(std::lround(o->local_rotation()))},
                              {"screen", Screen(world, *o)}});
        }
    }
    Json clear = {{"popupShown", shown(stageClear->gameClearPopup)},
                  {"caption", ""},
                  {"buttonsShown", false}};
    if (const ClearPopupEvent* popup = stageClear->clearPopupEvent.get()) {
        if (popup->clearText) {
            clear["caption"] = popup->clearText->text;
        }
        // In place: shown at full size (they grow from nothing when the popup opens).
        bool inPlace = shown(stageClear->gameClearPopup);
        // One missing, hidden or still growing button is enough to make this false: with two at
        // scale 1 and the third at 0.5, "buttonsShown" stays false. A script can wait for it
        // before it clicks.
        for (const auto& b : {popup->listBtnRect, popup->homeBtnRect, popup->nextBtnRect}) {
            inPlace = inPlace && b && b->active_in_hierarchy() && b->local_scale().x > 0.999f;
        }
        clear["buttonsShown"] = inPlace;
    }
    // Stays 0 when there is no tray or the tray has no line object, so 0 is not proof of a line at
    // the screen's edge.
    float trayLine = 0;
    if (const TileReadyBox* tray = blockTray->tileReadyBox.get();
        tray != nullptr && tray->getBlockLinePos) {
        trayLine = Round(world.view().world_to_screen(tray->getBlockLinePos->world_position()).y);
    }
    return Json{
        {"N", gm->tileInfoSet.rows},
        {"tileSize", gm->tileSize},
        {"TileMapSize", gm->TileMapSize},
        {"imgXStartPos", gm->imgXStartPos},
        {"curMapCode", gm->curMapCode},
        {"useSpin", blockTray->useSpin},
        {"blockStorageSize", blockTray->blockStorageSize},
        // The board at a glance, top row first: '#' picture cell, '.' free cell, upper case or
        // 'x' out of play; and the cover count of every cell ('.' for none).
        {"board", TextRows(tessera::BoardToText(gm->tileInfoSet))},
        {"cover", TextRows(tessera::CoverToText(gm->tileInfoSet))},
        {"sideLineTileSet", pieces},
        {"gameTileSet", blocks},
        {"emptyTileSet", empties},
        {"shadowTileObj", blockTray->shadowTileObj
                              ? Json{{"screen", Screen(world, *blockTray->shadowTileObj)}}
                              : Json(nullptr)},
        {"tileNextPos", {Round(blockTray->tileNextPos.x), Round(blockTray->tileNextPos.y)}},
        {"overlaps", overlaps},
        {"trayLineScreenY", trayLine},
        {"boardOrigin",
         blockTray->gameTileUIObj ? Screen(world, *blockTray->gameTileUIObj) : Json(nullptr)},
        {"uiScale", world.view().ui_scale()},
        {"noTouchPanelObj", shown(gm->noTouchPanelObj)},
        {"spinObj", shown(blockTray->spinObj)},
        {"curHintShowNum", help->curHintShowNum},
        {"hintTileSet", ghosts},
        {"clear", clear},
        {"settings", DumpGameSettings(driver, world)},
    };
}

}  // namespace

// Records which stage the game scene is to play, so it has to run before that scene is loaded. A
// negative chapter asks for the one implied by the key. The checks come before the writes, so a
// call that throws leaves the earlier choice in place.
void ChooseStage(const std::string& key, int zone, int chapter) {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        throw std::runtime_error("no DataBase in the loaded scenes");
    }
    // Runs before the shelf test, so a shelf key must be a whole number as well.
    const int n = ToInt(key);
    // The player's own pictures are shown from the first planet.
    if (tessera::IsShelfKey(key)) {
        // A negative chapter becomes 0 here and the zone is always stored as 0. The early return
        // also leaves the saved planet page and big-map view untouched.
        db->curChapter = chapter = std::max(chapter, 0);
        db->stageChoice = StageRef{key, 0, chapter};
        db->returnMain = true;
        return;
    }
    if (chapter < 0) {
        // Big-map keys start at 10000 and carry the chapter in their hundreds: 10203 gives 203 /
        // 100 = 2. Smaller keys carry it in their thousands, counted from 1: 3015 gives 3 - 1 = 2.
        chapter = n >= 10000 ? (n - 10000) / 100 : n / 1000 - 1;
    }
    // Catches a bad chapter from the caller and one derived from a key out of range alike: key 999
    // gives -1 and key 5000 gives 4, and both throw.
    if (chapter < 0 || chapter > 3) {
        throw std::invalid_argument("chapter must be 0 to 3");
    }
    // Only big maps are divided into zones. For other keys the zone is not checked, and 0 is
    // stored whatever was passed.
    if (n >= 10000 && (zone < 1 || zone > 25)) {
        throw std::invalid_argument("a big map needs a zone from 1 to 25");
    }
    db->curChapter = chapter;
    db->stageChoice = StageRef{key, n >= 10000 ? zone : 0, chapter};
    db->returnMain = true;
    eng::Prefs& prefs = db->world().prefs();
    // The saved page and the chapter's view flag are set to match the choice: key 10203 stores
    // page 2 and flag 1 for chapter 2, and key 3015 stores page 2 and flag 0.
    prefs.set(PrefKey::MainPlanetPage, chapter);
    prefs.set(PrefKey::BigMapView(chapter), n >= 10000 ? 1 : 0);
}

// Returns false only while Main is the current scene but its manager is missing or not yet
// accepting operations. Nothing has been changed by then, so the caller can run a frame and try
// again. Bad arguments throw instead, out of ChooseStage.
bool EnterStage(eng::World& world, const std::string& key, int zone, int chapter) {
    MainManager* main = nullptr;
    if (world.scenes().current() == "Main") {
        main = world.find_first<MainManager>();
        if (main == nullptr || !main->mySceneOperation) {
            return false;
        }
    }
    // Must come before both ways into the game below, since the choice is what they carry over.
    // From Main the manager's own button handler makes the change; from any other scene Game is
    // loaded directly.
    ChooseStage(key, zone, chapter);
    if (main != nullptr) {
        main->GoGameSceneButton();
    } else {
        world.scenes().load("Game");
    }
    return true;
}

void InstallGameDriver(eng::Driver& driver, eng::World& world) {
    driver.add_command("stage", [&world, &driver](const std::vector<std::string>& a, Json& out) {
        if (a.empty() || a.size() > 3) {
            throw std::invalid_argument("usage: stage KEY [ZONE] [CHAPTER]");
        }
        const int zone = a.size() > 1 ? ToInt(a[1]) : 0;
        // -1 tells ChooseStage to work the chapter out from the key.
        const int chapter = a.size() > 2 ? ToInt(a[2]) : -1;
        // A main screen that is still coming up gets the frames it needs to start.
        constexpr int startFrames = 10;
        // Tries once at once and then after each of up to ten frames; the eleventh refusal throws.
        // A wrong key or zone ends the loop straight away, as its exception passes through.
        for (int i = 0; !EnterStage(world, a[0], zone, chapter); ++i) {
            if (i == startFrames) {
                throw std::runtime_error("the main screen did not start");
            }
            driver.frames(1);
        }
        // The scene's name is read only after these frames, so a change that takes effect in a
        // later frame is already reported.
        driver.frames(3);
        out["scene"] = world.scenes().current();
    });
    driver.add_dump_topic("game", [&world, &driver](const std::vector<std::string>&) {
        Json game = DumpGame(driver, world);
        // The editor's state travels inside the "game" topic, under its own key.
        game["editor"] = DumpEditor(world, driver);
        return game;
    });
    // The story and editor drivers are installed from here, so a caller that installs this one
    // must not install them again.
    InstallStoryDriver(driver, world);
    InstallEditorDriver(driver, world);
    driver.add_command("record", [](const std::vector<std::string>& a, Json& out) {
        if (!a.empty())
            throw std::invalid_argument("usage: record");
        DataBase* db = DataBase::GetInstance();
        if (db == nullptr)
            throw std::runtime_error("no DataBase in the loaded scenes");
        out["record"] = db->GameDataToString();
    });
    driver.add_command("restore", [](const std::vector<std::string>& a, Json& out) {
        if (a.size() > 1)
            throw std::invalid_argument("usage: restore TEXT");
        DataBase* db = DataBase::GetInstance();
        if (db == nullptr)
            throw std::runtime_error("no DataBase in the loaded scenes");
        // A refused text ends in an error, so "record" is written to the answer only after a
        // successful restore.
        if (!db->StringToGameData(a.empty() ? std::string() : a[0])) {
            throw std::invalid_argument("record rejected or not saved: see the log");
        }
        // Reports the text the data controller now holds, not the argument; an unset one reads as
        // empty.
        out["record"] = db->data.value_or("");
    });
}

}  // namespace tessera
