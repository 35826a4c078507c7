// The big-map board, its completion event and the replay popup, played through the headless
// game with the shipped content: taps and swipes on the screen rects that "dump bigmap" reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sdl/Offscreen.h"
#include "game/GameHarness.h"
#include "game/common/DataBase.h"
#include "logic/PrefKeys.h"
#include "support/StagePlayer.h"

namespace {

using Json = eng::Driver::Json;
using tessera::testing::GameHarness;

std::string Point(const Json& rect) {
    std::ostringstream s;
    s << rect[0].get<float>() + rect[2].get<float>() / 2 << ' '
      << rect[1].get<float>() + rect[3].get<float>() / 2;
    return s.str();
}

void TapRect(GameHarness& h, const Json& rect) {
    ASSERT_FALSE(rect.is_null());
    h.run("tap " + Point(rect));
}

void TapNamed(GameHarness& h, const std::string& name) {
    const Json found = h.run("find " + name)["objects"];
    ASSERT_EQ(found.size(), 1u) << name;
    TapRect(h, found[0]["rect"]);
}

Json Board(GameHarness& h) {
    return h.dump("bigmap")["board"];
}

Json Zone(const Json& board, int zone) {
    for (const Json& z : board["zones"]) {
        if (z["zone"] == zone) {
            return z;
        }
    }
    return nullptr;
}

// Taps a zone on the open board, solves its stage and leaves by the clear popup's `exit`
// button: back to the list, or home to the planets.
void PlayZoneFromBoard(GameHarness& h, const std::string& map, int zone,
                       const std::string& exit = "ClearListButton") {
    TapRect(h, Zone(Board(h), zone)["rect"]);
    h.run("frames 3");
    ASSERT_EQ(h.run("scene")["scene"], "Game");
    EXPECT_EQ(DataBase::GetInstance()->stageChoice.mapKey, map);
    ASSERT_EQ(DataBase::GetInstance()->stageChoice.zone, zone);
    // The stage checker's player solves it as a player would (entering it the same way).
    ASSERT_EQ(tessera::stagecheck::PlayStage(h.driver, TESSERA_SOURCE_ASSETS,
                                             map + "|" + std::to_string(zone)),
              "");
    h.run("wait 6");
    ASSERT_TRUE(h.dump("game")["clear"]["buttonsShown"]);
    TapNamed(h, exit);
    h.run("frames 3");
    ASSERT_EQ(h.run("scene")["scene"], "Main");
}

void StoreZones(GameHarness& h, const std::string& map, int from, int to) {
    for (int z = from; z <= to; ++z) {
        h.world.prefs().set(map + "_" + std::to_string(z), 1);
    }
}

std::vector<std::string> Effects(GameHarness& h) {
    return h.dump("sound")["effects"].get<std::vector<std::string>>();
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A zone played from the board: back in the main screen the board is open again in place,
// with that zone showing its part of the picture, popping in, and still playable.
TEST(BigMapBoard, ZoneClearedFromTheBoardIsRevealedWhenTheBoardReopens) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.run("bigmap open 10105");
    h.run("wait 0.5");
    Json board = Board(h);
    ASSERT_TRUE(board["open"]);
    EXPECT_EQ(board["layout"], "5x5");
    EXPECT_EQ(board["zones"].size(), 25u);
    EXPECT_EQ(Zone(board, 7)["state"], "play");
    EXPECT_EQ(board["cleared"], "0");
    EXPECT_EQ(board["total"], "25");

    PlayZoneFromBoard(h, "10105", 7);
    EXPECT_EQ(h.world.prefs().get("10105_7"), 1);
    h.run("frames 2");
    board = Board(h);
    EXPECT_TRUE(board["shown"]);
    EXPECT_EQ(Zone(board, 7)["state"], "cleared");
    EXPECT_TRUE(Zone(board, 7)["interactable"]);
    EXPECT_EQ(Zone(board, 8)["state"], "play");
    EXPECT_EQ(board["cleared"], "1");
    EXPECT_EQ(board["mapName"], "?");
    // The reveal consumed the fresh clear, and the board came back without flying in.
    EXPECT_FALSE(DataBase::GetInstance()->stageClr);
    EXPECT_FALSE(DataBase::GetInstance()->returnMain);
    EXPECT_EQ(h.dump("bigmap")["backKey"], "BigMapStageSetting.CloseBigMapPanel");
    // It grows out of nothing to its full size.
    const auto width = [](const Json& zone) { return zone["rect"][2].get<float>(); };
    EXPECT_LT(width(Zone(board, 7)), 0.8f * width(Zone(board, 8)));
    h.run("wait 0.6");
    board = Board(h);
    EXPECT_FLOAT_EQ(width(Zone(board, 7)), width(Zone(board, 8)));
    EXPECT_FALSE(h.dump("bigmap")["event"]["shown"]);
}

// The last zone of a map: the map is stored complete, the event plays once with its sounds
// and cannot be dismissed early; the next visit builds the board as complete, no event.
TEST(BigMapBoard, LastZoneCompletesTheMapAndPlaysTheEventOnce) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    StoreZones(h, "10105", 1, 24);
    h.run("bigmap open 10105");
    h.run("wait 0.5");
    EXPECT_EQ(Board(h)["cleared"], "24");
    EXPECT_FALSE(h.world.prefs().has("10105"));

    PlayZoneFromBoard(h, "10105", 25);
    h.run("frames 2");
    EXPECT_EQ(h.world.prefs().get("10105"), 1);
    Json board = Board(h);
    EXPECT_EQ(board["cleared"], "25");
    EXPECT_EQ(board["total"], "25");
    EXPECT_EQ(board["mapName"], "Ice Palace");
    EXPECT_TRUE(board["complete"]);
    Json event = h.dump("bigmap")["event"];
    EXPECT_TRUE(event["shown"]);
    EXPECT_EQ(event["form"], "full");
    EXPECT_EQ(h.dump("bigmap")["backKey"], "BigMapClearEventPanel.CloseClearEventPopup");
    Effects(h);

    // The pieces start flying about 2.8 s after the panel opened; nine of them land by 2.6 s
    // later, then the glow rises and falls, the picture pops in and the story is typed.
    h.run("wait 3.5");
    event = h.dump("bigmap")["event"];
    EXPECT_EQ(event["map"], "10105");
    EXPECT_EQ(event["phase"], "flying");
    h.run("wait 2.4");
    event = h.dump("bigmap")["event"];
    EXPECT_EQ(event["phase"], "glowing");
    EXPECT_GT(event["glow"]["_Intensity"].get<float>(), 1.f);
    EXPECT_TRUE(Has(Effects(h), "main_GetNewStoryBgSound"));

    // Neither a tap nor the back key ends it before it has run its course (about 9.3 s).
    h.run("key back");
    h.run("tap 540 960");
    EXPECT_TRUE(h.dump("bigmap")["event"]["shown"]);
    h.run("wait 2.6");
    event = h.dump("bigmap")["event"];
    EXPECT_EQ(event["phase"], "picture");
    EXPECT_TRUE(Has(Effects(h), "main_GetNewStoryImg"));
    h.run("wait 3");
    event = h.dump("bigmap")["event"];
    EXPECT_EQ(event["phase"], "story");
    EXPECT_TRUE(event["clearEventEnd"]);
    EXPECT_NE(event["story"].get<std::string>().find("walrus king"), std::string::npos);

    h.run("tap 540 960");
    EXPECT_FALSE(h.dump("bigmap")["event"]["shown"]);
    EXPECT_EQ(h.dump("bigmap")["backKey"], "BigMapStageSetting.CloseBigMapPanel");

    // Closed and opened again: complete, every zone a picture, no second event.
    h.run("key back");
    h.run("wait 0.5");
    EXPECT_FALSE(Board(h)["shown"]);
    h.run("bigmap open 10105");
    h.run("wait 1.2");
    board = Board(h);
    EXPECT_TRUE(board["complete"]);
    EXPECT_EQ(board["mapName"], "Ice Palace");
    for (const Json& z : board["zones"]) {
        EXPECT_EQ(z["state"], "cleared") << z.dump();
    }
    EXPECT_FALSE(h.dump("bigmap")["event"]["shown"]);
}

// The last zone left by Home: the map is complete at once (the planet's count, its
// achievement), and its event waits for the board, plays there once, then never again.
TEST(BigMapBoard, LastZoneLeftByHomeCompletesTheMapAndTheBoardPlaysItsEventOnce) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    // Crystal (chapter 2): its five pages of pictures and eleven of its twelve big maps done.
    for (int n = 2001; n <= 2060; ++n) {
        h.world.prefs().set(std::to_string(n), 1);
    }
    for (int m = 10101; m <= 10112; ++m) {
        if (m != 10105) {
            h.world.prefs().set(std::to_string(m), 1);
        }
    }
    StoreZones(h, "10105", 1, 24);
    // The first visit after these celebrates the pages; the next one is quiet.
    for (int visit = 0; visit < 2; ++visit) {
        h.run("load Main");
        h.run("wait 0.2");
    }
    h.run("bigmap open 10105");
    h.run("wait 0.5");
    PlayZoneFromBoard(h, "10105", 25, "ClearHomeButton");
    h.run("wait 0.5");
    EXPECT_EQ(h.world.prefs().get("10105"), 1);
    const Json main = h.dump("main");
    EXPECT_EQ(main["curChapter"], 1);
    EXPECT_EQ(main["bigMapClearNum"], "12/12");
    EXPECT_EQ(h.dump("services")["achievements"]["achievement_crystal_planet_complete"]["progress"],
              100);
    EXPECT_FALSE(h.dump("bigmap")["event"]["shown"]);

    // The first look at the board plays the event, complete, in full.
    h.run("bigmap open 10105");
    h.run("wait 0.5");
    Json board = Board(h);
    EXPECT_TRUE(board["complete"]);
    EXPECT_EQ(board["cleared"], "25");
    EXPECT_EQ(board["mapName"], "Ice Palace");
    Json event = h.dump("bigmap")["event"];
    EXPECT_TRUE(event["shown"]);
    EXPECT_EQ(event["form"], "full");
    h.run("wait 10");
    event = h.dump("bigmap")["event"];
    EXPECT_EQ(event["map"], "10105");
    EXPECT_TRUE(event["clearEventEnd"]);
    h.run("tap 270 480");
    EXPECT_FALSE(h.dump("bigmap")["event"]["shown"]);

    // Closed, the game restarted on the same progress, opened again: no second event.
    h.run("key back");
    h.run("wait 0.5");
    h.world.prefs().save();
    GameHarness again(TESSERA_SOURCE_ASSETS, 540, 960, "en", h.save_dir);
    again.run("bigmap open 10105");
    again.run("wait 1.2");
    EXPECT_TRUE(Board(again)["complete"]);
    EXPECT_FALSE(again.dump("bigmap")["event"]["shown"]);
}

// Fault: the burst over a zone just cleared was drawn over the board's title and its counter.
// It plays over the map, under the board's title, counter and close button, which stay as
// they are while it flies.
TEST(BigMapBoard, TheClearedZonesBurstFliesUnderTheTitleAndTheCounter) {
    for (const int zone : {5, 23}) {  // by the title and the close button, by the counter
        SCOPED_TRACE("zone " + std::to_string(zone));
        GameHarness h(TESSERA_SOURCE_ASSETS);
        eng::sdl::Offscreen offscreen(540, 960);
        ASSERT_TRUE(offscreen.ok());
        h.run("bigmap open 10105");
        h.run("wait 0.5");
        PlayZoneFromBoard(h, "10105", zone);
        const eng::Object* board = h.world.find_object("BigMapBoard");
        ASSERT_NE(board, nullptr);
        std::vector<eng::Texture> during;
        for (int i = 0; i < 90; ++i) {
            during.push_back(*offscreen.capture(h.world));
            h.run("frames 1");
        }
        h.run("wait 2.5");
        const eng::Texture after = *offscreen.capture(h.world);
        const auto difference = [](eng::Rgba8 a, eng::Rgba8 b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        for (const char* name : {"MapName", "Counter", "CloseButton"}) {
            // The letters (and the button): what stands out from the card in the element's
            // rectangle.
            const auto r = h.driver.screen_rect(*board->find(name));
            const int x0 = static_cast<int>(r[0]), y0 = static_cast<int>(r[1]);
            const eng::Rgba8 card = after.get_pixel(x0 + 1, 959 - (y0 + 1));
            int letters = 0, covered = 0;
            for (int y = y0; y < r[1] + r[3]; ++y) {
                for (int x = x0; x < r[0] + r[2]; ++x) {
                    const eng::Rgba8 ink = after.get_pixel(x, 959 - y);
                    if (difference(ink, card) < 150) {
                        continue;
                    }
                    ++letters;
                    for (const eng::Texture& shot : during) {
                        covered += difference(shot.get_pixel(x, 959 - y), ink) > 60;
                    }
                }
            }
            EXPECT_GT(letters, 0) << name;
            EXPECT_EQ(covered, 0) << name;
        }
    }
}

// A zone chosen on the board is the one played, and the clear popup's next button plays the
// next open zone in its place: back in the main screen it is that zone the board reveals.
TEST(BigMapBoard, NextOnTheClearPopupPlaysTheNextZoneWhichTheBoardThenReveals) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    std::string error;
    const auto content = tessera::stagecheck::LoadStageContent(TESSERA_SOURCE_ASSETS, error);
    ASSERT_TRUE(content) << error;
    tessera::stagecheck::StagePlayer player([&h](const std::string& line) { return h.run(line); });
    h.run("bigmap open 10105");
    h.run("wait 0.5");
    TapRect(h, Zone(Board(h), 7)["rect"]);
    h.run("frames 3");
    ASSERT_EQ(h.run("scene")["scene"], "Game");
    for (const int zone : {7, 8}) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        h.run("wait 2.5");
        const Json data = h.dump("data");
        EXPECT_EQ(data["curStage"], "10105");
        EXPECT_EQ(data["bigMapZoneNum"], zone);
        // Its solution clears it: the game shows exactly that zone's stage.
        const auto stage = tessera::stagecheck::ParseStageKey("10105|" + std::to_string(zone));
        ASSERT_TRUE(stage);
        const auto problems = player.Solve(*content, *stage);
        ASSERT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(h.world.prefs().get("10105_" + std::to_string(zone)), 1);
        h.run("wait 6");
        ASSERT_TRUE(h.dump("game")["clear"]["buttonsShown"]);
        TapNamed(h, zone == 7 ? "ClearNextButton" : "ClearListButton");
        h.run("frames 3");
        ASSERT_EQ(h.run("scene")["scene"], zone == 7 ? "Game" : "Main");
    }
    h.run("frames 2");
    const Json board = Board(h);
    EXPECT_TRUE(board["shown"]);
    EXPECT_EQ(Zone(board, 7)["state"], "cleared");
    EXPECT_EQ(Zone(board, 8)["state"], "cleared");
    const auto width = [](const Json& zone) { return zone["rect"][2].get<float>(); };
    EXPECT_LT(width(Zone(board, 8)), 0.8f * width(Zone(board, 9)));
    EXPECT_FLOAT_EQ(width(Zone(board, 7)), width(Zone(board, 9)));
}

// Zones of completeDivision count as done on the button and the board and cannot be pressed;
// on a complete map they show their picture and still cannot be pressed.
TEST(BigMapBoard, PreCompletedZonesCountAsDoneAndCannotBePressed) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    StoreZones(h, "10108", 2, 4);
    h.run("bigmap view 1");
    Json view = h.dump("bigmap")["view"];
    const auto button = std::find_if(view["buttons"].begin(), view["buttons"].end(),
                                     [](const Json& b) { return b["key"] == "10108"; });
    ASSERT_NE(button, view["buttons"].end());
    EXPECT_EQ((*button)["text"], "3 / 21");

    TapRect(h, (*button)["rect"]);
    h.run("wait 0.5");
    Json board = Board(h);
    ASSERT_TRUE(board["open"]);
    EXPECT_EQ(board["total"], "21");
    EXPECT_EQ(board["cleared"], "3");
    for (int zone : {1, 5, 21, 25}) {
        EXPECT_EQ(Zone(board, zone)["state"], "done");
        EXPECT_FALSE(Zone(board, zone)["interactable"]);
    }
    TapRect(h, Zone(board, 21)["rect"]);
    h.run("frames 3");
    EXPECT_EQ(h.run("scene")["scene"], "Main");
    EXPECT_EQ(DataBase::GetInstance()->stageChoice.zone, 0);

    // Complete: pictures everywhere, the pre-completed ones still not pressable.
    h.world.prefs().set("10108", 1);
    h.run("key back");
    h.run("wait 0.5");
    h.run("bigmap open 10108");
    h.run("wait 0.5");
    board = Board(h);
    EXPECT_EQ(Zone(board, 21)["state"], "cleared");
    EXPECT_FALSE(Zone(board, 21)["interactable"]);
    EXPECT_TRUE(Zone(board, 2)["interactable"]);
    EXPECT_FALSE(h.dump("bigmap")["event"]["shown"]);
}

// The tutorial map "10001": four zone buttons (entries 25..28 for zones 1, 2, 6, 7), the
// tutorial step moved from 4 to 5 with its pointer, and a tap on entry 28 plays zone 7.
TEST(BigMapBoard, TutorialMapShowsItsFourZones) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.world.prefs().set(PrefKey::FirstStart, 4);
    h.run("bigmap open 10001");
    h.run("wait 0.5");
    const Json board = Board(h);
    EXPECT_EQ(board["layout"], "2x2");
    ASSERT_EQ(board["zones"].size(), 4u);
    const int zones[] = {1, 2, 6, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(board["zones"][i]["zone"], zones[i]);
        EXPECT_EQ(board["zones"][i]["entry"], 25 + i);
        EXPECT_EQ(board["zones"][i]["state"], "play");
    }
    EXPECT_EQ(board["total"], "4");
    EXPECT_EQ(h.world.prefs().get(PrefKey::FirstStart), 5);
    EXPECT_TRUE(board["tutorialClick"]);

    TapRect(h, board["zones"][3]["rect"]);
    h.run("frames 3");
    EXPECT_EQ(h.run("scene")["scene"], "Game");
    EXPECT_EQ(DataBase::GetInstance()->stageChoice, (StageRef{"10001", 7, 0}));
}

// The way a player gets there: the play button opens the list, the big-map mode button shows
// the chapter's big maps, and a tap on one grows its board out of that button.
TEST(BigMapBoard, OpensFromTheStageListsBigMapButton) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.world.prefs().set(PrefKey::FirstStart, 6);
    StoreZones(h, "10003", 1, 2);
    h.run("frames 2");
    TapRect(h, h.dump("main")["buttons"]["PlayButton"]);
    h.run("wait 0.5");
    TapRect(h, h.dump("main")["list"]["buttons"]["BigMapModeButton"]);
    h.run("wait 0.3");
    const Json view = h.dump("bigmap")["view"];
    ASSERT_EQ(view["buttons"].size(), 12u);
    const Json button = view["buttons"][2];
    EXPECT_EQ(button["key"], "10003");
    EXPECT_EQ(button["text"], "2 / 25");
    TapRect(h, button["rect"]);
    h.run("frames 2");
    // Still small, near the button it grows out of.
    Json board = Board(h);
    EXPECT_TRUE(board["shown"]);
    EXPECT_FALSE(board["open"]);
    h.run("wait 0.4");
    board = Board(h);
    EXPECT_TRUE(board["open"]);
    EXPECT_EQ(board["key"], "10003");
    EXPECT_EQ(board["cleared"], "2");
    EXPECT_TRUE(Has(Effects(h), "eft_Btn_Click"));
}

// The back key closes what lies in front, one thing a press: board, then the list.
TEST(BigMapBoard, BackKeyClosesTheBoardThenTheList) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.run("bigmap open 10203");
    h.run("wait 0.5");
    EXPECT_EQ(h.dump("bigmap")["backKey"], "BigMapStageSetting.CloseBigMapPanel");
    h.run("key back");
    h.run("wait 0.5");
    Json d = h.dump("bigmap");
    EXPECT_FALSE(d["board"]["shown"]);
    EXPECT_TRUE(d["view"]["shown"]);
    EXPECT_EQ(d["backKey"], "StageSelectManager.StageMenuOff");
    h.run("key back");
    h.run("wait 0.5");
    d = h.dump("bigmap");
    EXPECT_FALSE(d["view"]["shown"]);
    EXPECT_EQ(d["backKey"], "");
}

class ReplayPopupTest : public ::testing::Test {
  protected:
    // A phone's full screen: a swipe of 0.3 world units is longer there than the drag threshold.
    ReplayPopupTest() : h(TESSERA_SOURCE_ASSETS, 1080, 1920) {
        for (const char* key : {"10101", "10102", "10105", "10112"}) {
            h.world.prefs().set(key, 1);
        }
        h.run("bigmap view 1");
        TapRect(h, h.dump("bigmap")["view"]["replayButton"]);
    }
    Json Replay() { return h.dump("bigmap")["replay"]; }
    // A horizontal swipe over the preview, `dx` screen pixels (negative: to the left).
    void Swipe(float dx) {
        const Json r = Replay()["preview"];
        const float x = r[0].get<float>() + r[2].get<float>() / 2;
        const float y = r[1].get<float>() + r[3].get<float>() / 2;
        std::ostringstream s;
        s << "drag " << x << ' ' << y << ' ' << x + dx << ' ' << y << " 8";
        h.run(s.str());
    }
    // Screen pixels of one world unit.
    float PixelsPerWorld() { return h.world.view().pixels_per_world(); }

    GameHarness h;
};

TEST_F(ReplayPopupTest, OpensOnTheFirstMapWithTheSlideshowOffAndItsStory) {
    const Json r = Replay();
    ASSERT_TRUE(r["shown"]);
    EXPECT_EQ(r["selected"], 1);
    EXPECT_EQ(r["numberText"], "1/12");
    EXPECT_EQ(r["curSelectedStage"], "10101");
    EXPECT_FALSE(r["autoPlayOn"]);
    EXPECT_EQ(r["panel"]["form"], "small");
    EXPECT_EQ(r["panel"]["map"], "10101");
    EXPECT_NE(r["storyLine"].get<std::string>().find("crystals"), std::string::npos);
    EXPECT_EQ(h.dump("bigmap")["backKey"], "ReplayPopup.ClosePopup");
}

TEST_F(ReplayPopupTest, SwipesStepThroughTheMapsAndWrap) {
    const float step = 0.3f * PixelsPerWorld();
    Swipe(-(step - 6));  // 0.3 world units or less does nothing
    EXPECT_EQ(Replay()["selected"], 1);
    Swipe(-(step + 12));
    Json r = Replay();
    EXPECT_EQ(r["selected"], 2);
    EXPECT_EQ(r["curSelectedStage"], "10102");
    Swipe(step + 12);
    Swipe(step + 12);
    r = Replay();
    EXPECT_EQ(r["selected"], 12);
    EXPECT_EQ(r["numberText"], "12/12");
    EXPECT_EQ(r["curSelectedStage"], "10112");
    // The strip scrolled so that the twelfth button is in sight.
    h.run("wait 0.6");
    EXPECT_LT(Replay()["stripX"].get<float>(), 0.f);
    Swipe(-(step + 12));
    h.run("wait 0.6");
    r = Replay();
    EXPECT_EQ(r["selected"], 1);
    EXPECT_EQ(r["stripX"], 0.f);

    // A map not complete: the mystery picture, no story, no replay.
    Swipe(-(step + 12));
    Swipe(-(step + 12));
    r = Replay();
    EXPECT_EQ(r["selected"], 3);
    EXPECT_TRUE(r["curSelectedStage"].is_null());
    EXPECT_TRUE(r["panel"]["notCompleted"]);
    EXPECT_EQ(r["storyLine"], "");
    EXPECT_FALSE(r["replayButton"]["interactable"]);
    TapRect(h, r["preview"]);
    EXPECT_EQ(Replay()["panel"]["form"], "small");
}

TEST_F(ReplayPopupTest, SlideshowAdvancesEveryFiveSecondsAndWrapsToTheStart) {
    TapRect(h, Replay()["autoPlayButton"]);
    EXPECT_TRUE(Replay()["autoPlayOn"]);
    h.run("wait 4.8");
    EXPECT_EQ(Replay()["selected"], 1);
    h.run("wait 0.4");
    EXPECT_EQ(Replay()["selected"], 2);
    h.run("wait 5");
    EXPECT_EQ(Replay()["selected"], 3);
    // From the twelfth it wraps to the first, scrolling the strip back.
    h.run("wait 45");
    EXPECT_EQ(Replay()["selected"], 12);
    EXPECT_LT(Replay()["stripX"].get<float>(), 0.f);
    h.run("wait 5.6");
    Json r = Replay();
    EXPECT_EQ(r["selected"], 1);
    EXPECT_EQ(r["stripX"], 0.f);
    TapRect(h, r["autoPlayButton"]);
    EXPECT_FALSE(Replay()["autoPlayOn"]);
    h.run("wait 6");
    EXPECT_EQ(Replay()["selected"], 1);
}

// A tap on the preview replays the full event (and stops the slideshow); the back key leaves
// it once it has started, then closes the popup, then the list.
TEST_F(ReplayPopupTest, TapReplaysTheFullEventAndBackLeavesInOrder) {
    TapRect(h, Replay()["autoPlayButton"]);
    TapRect(h, Replay()["preview"]);
    Json r = Replay();
    EXPECT_FALSE(r["autoPlayOn"]);
    EXPECT_TRUE(r["panel"]["isReplayPanel"]);
    h.run("wait 1");
    r = Replay();
    EXPECT_EQ(r["panel"]["form"], "full");
    EXPECT_EQ(r["panel"]["map"], "10101");
    EXPECT_EQ(r["panel"]["phase"], "flying");
    EXPECT_TRUE(r["panel"]["clearEventEnd"]);
    EXPECT_EQ(h.dump("bigmap")["backKey"], "BigMapClearEventPanel.ExitReplayEventPopup");

    h.run("key back");
    r = Replay();
    EXPECT_EQ(r["panel"]["form"], "small");
    EXPECT_FALSE(r["panel"]["isReplayPanel"]);
    EXPECT_EQ(r["panel"]["phase"], "preview");
    EXPECT_EQ(h.dump("bigmap")["backKey"], "ReplayPopup.ClosePopup");

    h.run("key back");
    EXPECT_FALSE(Replay()["shown"]);
    EXPECT_EQ(h.dump("bigmap")["backKey"], "StageSelectManager.StageMenuOff");
    h.run("key back");
    h.run("wait 0.5");
    EXPECT_FALSE(h.dump("bigmap")["view"]["shown"]);
}

}  // namespace

namespace {

// The main screen's option row carries a replay button too; it opens the same popup over the
// bare main screen.
TEST(ReplayPopupFromMain, TheOptionRowsReplayButtonOpensThePopup) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    h.world.prefs().set("10001", 1);  // the first big map of the chapter in front, complete
    h.run("load Main");
    h.run("wait 3");  // the option row's entrance
    const Json button = h.dump("main")["story"]["optionButtons"]["replay"];
    ASSERT_FALSE(button.is_null());
    TapRect(h, button["rect"]);
    h.run("frames 2");
    const Json r = h.dump("bigmap")["replay"];
    EXPECT_TRUE(r["shown"]);
    EXPECT_EQ(r["curSelectedStage"], "10001");
}

}  // namespace

namespace {

// Opened from the bare main screen, the popup gives the back key back to that screen when it
// closes: the next press shows the exit notice.
TEST(ReplayPopupFromMain, ClosingGivesTheBackKeyBackToTheMainScreen) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    h.run("load Main");
    h.run("wait 3");  // the option row's entrance
    ASSERT_TRUE(h.dump("main")["pupUpDelegate"].is_null());
    TapRect(h, h.dump("main")["story"]["optionButtons"]["replay"]["rect"]);
    h.run("frames 2");
    ASSERT_TRUE(h.dump("bigmap")["replay"]["shown"]);
    h.run("key back");
    h.run("wait 0.5");
    EXPECT_FALSE(h.dump("bigmap")["replay"]["shown"]);
    Json main = h.dump("main");
    EXPECT_TRUE(main["pupUpDelegate"].is_null());
    EXPECT_FALSE(main["list"]["open"].get<bool>());
    h.run("key back");
    h.run("wait 0.6");
    main = h.dump("main");
    EXPECT_TRUE(main["exitReady"].get<bool>());
    EXPECT_TRUE(main["exitNoticeShown"].get<bool>());
}

}  // namespace
