// Playing without a pointer: stages solved by the keyboard and by a controller's buttons alone
// through the driver's `key` and `button`, the undo history walked back and forth, and every
// button of the main and game screens reached by the keys' focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameHarness.h"
#include "KeyPlay.h"
#include "engine/Graphic.h"
#include "logic/BoardGeometry.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;
using stagecheck::StageRef;

// Stage 1003 turns its blocks and has an empty cell on picture cell (13, 14).
const StageRef kSpinStage{"1003", "1003", 0};

Json Keys(GameHarness& h) {
    return h.dump("game").at("keys");
}

// Tab until the focus is on the empty cell.
void ChooseEmptyCell(GameHarness& h) {
    for (int i = 0; i < 40 && Keys(h).at("focus").value("kind", Json()) != "empty"; ++i) {
        h.run("key tab");
    }
    ASSERT_EQ(Keys(h).at("focus").value("kind", Json()), "empty");
}

// Every test stage, the turning one with its empty cell among them, reaches its clear and
// stores it by the keyboard alone, and the first stage by a controller alone.
TEST(Keys, EveryTestStageIsSolvedByTheKeyboard) {
    GameHarness h;
    for (const StageRef& stage : stagecheck::PlayableStages(TestContent())) {
        SCOPED_TRACE(stage.key);
        EnterStage(h, stage);
        KeyPlay(h, kKeyboard).Solve(stage);
    }
}

TEST(Keys, TheFirstStageIsSolvedByAController) {
    GameHarness h;
    EnterStage(h, {"1001", "1001", 0});
    KeyPlay(h, kController).Solve({"1001", "1001", 0});
}

// The empty cell is chosen, carried to another picture cell and back by keys, as a drag
// moves it; with it back, the stage is still solved by keys.
TEST(Keys, AnEmptyCellMovesByKeys) {
    GameHarness h;
    EnterStage(h, kSpinStage);
    ChooseEmptyCell(h);
    h.run("key enter");
    h.run("key down");
    h.run("key left");
    h.run("key left");
    h.run("key enter");
    Json empties = h.dump("game").at("emptyTileSet");
    ASSERT_EQ(empties.size(), 1u);
    EXPECT_EQ(empties[0].at("curTilePosSet"), Json::array({Json::array({11, 13})}));
    h.run("key enter");
    h.run("key right");
    h.run("key right");
    h.run("key up");
    h.run("key enter");
    empties = h.dump("game").at("emptyTileSet");
    EXPECT_EQ(empties[0].at("curTilePosSet"), Json::array({Json::array({13, 14})}));
    KeyPlay(h, kKeyboard).Solve(kSpinStage);
}

// Enter where the block cannot land leaves it carried, with a sound; Backspace sends it home.
TEST(Keys, EnterWhereNothingFitsKeepsTheBlockAndBackspaceSendsItHome) {
    GameHarness h;
    EnterStage(h, kSpinStage);
    KeyPlay(h, kKeyboard).ChooseBlock(3);
    h.run("key enter");
    // Into the bottom-left corner: row 0 is out of play.
    for (int i = 0; i < 30; ++i) {
        h.run("key down");
        h.run("key left");
    }
    ASSERT_EQ(Keys(h).at("cursor"), Json::array({0, 0}));
    h.run("key enter");
    EXPECT_TRUE(Keys(h).at("carrying").get<bool>());
    h.run("key backspace");
    h.run("wait 0.4");
    const Json game = h.dump("game");
    EXPECT_FALSE(game.at("keys").at("carrying").get<bool>());
    EXPECT_TRUE(game.at("gameTileSet")[3].at("inTray").get<bool>());
    for (const Json& row : game.at("cover")) {
        EXPECT_EQ(row.get<std::string>().find_first_not_of('.'), std::string::npos) << row;
    }
}

// What a step changes: the board's cells and cover, every block and every empty cell.
Json Snapshot(GameHarness& h) {
    const Json game = h.dump("game");
    Json blocks = Json::array();
    for (const Json& b : game.at("gameTileSet")) {
        blocks.push_back(
            {b.at("inTray"), b.at("rotateNum"), b.at("curTilePosSet"), b.at("activeTileSet")});
    }
    Json empties = Json::array();
    for (const Json& e : game.at("emptyTileSet")) {
        empties.push_back(e.at("curTilePosSet"));
    }
    return {{"board", game.at("board")},
            {"cover", game.at("cover")},
            {"blocks", blocks},
            {"empties", empties}};
}

void TapObject(GameHarness& h, const std::string& name) {
    const Json r = h.run("find " + name).at("objects").at(0).at("rect");
    h.run("tap " + std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
          std::to_string(r[1].get<float>() + r[3].get<float>() / 2));
}

// Undo walks the stage back to its start through a landing, another, a turn, an empty-cell
// move and a return, each state equal to the one before that step; redo walks it forward
// again; a new move drops what lay ahead.
TEST(Keys, UndoWalksBackToTheStartAndRedoForward) {
    GameHarness h;
    EnterStage(h, kSpinStage);
    std::vector<Json> states{Snapshot(h)};
    EXPECT_TRUE(Keys(h).at("undo").at("button").is_null());
    KeyPlay(h, kKeyboard).PlaceBlock(1, {3, 5}, 0);
    states.push_back(Snapshot(h));
    EXPECT_FALSE(Keys(h).at("undo").at("button").is_null());
    KeyPlay(h, kKeyboard).PlaceBlock(3, {3, 10}, 0);
    states.push_back(Snapshot(h));
    h.run("key r");
    h.run("wait 0.4");
    states.push_back(Snapshot(h));
    ChooseEmptyCell(h);
    h.run("key enter");
    h.run("key down");
    h.run("key left");
    h.run("key left");
    h.run("key enter");
    states.push_back(Snapshot(h));
    KeyPlay(h, kKeyboard).ChooseBlock(1);
    h.run("key backspace");
    h.run("wait 0.4");
    states.push_back(Snapshot(h));
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_NE(states[i], states[i - 1]) << "step " << i << " changed nothing";
    }
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        SCOPED_TRACE("undone to state " + std::to_string(i));
        h.run("key ctrl+z");
        h.run("wait 0.4");
        EXPECT_EQ(Snapshot(h), states[i]);
    }
    EXPECT_FALSE(Keys(h).at("undo").at("canUndo").get<bool>());
    EXPECT_TRUE(Keys(h).at("undo").at("button").is_null());
    h.run("key ctrl+z");  // nothing left to undo
    EXPECT_EQ(Snapshot(h), states[0]);
    for (std::size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE("redone to state " + std::to_string(i));
        h.run(i % 2 == 0 ? "key ctrl+y" : "key ctrl+shift+z");
        h.run("wait 0.4");
        EXPECT_EQ(Snapshot(h), states[i]);
    }
    // The on-screen button undoes as Ctrl+Z does.
    TapObject(h, "UndoButton");
    h.run("wait 0.4");
    EXPECT_EQ(Snapshot(h), states[states.size() - 2]);
    EXPECT_TRUE(Keys(h).at("undo").at("canRedo").get<bool>());
    KeyPlay(h, kKeyboard).PlaceBlock(0, {3, 14}, 0);
    EXPECT_FALSE(Keys(h).at("undo").at("canRedo").get<bool>());
}

// Reset clears the history; so does the clear.
TEST(Keys, ResetAndTheClearLeaveNothingToUndo) {
    GameHarness h;
    EnterStage(h, kSpinStage);
    KeyPlay(h, kKeyboard).PlaceBlock(1, {3, 5}, 0);
    ASSERT_TRUE(Keys(h).at("undo").at("canUndo").get<bool>());
    TapObject(h, "ResetButton");
    h.run("wait 0.6");
    EXPECT_FALSE(Keys(h).at("undo").at("canUndo").get<bool>());
    KeyPlay(h, kKeyboard).Solve(kSpinStage);
    EXPECT_FALSE(Keys(h).at("undo").at("canUndo").get<bool>());
    EXPECT_TRUE(Keys(h).at("undo").at("button").is_null());
}

// A hint sends the player's blocks home: that is a step, and undo brings them back.
TEST(Keys, AHintIsAStepLikeAnyOther) {
    GameHarness h;
    h.run("pref set Coin 10");
    EnterStage(h, kSpinStage);
    const Json start = Snapshot(h);
    KeyPlay(h, kKeyboard).PlaceBlock(1, {3, 5}, 0);
    const Json placed = Snapshot(h);
    TapObject(h, "HintButton");
    h.run("wait 0.6");
    EXPECT_EQ(Snapshot(h), start);
    h.run("key ctrl+z");
    h.run("wait 0.4");
    EXPECT_EQ(Snapshot(h), placed);
}

// Every button a player can press now (its rect on the screen) is reached by Tab.
void ExpectTabReaches(GameHarness& h, const Json& rects, const std::string& topic) {
    std::vector<Json> seen;
    for (int i = 0; i < 60; ++i) {
        h.run("key tab");
        const Json focus = topic == "game" ? Keys(h).at("focus") : h.dump(topic).at("focus");
        if (focus.at("rect").is_array()) {
            seen.push_back(focus.at("rect"));
            EXPECT_TRUE(focus.at("ringShown").get<bool>());
        }
    }
    const auto near = [](const Json& a, const Json& b) {
        for (int k = 0; k < 4; ++k) {
            if (std::abs(a[k].get<float>() - b[k].get<float>()) > 1) {
                return false;
            }
        }
        return true;
    };
    for (const auto& el : rects.items()) {
        const Json& r = el.value();
        EXPECT_TRUE(
            std::any_of(seen.begin(), seen.end(), [&](const Json& s) { return near(s, r); }))
            << el.key() << " " << r << " was never focused; Tab goes among "
            << (topic == "game" ? Keys(h) : h.dump(topic)).at("focus").at("reachable");
    }
}

// The rects of a dump's buttons whose middle lies on the 540 x 960 screen.
Json OnScreen(const Json& buttons) {
    Json rects = Json::object();
    for (const auto& el : buttons.items()) {
        const std::string& name = el.key();
        const Json& r = el.value();
        if (r.is_array()) {
            const float x = r[0].get<float>() + r[2].get<float>() / 2;
            const float y = r[1].get<float>() + r[3].get<float>() / 2;
            if (x > 0 && x < 540 && y > 0 && y < 960) {
                rects[name] = r;
            }
        }
    }
    return rects;
}

TEST(Keys, TabReachesEveryButtonOfTheMainAndGameScreens) {
    GameHarness h;
    h.run("wait 3");  // the buttons have slid in
    const Json main = OnScreen(h.dump("main").at("buttons"));
    ASSERT_FALSE(main.empty());
    ExpectTabReaches(h, main, "main");
    EnterStage(h, kSpinStage);
    Json game = Json::object();
    for (const char* name : {"HintButton", "ResetButton", "HomeButton"}) {
        game[name] = h.run(std::string("find ") + name).at("objects").at(0).at("rect");
    }
    ExpectTabReaches(h, OnScreen(game), "game");
}

// The pause popup (Escape or the controller's Start) and the options take the focus to their
// own buttons, every one reached by Tab; Enter on Resume closes the pause.
TEST(Keys, ThePauseAndTheOptionsButtonsAreReachedByKeys) {
    GameHarness h;
    EnterStage(h, kSpinStage);
    const auto shownRects = [](const Json& buttons) {
        Json rects = Json::object();
        for (const auto& el : buttons.items()) {
            if (el.value().at("shown").get<bool>()) {
                rects[el.key()] = el.value().at("rect");
            }
        }
        return rects;
    };
    h.run("key tab");  // a block chosen: the pause must take the focus from it
    h.run("button start");
    h.run("wait 1");
    const Json pause = h.dump("game").at("settings").at("pause");
    ASSERT_TRUE(pause.at("shown").get<bool>());
    ExpectTabReaches(h, OnScreen(shownRects(pause.at("buttons"))), "game");
    for (int i = 0; i < 10 && Keys(h).at("focus").at("name") != "PauseResumeButton"; ++i) {
        h.run("key tab");
    }
    ASSERT_EQ(Keys(h).at("focus").at("name"), "PauseResumeButton");
    h.run("key enter");
    h.run("wait 1");
    EXPECT_FALSE(h.dump("game").at("settings").at("pause").at("shown").get<bool>());
    const Json toggle = h.dump("game").at("settings").at("options").at("toggle");
    ASSERT_TRUE(toggle.at("shown").get<bool>());
    TapObject(h, "OptionToggle");
    h.run("wait 1");
    const Json options = h.dump("game").at("settings").at("options");
    Json rects = Json::object();
    for (const char* name : {"music", "sound", "easyMode"}) {
        if (options.at(name).at("shown").get<bool>()) {
            rects[name] = options.at(name).at("rect");
        }
    }
    ASSERT_FALSE(rects.empty());
    ExpectTabReaches(h, OnScreen(rects), "game");
}

// The arrows move the focus among the main screen's buttons, Left and Right turn the planets,
// and a mouse press hides the ring.
TEST(Keys, ArrowsMoveTheFocusAndThePointerHidesTheRing) {
    GameHarness h;
    h.run("wait 1");
    const int chapter = h.dump("main").at("page").get<int>();
    h.run("key right");
    h.run("wait 1");
    EXPECT_EQ(h.dump("main").at("page").get<int>(), chapter + 1);
    h.run("key left");
    h.run("wait 1");
    EXPECT_EQ(h.dump("main").at("page").get<int>(), chapter);
    h.run("key down");
    const Json focus = h.dump("main").at("focus");
    ASSERT_TRUE(focus.at("name").is_string());
    EXPECT_TRUE(focus.at("ringShown").get<bool>());
    h.run("mouse click 2 2");
    EXPECT_FALSE(h.dump("main").at("focus").at("ringShown").get<bool>());
}

}  // namespace
}  // namespace tessera::testing

namespace tessera::testing {
namespace {

// Tab to a button named `name` on the main screen's focus, then Enter.
void PressByKeys(GameHarness& h, const std::string& name) {
    for (int i = 0; i < 40 && h.dump("main").at("focus").at("name") != name; ++i) {
        h.run("key tab");
    }
    ASSERT_EQ(h.dump("main").at("focus").at("name"), name);
    h.run("key enter");
    h.run("wait 1");
}

// The stage list opens from the keys' focus on Play with Enter, pages with Page Down and Page
// Up, opens a stage with Enter and goes back with Escape.
TEST(Keys, TheStageListOpensPagesAndClosesByKeys) {
    GameHarness h;
    h.run("wait 3");
    for (int i = 0; i < 20 && h.dump("main").at("focus").at("name") != "PlayButton"; ++i) {
        h.run("key tab");
    }
    ASSERT_EQ(h.dump("main").at("focus").at("name"), "PlayButton");
    h.run("key enter");
    h.run("wait 1");
    Json list = h.dump("main").at("list");
    ASSERT_TRUE(list.at("open").get<bool>());
    ASSERT_GT(list.at("pages").get<int>(), 1);
    const int page = list.at("page").get<int>();
    h.run("key pagedown");
    h.run("wait 1");
    EXPECT_EQ(h.dump("main").at("list").at("page").get<int>(), page + 1);
    h.run("key pageup");
    h.run("wait 1");
    EXPECT_EQ(h.dump("main").at("list").at("page").get<int>(), page);
    // The focus went to the list's buttons when it covered Play.
    const Json focus = h.dump("main").at("focus");
    EXPECT_TRUE(focus.at("name").is_string());
    EXPECT_NE(focus.at("name"), "PlayButton");
    h.run("key back");
    h.run("wait 1");
    EXPECT_FALSE(h.dump("main").at("list").at("open").get<bool>());
    // Open again, and a stage's button opens the stage.
    PressByKeys(h, "PlayButton");
    for (int i = 0; i < 40; ++i) {
        const Json name = h.dump("main").at("focus").at("name");
        if (name.is_string() && name.get<std::string>().starts_with("StageBtn_")) {
            break;
        }
        h.run("key tab");
    }
    h.run("key enter");
    h.run("wait 2");
    EXPECT_EQ(h.run("scene").at("scene"), "Game");
}

// The achievements and totals screens open by keys alone, every button of theirs is reached,
// and Enter on Close goes back.
TEST(Keys, TheServicesScreensOpenAndCloseByKeys) {
    GameHarness h;
    h.run("wait 3");
    PressByKeys(h, "AchievementButton");
    Json screen = h.dump("services").at("screens").at("achievements");
    ASSERT_TRUE(screen.is_object());
    Json rects = Json::object();
    for (const char* name : {"nextButton", "closeButton", "totalsButton"}) {
        rects[name] = screen.at(name);
    }
    ExpectTabReaches(h, OnScreen(rects), "main");
    PressByKeys(h, "TotalsButton");
    ASSERT_TRUE(h.dump("services").at("screens").at("leaderboard").is_object());
    PressByKeys(h, "CloseButton");
    EXPECT_TRUE(h.dump("services").at("screens").at("leaderboard").is_null());
    PressByKeys(h, "CloseButton");
    EXPECT_TRUE(h.dump("services").at("screens").at("achievements").is_null());
}

// A big map's board: every zone a player can enter and its close button are reached by Tab,
// Enter on a zone opens its stage, whose pause the controller's Start opens.
TEST(Keys, ABigMapsZonesAreReachedAndEnteredByKeys) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.run("bigmap open 10105");
    h.run("wait 1");
    const Json board = h.dump("bigmap").at("board");
    ASSERT_TRUE(board.at("open").get<bool>());
    Json rects = Json::object();
    for (const Json& zone : board.at("zones")) {
        if (zone.at("interactable").get<bool>()) {
            rects["zone " + std::to_string(zone.at("zone").get<int>())] = zone.at("rect");
        }
    }
    rects["close"] = board.at("closeButton");
    ASSERT_GT(rects.size(), 1u);
    ExpectTabReaches(h, OnScreen(rects), "main");
    const Json& first = board.at("zones").at(0);
    for (int i = 0; i < 40 && h.dump("main").at("focus").at("rect") != first.at("rect"); ++i) {
        h.run("key tab");
    }
    ASSERT_EQ(h.dump("main").at("focus").at("rect"), first.at("rect"));
    h.run("key enter");
    h.run("wait 2");
    ASSERT_EQ(h.run("scene").at("scene"), "Game");
    h.run("button start");  // the pause
    h.run("wait 1");
    ASSERT_TRUE(h.dump("game").at("settings").at("pause").at("shown").get<bool>());
}

// The story goes on with Space, Enter or the controller's A as with taps, page by page to the
// main screen and its last page there.
TEST(Keys, TheStoryGoesOnWithSpaceEnterAndA) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.run("pref set FirstStart 1");
    h.run("load Intro");
    h.run("frames 2");
    const char* keys[] = {"key space", "key enter", "button a"};
    const auto panelShown = [&h] {
        const Json story = h.dump("main").at("story");
        return story.contains("introPanel") && story.at("introPanel").value("shown", false);
    };
    int presses = 0;
    for (; presses < 60; ++presses) {
        if (h.run("scene").at("scene") == "Main" && !panelShown()) {
            break;
        }
        h.run(keys[presses % 3]);
        h.run("frames 2");
    }
    EXPECT_EQ(h.run("scene").at("scene"), "Main");
    EXPECT_FALSE(panelShown());
    // Each press moves one step, as a tap does: the story is not skipped whole.
    EXPECT_GT(presses, 20);
}

// A wild sequence of keys, buttons and taps never breaks the board: whenever nothing is lifted,
// the cover counts are exactly the cells the placed blocks record, and the game goes on.
TEST(Keys, AWildSequenceOfKeysKeepsTheBoardWhole) {
    GameHarness h;
    EnterStage(h, kSpinStage);
    const char* inputs[] = {
        "key tab",    "key shift+tab",    "key left",    "key right", "key up",        "key down",
        "key r",      "key shift+r",      "key enter",   "key space", "key backspace", "key delete",
        "key ctrl+z", "key ctrl+shift+z", "key ctrl+y",  "button b",  "button a",      "button x",
        "button y",   "key f1",           "tap 270 600", "key back",  "key pagedown",  "wait 0.3"};
    std::uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < 500; ++i) {
        h.run(inputs[next() % std::size(inputs)]);
        if (h.run("scene").at("scene") != "Game") {
            h.run("wait 1");
            EnterStage(h, kSpinStage);
            continue;
        }
        const Json game = h.dump("game");
        if (game.at("keys").at("carrying").get<bool>() || game.at("spinObj").get<bool>()) {
            continue;
        }
        int covered = 0;
        for (const Json& row : game.at("cover")) {
            for (const char c : row.get<std::string>()) {
                covered += c == '.' ? 0 : c - '0';
            }
        }
        int recorded = 0;
        for (const Json& b : game.at("gameTileSet")) {
            if (!b.at("inTray").get<bool>() && b.at("curTilePosSet").is_array()) {
                recorded += static_cast<int>(b.at("curTilePosSet").size());
            }
        }
        ASSERT_EQ(covered, recorded) << "after input " << i;
    }
}

// F1 (or the controller's Back) shows the keys in the player's language over the screen; the
// next key closes it and does nothing else.
TEST(Keys, HelpOverlayShowsTheKeysInThePlayersLanguage) {
    for (const char* lang : {"en", "fr"}) {
        SCOPED_TRACE(lang);
        GameHarness h(kCatalog, 540, 960, lang);
        h.run("wait 3");
        h.run(std::string(lang) == "en" ? "key f1" : "button back");
        const auto shown = [&h] {
            const Json found = h.run("find KeysHelp").at("objects");
            return !found.empty() && found.at(0).at("active").get<bool>();
        };
        ASSERT_TRUE(shown());
        const eng::Object* text = h.world.find_object("KeysHelp");
        ASSERT_NE(text, nullptr);
        const auto* label = text->find("Card/Title");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->get_component<eng::Text>()->text,
                  std::string(lang) == "en" ? "Keys and controller" : "Clavier et manette");
        const Json before = h.dump("main").at("focus").at("name");
        h.run("key tab");
        EXPECT_FALSE(shown());
        EXPECT_EQ(h.dump("main").at("focus").at("name"), before);
    }
}

}  // namespace
}  // namespace tessera::testing
