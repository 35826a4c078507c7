// How the game comes up and moves between its scenes: the one surviving container of the
// long-lived controllers, GetInstance across scene changes, the back key with an empty slot,
// and the progress record through the driver.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/driver/GameDriver.h"
#include "game/play/GameManager.h"
#include "game/services/GPGSMng.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;

std::string Scene(GameHarness& h) {
    return h.run("scene").value("scene", "");
}

int Found(GameHarness& h, const std::string& name) {
    return static_cast<int>(h.run("find " + name).at("objects").size());
}

// Taps the centre of a named object, as a finger would.
void TapObject(GameHarness& h, const std::string& name) {
    const Json objects = h.run("find " + name).at("objects");
    ASSERT_EQ(objects.size(), 1u) << name;
    const Json& r = objects.at(0).at("rect");
    const float x = r.at(0).get<float>() + r.at(2).get<float>() / 2;
    const float y = r.at(1).get<float>() + r.at(3).get<float>() / 2;
    h.run("tap " + std::to_string(x) + " " + std::to_string(y));
}

// Waits out the touch blocker of the stage's start, then leaves by the home button.
void GoHome(GameHarness& h) {
    h.run("wait 1.5");
    TapObject(h, "HomeButton");
    h.run("frames 3");
    ASSERT_EQ(Scene(h), "Main");
}

// The game starts in "Main" with one container, renamed "TotalManager" and carrying the
// long-lived controllers, whose DataBase has read the three catalogs.
TEST(SceneFlow, StartsInMainWithTheControllersOnTotalManager) {
    GameHarness h;
    EXPECT_EQ(Scene(h), "Main");
    const eng::Object* container = h.world.find_object("TotalManager");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(Found(h, "TotalManager"), 1);
    EXPECT_EQ(Found(h, "Managers"), 0);
    EXPECT_EQ(DataBase::GetInstance(), container->get_component<DataBase>());
    EXPECT_NE(container->get_component<SoundManager>(), nullptr);
    EXPECT_NE(container->get_component<GPGSMng>(), nullptr);
    const Json catalogs = h.dump("data").at("catalogs");
    EXPECT_EQ(catalogs.at("mapData"), 6);
    EXPECT_EQ(catalogs.at("tileData"), 13);
    EXPECT_EQ(catalogs.at("stageData"), 9);
}

// The copy of the container that comes with the game scene destroys itself at once; the first
// one lives on with its state, into the game and back home.
TEST(SceneFlow, LaterContainersDieAndTheFirstKeepsItsState) {
    GameHarness h;
    eng::Ref<eng::Object> first(h.world.find_object("TotalManager"));
    ASSERT_TRUE(first);
    const eng::Ref<DataBase> db(first->get_component<DataBase>());

    h.run("stage 1002");
    ASSERT_EQ(Scene(h), "Game");
    EXPECT_EQ(Found(h, "Managers"), 0);
    EXPECT_EQ(Found(h, "TotalManager"), 1);
    EXPECT_EQ(h.world.find_object("TotalManager"), first.get());
    EXPECT_EQ(DataBase::GetInstance(), db.get());

    GoHome(h);
    EXPECT_EQ(Found(h, "Managers"), 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(h.world.find_object("TotalManager"), first.get());
    ASSERT_EQ(DataBase::GetInstance(), db.get());
    const Json data = h.dump("data");
    EXPECT_EQ(data.at("curStage"), "1002");
    EXPECT_EQ(data.at("catalogs").at("stageData"), 9);
}

// After a scene change GetInstance finds the new scene's GameManager, never the destroyed one,
// whether the game scene is entered again directly or by way of "Main".
TEST(SceneFlow, GetInstanceFindsTheNewGameManagerAfterASceneChange) {
    for (const bool viaMain : {false, true}) {
        SCOPED_TRACE(viaMain ? "via Main" : "directly");
        GameHarness h;
        h.run("stage 1001");
        const eng::Ref<GameManager> old(GameManager::GetInstance());
        ASSERT_TRUE(old);
        EXPECT_EQ(old->curMapCode, "1001");
        if (viaMain) {
            GoHome(h);
        }
        h.run("stage 1002");
        GameManager* now = GameManager::GetInstance();
        EXPECT_FALSE(old);
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now->object().alive());
        EXPECT_EQ(now->curMapCode, "1002");
        const Json game = h.dump("game");
        EXPECT_EQ(game.at("curMapCode"), "1002");
        EXPECT_EQ(game.at("N"), 18);
    }
}

// The first frame of a scene shows it started, never half built: the game scene's first frame
// has the stage's board with its blocks and outline; the main screen's first frame after a stage
// has the stage's planet in front, the planets sized by their place, the chapter's counters and
// the option buttons at the start of their entrance, as every later frame has them.
TEST(SceneFlow, TheFirstFrameOfASceneShowsItStarted) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    ChooseStage("1001", 0, 1);
    h.world.scenes().load("Game");
    for (int i = 0; i < 10 && Scene(h) != "Game"; ++i) {
        h.world.tick(eng::Time::fixed_step);
    }
    ASSERT_EQ(Scene(h), "Game");
    const Json game = h.dump("game");
    EXPECT_EQ(game.at("curMapCode"), "1001");
    EXPECT_EQ(game.at("gameTileSet").size(), 4u);
    EXPECT_FALSE(game.at("sideLineTileSet").empty());

    h.run("wait 1.5");
    TapObject(h, "HomeButton");  // its release is the frame that switches
    ASSERT_EQ(Scene(h), "Main");
    const Json main = h.dump("main");
    EXPECT_EQ(main.at("curChapter"), 1);
    EXPECT_EQ(main.at("page"), 1);
    EXPECT_EQ(main.at("normalClearNum"), "0/60");
    const Json planets = main.at("planets");
    for (const int other : {0, 2, 3}) {
        EXPECT_LT(planets.at(other).at("scale").get<float>(),
                  planets.at(1).at("scale").get<float>())
            << "planet " << other;
    }
    const eng::Object* music = h.world.find_object("SoundOnOffBtn");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->get_component<eng::Image>()->color.a, 0.f);
}

// The back key in the game scene calls what the slot holds, and with an empty slot it does
// nothing at all: no scene change, no quit, the board as it was.
TEST(SceneFlow, BackKeyInTheGameSceneCallsOnlyTheSlot) {
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "slot filled" : "slot empty");
        GameHarness h;
        h.run("stage 1001");
        h.run("wait 1");
        int calls = 0;
        DataBase* db = DataBase::GetInstance();
        ASSERT_NE(db, nullptr);
        db->pupUpDelegate =
            filled ? popupOnDelegate("counter", [&calls] { ++calls; }) : popupOnDelegate();
        const Json before = h.dump("game");
        h.run("key back");
        h.run("frames 2");
        EXPECT_EQ(calls, filled ? 1 : 0);
        EXPECT_EQ(Scene(h), "Game");
        EXPECT_FALSE(h.world.quit_requested());
        EXPECT_FALSE(h.driver.quit_requested());
        EXPECT_EQ(h.dump("data").at("pupUpDelegate"), filled ? Json("counter") : Json(nullptr));
        EXPECT_EQ(h.dump("game"), before);
    }
}

// "record" writes the progress record; "restore" stores a well-formed one and refuses a
// malformed one with ok:false, storing none of it, not even its good entries.
TEST(SceneFlow, RecordAndRestoreThroughTheDriver) {
    GameHarness h;
    h.run("pref set 1001 1");
    h.run("pref set 10001_2 1");
    h.run("pref set Coin 57");
    h.run("pref set FirstStart 1");
    const std::string record = h.run("record").at("record");
    EXPECT_EQ(record, "1001,1|10001_2,1|Coin,57|FirstStart,1|");

    h.run("pref del 1001");
    h.run("pref set Coin 3");
    h.run("restore " + record);
    EXPECT_EQ(h.run("pref get 1001").at("value"), 1);
    EXPECT_EQ(h.run("pref get Coin").at("value"), 57);

    const char* malformed[] = {
        "Coin,7|1001|",                    // an entry without ","
        "Coin,7|,5|",                      // an empty key
        "Coin,7|FirstStart,two|",          // a value that is not a number
        "Coin,7|FirstStart,99999999999|",  // beyond 32 bits
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        const Json prefs = h.run("prefs").at("prefs");
        const Json answer = h.driver.run(std::string("restore ") + text);
        EXPECT_FALSE(answer.value("ok", true));
        EXPECT_FALSE(answer.value("error", "").empty());
        EXPECT_EQ(h.run("prefs").at("prefs"), prefs);
    }
}

}  // namespace
}  // namespace tessera::testing
