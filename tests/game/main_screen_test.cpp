// The main screen played as a player would, with the shipped content: the planet carousel and
// its chapter, the stage lists with their views and pages, starting a stage and coming back,
// the reward for a completed page, and the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "game/GameHarness.h"
#include "logic/MainRules.h"
#include "support/StagePlayer.h"

namespace {

using Json = eng::Driver::Json;
using tessera::stagecheck::Entry;
using tessera::stagecheck::PlayStage;
using tessera::testing::GameHarness;

struct Main : GameHarness {
    explicit Main(const Prepare& prepare = {})
        : GameHarness(TESSERA_SOURCE_ASSETS, 540, 960, "en", {}, prepare) {
        run("frames 2");
    }

    Json State() { return dump("main"); }
    // Taps the middle of a rectangle the dump reported.
    void TapRect(const Json& r) {
        ASSERT_TRUE(r.is_array()) << "not pressable now";
        const float x = r[0].get<float>() + r[2].get<float>() / 2;
        const float y = r[1].get<float>() + r[3].get<float>() / 2;
        run("tap " + std::to_string(x) + " " + std::to_string(y));
    }
    void TapButton(const std::string& name) { TapRect(State()["buttons"][name]); }
    void TapListButton(const std::string& name) { TapRect(State()["list"]["buttons"][name]); }
    void OpenList() {
        TapButton("PlayButton");
        run("wait 0.5");
        ASSERT_TRUE(State()["list"]["open"].get<bool>());
    }
    Json StageButton(const std::string& key) {
        const Json s = State();
        for (const Json& b : s["list"]["stageButtons"]) {
            if (b["key"] == key)
                return b;
        }
        return nullptr;
    }
    // A quick swipe across the carousel: right to left turns to the next planet.
    void Swipe(bool toNext) {
        const float a = toNext ? 420 : 120, b = toNext ? 120 : 420;
        std::ostringstream s;
        s << "drag " << a << " 470 " << b << " 470 6";
        run(s.str());
        run("wait 1.5");
    }
    void TapObject(const std::string& name) {
        const Json found = run("find " + name)["objects"];
        ASSERT_EQ(found.size(), 1u) << name;
        TapRect(found[0]["rect"]);
    }
    // Starts a stage from the open list, solves it and comes back by the clear popup's list
    // button.
    void PlayFromList(const std::string& key) {
        const Json b = StageButton(key);
        ASSERT_FALSE(b.is_null()) << key;
        TapRect(b["rect"]);
        run("frames 3");
        ASSERT_EQ(run("scene")["scene"], "Game");
        run("wait 1.5");
        ASSERT_EQ(PlayStage(driver, assets, key, Entry::Shown), "");
        run("wait 4");
        TapObject("ClearListButton");
        run("frames 3");
        ASSERT_EQ(run("scene")["scene"], "Main");
    }
    // Past the first-start tutorial, so that the carousel and the pages can be dragged.
    void Unlock() {
        run("pref set FirstStart 6");
        run("load Main");
        run("frames 3");
    }
};

// A fresh progress opens on the first chapter with nothing counted and no groups.
TEST(MainScreen, FreshProgressOpensOnChapterOne) {
    Main h;
    const Json s = h.State();
    EXPECT_EQ(s["curChapter"], 0);
    EXPECT_EQ(s["title"], "Candy Planet");
    EXPECT_EQ(s["normalClearNum"], "0/60");
    EXPECT_EQ(s["bigMapClearNum"], "0/12");
    EXPECT_FALSE(s["list"]["open"].get<bool>());
    EXPECT_FALSE(s["rewardShown"].get<bool>());
    for (const Json& p : s["planets"])
        EXPECT_EQ(p["shownGroups"], 0);
    EXPECT_TRUE(s["buttons"]["PrevButton"].is_null());
    EXPECT_FALSE(s["buttons"]["NextButton"].is_null());
}

// A swipe brings the next planet to the front with its title and counters; the chapter is
// kept under the carousel's page key and comes back in front on the next start.
TEST(MainScreen, SwipeChangesChapterAndTheChapterStaysInFront) {
    Main h;
    h.run("pref set 2001 1");
    h.run("pref set 2002 1");
    h.Unlock();
    h.Swipe(true);
    Json s = h.State();
    EXPECT_EQ(s["curChapter"], 1);
    EXPECT_EQ(s["title"], "Crystal Planet");
    EXPECT_EQ(s["normalClearNum"], "2/60");
    EXPECT_EQ(h.run("pref get MainPlanetPage")["value"], 1);
    h.Swipe(false);
    EXPECT_EQ(h.State()["curChapter"], 0);

    Main again;
    again.run("pref set MainPlanetPage 3");
    again.run("load Main");
    again.run("frames 3");
    s = again.State();
    EXPECT_EQ(s["curChapter"], 3);
    EXPECT_EQ(s["title"], "Digital Planet");
    EXPECT_TRUE(s["buttons"]["NextButton"].is_null());
}

// A slow drag (longer than a fast swipe's frames) snaps to the nearest planet, and the arrows
// follow the planet in front: ◀ appears once past the first, ▶ goes on the last and comes back.
TEST(MainScreen, ArrowsFollowSlowDragsAcrossThePlanets) {
    Main h;
    h.Unlock();
    const auto slowDrag = [&h](bool toNext) {
        h.run(toNext ? "drag 420 470 200 470 60" : "drag 120 470 340 470 60");
        h.run("wait 2");
    };
    const struct {
        bool toNext;
        int chapter;
        bool prev, next;
    } steps[] = {{true, 1, true, true},  {true, 2, true, true},  {true, 3, true, false},
                 {false, 2, true, true}, {false, 1, true, true}, {false, 0, false, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.chapter);
        slowDrag(step.toNext);
        const Json s = h.State();
        ASSERT_EQ(s["curChapter"], step.chapter);
        EXPECT_EQ(!s["buttons"]["PrevButton"].is_null(), step.prev);
        EXPECT_EQ(!s["buttons"]["NextButton"].is_null(), step.next);
    }
    // The arrow shown on the last planet turns back to the one before.
    slowDrag(true);
    slowDrag(true);
    slowDrag(true);
    h.TapButton("PrevButton");
    h.run("wait 1.5");
    EXPECT_EQ(h.State()["curChapter"], 2);
}

// Before the first-start tutorial is through, a drag turns nothing but the arrows do.
TEST(MainScreen, LockedCarouselStillTurnsWithTheArrows) {
    Main h;
    h.run("pref set FirstStart 1");  // the carousel is locked until the list has been seen
    h.run("load Main");
    h.run("frames 2");
    h.Swipe(true);
    EXPECT_EQ(h.State()["curChapter"], 0);
    h.TapButton("NextButton");
    h.run("wait 1.5");
    EXPECT_EQ(h.State()["curChapter"], 1);
}

// A tap on a planet at the side brings it to the front; a tap on the one in front opens its
// chapter's list.
TEST(MainScreen, TappingPlanetsTurnsToThemAndOpensTheOneInFront) {
    Main h;
    h.TapButton("Planet1");
    h.run("wait 1.5");
    Json s = h.State();
    EXPECT_EQ(s["curChapter"], 1);
    EXPECT_FALSE(s["list"]["open"].get<bool>());
    h.TapButton("Planet1");
    h.run("wait 0.5");
    s = h.State();
    EXPECT_TRUE(s["list"]["open"].get<bool>());
    EXPECT_EQ(s["list"]["stageButtons"][0]["key"], "2001");
}

// Fewer completed pages than at the last visit (progress taken away): the box opens on an empty
// light, nothing flies, no group is shown and the list comes back as after any reward.
TEST(MainScreen, PagesGoingDownOpenAnEmptyBox) {
    Main h;
    h.Unlock();
    h.run("pref set RatePopupOn 1");
    for (int k = 1001; k <= 1012; ++k)
        h.run("pref set " + std::to_string(k) + " 1");
    h.run("load Main");
    h.run("wait 7");
    ASSERT_EQ(h.State()["planets"][0]["shownGroups"], 1);
    h.run("key back");
    h.run("wait 1");
    h.run("pref del 1005");
    h.run("load Main");
    h.run("frames 3");
    Json s = h.State();
    EXPECT_TRUE(s["rewardShown"].get<bool>());
    EXPECT_EQ(s["rewardGroup"], -1);
    h.run("wait 7");
    s = h.State();
    EXPECT_FALSE(s["rewardShown"].get<bool>());
    EXPECT_EQ(s["planets"][0]["shownGroups"], 0);
    EXPECT_TRUE(s["list"]["open"].get<bool>());
    EXPECT_EQ(s["normalClearNum"], "11/60");
}

// Each chapter's list remembers its view, and its normal view its page.
TEST(MainScreen, ListRemembersItsViewAndPagePerChapter) {
    Main h;
    h.Unlock();
    h.OpenList();
    Json list = h.State()["list"];
    EXPECT_EQ(list["view"], "normal");
    EXPECT_EQ(list["page"], 0);
    EXPECT_EQ(list["stageButtons"].size(), 12u);
    EXPECT_EQ(list["stageButtons"][0]["key"], "1001");
    h.TapListButton("NextButton");
    h.run("wait 1");
    h.TapListButton("NextButton");
    h.run("wait 1");
    list = h.State()["list"];
    EXPECT_EQ(list["page"], 2);
    EXPECT_EQ(list["stageButtons"][0]["key"], "1025");
    EXPECT_EQ(h.run("pref get Ch1NormalScrollPos")["value"], 2);

    h.TapListButton("BigMapModeButton");
    list = h.State()["list"];
    EXPECT_EQ(list["view"], "bigMap");
    EXPECT_EQ(list["bigMapButtons"].size(), 12u);
    EXPECT_EQ(h.run("pref get curChagerOnBigMap0")["value"], 1);
    h.run("key back");
    h.run("wait 1");
    EXPECT_FALSE(h.State()["list"]["open"].get<bool>());

    h.Swipe(true);
    h.OpenList();
    list = h.State()["list"];
    EXPECT_EQ(list["view"], "normal");
    EXPECT_EQ(list["page"], 0);
    EXPECT_EQ(list["stageButtons"][0]["key"], "2001");
    h.run("key back");
    h.run("wait 1");

    h.Swipe(false);
    h.OpenList();
    EXPECT_EQ(h.State()["list"]["view"], "bigMap");
    h.TapListButton("NormalModeButton");
    list = h.State()["list"];
    EXPECT_EQ(list["page"], 2);
    EXPECT_EQ(list["stageButtons"][0]["key"], "1025");
}

// A hand-edited save with a page past either end: the list opens on the nearest page with its
// pictures, says so in one log line, and its arrows turn from there.
TEST(MainScreen, StoredListPageOutsideThePagesOpensOnTheNearestOne) {
    const struct {
        int stored, page;
        const char* first;
        const char* arrow;
        int turnedTo;
        const char* turnedFirst;
    } cases[] = {{99, 4, "1049", "PrevButton", 3, "1037"},
                 {-3, 0, "1001", "NextButton", 1, "1013"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Main h;
        h.run("pref set Ch1NormalScrollPos " + std::to_string(c.stored));
        h.Unlock();
        h.run("log");
        h.OpenList();
        Json list = h.State()["list"];
        EXPECT_EQ(list["page"], c.page);
        ASSERT_FALSE(list["stageButtons"].empty());
        EXPECT_EQ(list["stageButtons"][0]["key"], c.first);
        const Json lines = h.run("log")["lines"];
        ASSERT_EQ(lines.size(), 1u) << lines.dump();
        EXPECT_NE(lines[0].get<std::string>().find("Ch1NormalScrollPos"), std::string::npos);
        h.TapListButton(c.arrow);
        h.run("wait 1");
        list = h.State()["list"];
        EXPECT_EQ(list["page"], c.turnedTo);
        ASSERT_FALSE(list["stageButtons"].empty());
        EXPECT_EQ(list["stageButtons"][0]["key"], c.turnedFirst);
        EXPECT_EQ(h.run("pref get Ch1NormalScrollPos")["value"], c.turnedTo);
    }
}

// The carousel's stored planet past the last one brings the last planet to the front.
TEST(MainScreen, StoredPlanetPastTheLastOneShowsTheLastPlanet) {
    Main h;
    h.run("pref set MainPlanetPage 9");
    h.Unlock();
    Json s = h.State();
    EXPECT_EQ(s["curChapter"], 3);
    EXPECT_EQ(s["title"], "Digital Planet");
    EXPECT_TRUE(s["buttons"]["NextButton"].is_null());
    h.TapButton("PrevButton");
    h.run("wait 1.5");
    EXPECT_EQ(h.State()["curChapter"], 2);
}

// A cleared picture shows whole on its button: clear of the card's frame at the top and above
// its name plate, on a phone's full screen where a UI unit is a pixel.
TEST(MainScreen, ClearedThumbnailsShowTheWholePictureAboveItsName) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    for (int k = 1001; k <= 1012; ++k)
        h.run("pref set " + std::to_string(k) + " 1");
    // The first visit after the page was completed plays its reward; the next one is quiet.
    for (int visit = 0; visit < 2; ++visit) {
        h.run("load Main");
        h.run("frames 3");
    }
    const Json play = h.dump("main")["buttons"]["PlayButton"];
    ASSERT_TRUE(play.is_array());
    h.run("tap " + std::to_string(play[0].get<float>() + play[2].get<float>() / 2) + " " +
          std::to_string(play[1].get<float>() + play[3].get<float>() / 2));
    h.run("wait 1");
    const Json buttons = h.dump("main")["list"]["stageButtons"];
    ASSERT_EQ(buttons.size(), 12u);
    constexpr float kFrame = 11;  // the card's frame lines lie within its outer 11 units
    constexpr float kGap = 4;     // room between the picture and what borders it
    for (const Json& b : buttons) {
        SCOPED_TRACE(b["key"].get<std::string>());
        ASSERT_TRUE(b["cleared"].get<bool>());
        const Json card = b["rect"], picture = b["pictureRect"], plate = b["namePlateRect"];
        ASSERT_TRUE(picture.is_array());
        ASSERT_TRUE(plate.is_array());
        const float top = picture[1], bottom = top + picture[3].get<float>();
        const float left = picture[0], right = left + picture[2].get<float>();
        EXPECT_GE(top, card[1].get<float>() + kFrame + kGap);
        EXPECT_LE(bottom, plate[1].get<float>() - kGap);
        EXPECT_GE(left, card[0].get<float>() + kFrame + kGap);
        EXPECT_LE(right, card[0].get<float>() + card[2].get<float>() - kFrame - kGap);
        EXPECT_GT(picture[3].get<float>(), 0.5f * card[3].get<float>());
    }
}

// Fault: a stored page far past the list's last one overflowed the pager's start. Values the
// main screen reads are brought within what they can mean there, and stored back so.
TEST(MainScreen, StoredValuesOutsideTheirRangeAreReadClamped) {
    const struct {
        const char* key;
        int stored;
        int kept;
        const char* view;
        int page;
    } cases[] = {
        {"Ch1NormalScrollPos", 2147483647, 4, "normal", 4},  // the last of five pages
        {"Ch1NormalScrollPos", 7, 4, "normal", 4},
        {"Ch1NormalScrollPos", -7, 0, "normal", 0},
        {"curChagerOnBigMap0", 5, 1, "bigMap", 0},
        {"FirstStart", 9, 6, "normal", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Main h;
        h.run("pref set FirstStart 6");
        h.run("pref set " + std::string(c.key) + " " + std::to_string(c.stored));
        h.run("load Main");
        h.run("frames 3");
        h.OpenList();
        const Json list = h.State()["list"];
        EXPECT_EQ(list["view"], c.view);
        if (std::string(c.view) == "normal") {
            EXPECT_EQ(list["page"], c.page);
        }
        EXPECT_EQ(h.run("pref get " + std::string(c.key))["value"], c.kept);
    }
}

// A stage button starts its stage at once; after the clear the list is back in place with the
// picture and its name on the button.
TEST(MainScreen, StageButtonStartsItsStageAndTheListReopensAfterIt) {
    Main h;
    h.Unlock();
    h.OpenList();
    Json b = h.StageButton("1003");
    EXPECT_FALSE(b["cleared"].get<bool>());
    h.PlayFromList("1003");
    h.run("frames 2");
    Json s = h.State();
    EXPECT_TRUE(s["list"]["open"].get<bool>());
    EXPECT_EQ(s["pupUpDelegate"], "StageSelectManager.StageMenuOff");
    b = h.StageButton("1003");
    EXPECT_TRUE(b["cleared"].get<bool>());
    EXPECT_EQ(s["normalClearNum"], "1/60");
    h.run("wait 2");
    EXPECT_EQ(h.StageButton("1003")["name"], "Heart Candy");
    EXPECT_FALSE(h.StageButton("1004")["cleared"].get<bool>());
}

// A stage opened by the driver plays as one opened by its list button: after the clear the list
// button leads back to that chapter's list, with its planet in front, whether the stage came by
// the "stage" command right after the main screen was loaded or by --stage.
TEST(MainScreen, AStageOpenedByTheDriverComesBackToItsListAsFromItsButton) {
    const struct {
        const char* how;
        bool byOption;
    } cases[] = {{"stage after load Main", false}, {"--stage", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Main h([&c](tessera::Setup& setup, const std::filesystem::path&) {
            if (c.byOption) {
                setup.stage = "2001";
            }
        });
        if (!c.byOption) {
            h.run("load Main");
            h.run("stage 2001");
        }
        ASSERT_EQ(h.run("scene")["scene"], "Game");
        EXPECT_EQ(h.dump("game")["curMapCode"], "2001");
        h.run("wait 1.5");
        ASSERT_EQ(PlayStage(h.driver, h.assets, "2001", Entry::Shown), "");
        h.run("wait 4");
        h.TapObject("ClearListButton");
        h.run("frames 3");
        ASSERT_EQ(h.run("scene")["scene"], "Main");
        h.run("wait 0.5");
        const Json s = h.State();
        EXPECT_TRUE(s["list"]["open"].get<bool>());
        EXPECT_EQ(s["curChapter"], 1);
        EXPECT_EQ(s["page"], 1);
        const Json button = h.StageButton("2001");
        EXPECT_TRUE(!button.is_null() && button["cleared"].get<bool>())
            << "the list shows another chapter, or 2001 uncleared";
    }
}

// A stage started from the list is the one its button names, and the clear popup's next button
// plays the following one in its place: back in the list it is that stage's button which shows
// the fresh clear, on that stage's page.
TEST(MainScreen, NextOnTheClearPopupMovesTheListOnToTheFollowingStage) {
    Main h;
    h.Unlock();
    h.OpenList();
    const Json first = h.StageButton("1012");
    ASSERT_FALSE(first.is_null());
    h.TapRect(first["rect"]);
    h.run("frames 3");
    ASSERT_EQ(h.run("scene")["scene"], "Game");
    EXPECT_EQ(h.dump("game")["curMapCode"], "1012");
    h.run("wait 1.5");
    ASSERT_EQ(PlayStage(h.driver, h.assets, "1012", Entry::Shown), "");
    h.run("wait 6");
    h.TapObject("ClearNextButton");
    h.run("wait 1.5");
    ASSERT_EQ(h.run("scene")["scene"], "Game");
    EXPECT_EQ(h.dump("game")["curMapCode"], "1013");
    const Json data = h.dump("data");
    EXPECT_EQ(data["curStage"], "1013");
    EXPECT_EQ(data["bigMapZoneNum"], 0);

    ASSERT_EQ(PlayStage(h.driver, h.assets, "1013", Entry::Shown), "");
    h.run("wait 6");
    h.TapObject("ClearListButton");
    h.run("frames 3");
    ASSERT_EQ(h.run("scene")["scene"], "Main");
    h.run("frames 2");
    EXPECT_TRUE(h.State()["list"]["open"].get<bool>());
    // The fresh clear's name comes in after a moment; the stage before shows its name at once.
    EXPECT_TRUE(h.StageButton("1013")["cleared"].get<bool>());
    EXPECT_EQ(h.StageButton("1013")["name"], "");
    EXPECT_NE(h.StageButton("1012")["name"], "");
    h.run("wait 2");
    EXPECT_EQ(h.State()["list"]["page"], 1);
    EXPECT_NE(h.StageButton("1013")["name"], "");
}

// Clearing the twelfth picture of a page: the list shows in place, the reward closes it, the
// group pops in on the planet, and the list comes back on the page just played. The back key
// does nothing during the reward.
TEST(MainScreen, CompletedPagePlaysTheRewardThenShowsThatPageAgain) {
    Main h;
    h.Unlock();
    h.run("pref set RatePopupOn 1");
    for (int k = 1001; k <= 1011; ++k)
        h.run("pref set " + std::to_string(k) + " 1");
    h.OpenList();
    h.PlayFromList("1012");
    h.run("frames 2");
    Json s = h.State();
    EXPECT_TRUE(s["list"]["open"].get<bool>());
    EXPECT_TRUE(s["rewardShown"].get<bool>());
    EXPECT_EQ(s["rewardChapter"], 0);
    EXPECT_EQ(s["rewardGroup"], 0);
    EXPECT_EQ(s["planets"][0]["shownGroups"], 0);
    EXPECT_TRUE(s["buttons"].empty());

    h.run("wait 1");
    h.run("key back");
    s = h.State();
    EXPECT_FALSE(s["list"]["open"].get<bool>());
    EXPECT_TRUE(s["rewardShown"].get<bool>());
    EXPECT_FALSE(s["exitReady"].get<bool>());
    EXPECT_EQ(s["pupUpDelegate"], "GetNewObjPanel.ClosePopup");

    h.run("wait 5");
    s = h.State();
    EXPECT_FALSE(s["rewardShown"].get<bool>());
    EXPECT_EQ(s["planets"][0]["shownGroups"], 1);
    EXPECT_TRUE(s["list"]["open"].get<bool>());
    EXPECT_EQ(s["pupUpDelegate"], "StageSelectManager.StageMenuOff");
    h.run("wait 1");
    EXPECT_EQ(h.State()["list"]["page"], 0);
    EXPECT_EQ(h.run("pref get Ch1NormalScrollPos")["value"], 0);
}

// A page completed on its own, away from the first: after the reward the list is back on the
// page just played, and that page stays stored.
TEST(MainScreen, RewardForALaterPageBringsTheListBackOnThatPage) {
    Main h;
    h.run("pref set RatePopupOn 1");
    for (int k = 1025; k <= 1035; ++k)
        h.run("pref set " + std::to_string(k) + " 1");
    h.run("pref set Ch1NormalScrollPos 2");
    h.Unlock();
    h.OpenList();
    ASSERT_EQ(h.State()["list"]["page"], 2);
    // A turning stage: the stage checker's player solves it as a player would.
    h.TapRect(h.StageButton("1036")["rect"]);
    h.run("frames 3");
    ASSERT_EQ(h.run("scene")["scene"], "Game");
    h.run("wait 1.5");
    std::string error;
    const auto content = tessera::stagecheck::LoadStageContent(TESSERA_SOURCE_ASSETS, error);
    ASSERT_TRUE(content) << error;
    tessera::stagecheck::StagePlayer player([&h](const std::string& line) { return h.run(line); });
    const auto problems = player.Solve(*content, *tessera::stagecheck::ParseStageKey("1036"));
    ASSERT_TRUE(problems.empty()) << problems.front();
    h.run("wait 4");
    h.TapObject("ClearListButton");
    h.run("frames 3");
    ASSERT_EQ(h.run("scene")["scene"], "Main");
    h.run("frames 2");
    Json s = h.State();
    ASSERT_TRUE(s["rewardShown"].get<bool>());
    EXPECT_EQ(s["rewardGroup"], 0);
    h.run("wait 7");
    s = h.State();
    EXPECT_FALSE(s["rewardShown"].get<bool>());
    EXPECT_EQ(s["planets"][0]["shownGroups"], 1);
    ASSERT_TRUE(s["list"]["open"].get<bool>());
    EXPECT_EQ(s["list"]["page"], 2);
    EXPECT_EQ(s["list"]["stageButtons"][0]["key"], "1025");
    EXPECT_EQ(h.run("pref get Ch1NormalScrollPos")["value"], 2);
}

// The back key closes the list; on the bare screen it shows the exit notice, which leaves
// after 2.5 s; a second press within that time quits.
TEST(MainScreen, BackKeyClosesTheListThenShowsTheExitNotice) {
    Main h;
    h.OpenList();
    h.run("key back");
    h.run("wait 1");
    Json s = h.State();
    EXPECT_FALSE(s["list"]["open"].get<bool>());
    EXPECT_FALSE(s["exitReady"].get<bool>());
    EXPECT_TRUE(s["pupUpDelegate"].is_null());

    h.run("key back");
    h.run("wait 0.6");
    s = h.State();
    EXPECT_TRUE(s["exitReady"].get<bool>());
    EXPECT_TRUE(s["exitNoticeShown"].get<bool>());
    const Json notice = h.run("find FinishNotice")["objects"][0]["rect"];
    EXPECT_GE(notice[1].get<float>(), 0);
    EXPECT_LE(notice[1].get<float>() + notice[3].get<float>(), 960);
    h.run("wait 2.5");
    s = h.State();
    EXPECT_FALSE(s["exitReady"].get<bool>());
    EXPECT_FALSE(s["exitNoticeShown"].get<bool>());
    EXPECT_FALSE(h.world.quit_requested());

    h.run("key back");
    h.run("wait 1");
    h.run("key back");
    EXPECT_TRUE(h.world.quit_requested());
}

// Fault: with the list up, the dump still offered the main screen's buttons under it, whose
// taps reach nothing; the dump offers what a tap can press, and the list's own buttons.
TEST(MainScreen, OpenListOffersOnlyItsOwnButtons) {
    Main h;
    const Json before = h.State()["buttons"];
    h.OpenList();
    h.run("wait 0.5");
    const Json s = h.State();
    EXPECT_TRUE(s["buttons"].empty()) << s["buttons"].dump();
    EXPECT_TRUE(s["list"]["buttons"]["CloseListButton"].is_array());
    // A tap where the achievements button lies under the list opens nothing.
    h.TapRect(before["AchievementButton"]);
    h.run("wait 1");
    EXPECT_TRUE(h.State()["list"]["open"].get<bool>());
    EXPECT_TRUE(h.dump("services")["screens"]["achievements"].is_null());
}

// The rules the screen runs: scales for the screen's shape, planets by distance, achievements
// and when a visit plays a reward.
TEST(MainRules, ScalesAchievementsAndRewards) {
    EXPECT_FLOAT_EQ(world::PlanetMenuScale(1.55f), 0.95f);
    EXPECT_FLOAT_EQ(world::PlanetMenuScale(1.61f), 0.95f);
    EXPECT_FLOAT_EQ(world::PlanetMenuScale(1.62f), 1);
    EXPECT_FLOAT_EQ(world::PlanetMenuScale(1.5f), 0.9f);
    EXPECT_FLOAT_EQ(world::StageViewScale(1.34f), 0.85f);
    EXPECT_FLOAT_EQ(world::PlanetScaleAt(0), 1);
    EXPECT_FLOAT_EQ(world::PlanetScaleAt(5), 0.2f);

    EXPECT_TRUE(world::EarnedAchievements(0, 0, 12).empty());
    const auto five = world::EarnedAchievements(2, 5, 12);
    ASSERT_EQ(five.size(), 6u);
    EXPECT_EQ(five.front(), "achievement_gear_item_1");
    EXPECT_EQ(five.back(), "achievement_gear_planet_complete");
    EXPECT_EQ(world::EarnedAchievements(3, 5, 11).size(), 5u);

    // The first visit since launch never rewards; a count that went down does, with no group.
    EXPECT_FALSE(world::StartsReward({}, {}, 0, 1));
    EXPECT_FALSE(world::StartsReward({1, 0, 0, 0}, {0, 0, 0, 0}, 0, 1));
    EXPECT_TRUE(world::StartsReward({0, 0, 0, 0}, {0, 0, 0, 0}, 0, 1));
    EXPECT_TRUE(world::StartsReward({2, 0, 0, 0}, {0, 0, 0, 0}, 0, 0));
    EXPECT_EQ(world::RewardGroup({2, 0, 0, 0}, 0, 0), -1);
    EXPECT_EQ(world::CountText(37, 60), "37/60");
}

}  // namespace
