// The intro story, its last page on the main screen, the main-screen tutorial and the hints
// for a new player, played through the headless game with time and taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "InkLines.h"
#include "engine/Graphic.h"
#include "engine/sdl/Offscreen.h"
#include "game/main/Page6Animation.h"
#include "logic/PrefKeys.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;

// Animated steps of pages 1 to 5, and how long each page plays untouched.
constexpr int kSteps[5] = {3, 3, 3, 3, 2};
constexpr float kPageSeconds[5] = {7.2f, 13.5f, 9, 9, 10};

struct Story {
    Story() : h(TESSERA_SOURCE_ASSETS) {
        h.run("pref set FirstStart 1");
        h.run("load Intro");
        h.run("frames 2");
    }
    Json Intro() { return h.dump("intro"); }
    Json Main() { return h.dump("story"); }
    std::string Scene() { return h.run("scene").at("scene"); }
    std::string Music() {
        const Json m = h.dump("sound").at("music");
        return m.is_null() ? "" : m.get<std::string>();
    }
    void Tap() { h.run("tap 270 480"); }
    // Where the intro is: page and step, or 6 and the panel's step on the main screen.
    std::pair<int, int> At() {
        if (Scene() == "Intro") {
            const Json i = Intro();
            return {i.at("page"), i.at("step")};
        }
        const Json p = Main().at("introPanel");
        return {p.at("shown").get<bool>() ? 6 : 7, p.at("step")};
    }

    GameHarness h;
};

// Untouched, every page plays its steps in turn; after the fifth the main screen shows the
// last page, which fades out into the main music and, on a first start, the tutorial.
TEST(IntroStory, PlaysThroughUntouchedToTheMainScreenAndTheTutorial) {
    Story s;
    EXPECT_EQ(s.Music(), "bgm_Intro");
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(s.At(), std::make_pair(page + 1, 1)) << "page " << page + 1;
        s.h.run("wait " + std::to_string(kPageSeconds[page] - 0.3f));
        EXPECT_EQ(s.At(), std::make_pair(page + 1, kSteps[page])) << "page " << page + 1;
        s.h.run("wait 0.35");
    }
    EXPECT_EQ(s.Scene(), "Main");
    EXPECT_TRUE(s.h.dump("data").at("playIntro") == false);
    EXPECT_EQ(s.At(), std::make_pair(6, 1));
    EXPECT_EQ(s.Main().at("tutorial").at("step"), 0);
    s.h.run("wait 6.4");
    EXPECT_EQ(s.At().first, 6) << "still fading out";
    s.h.run("wait 0.9");
    EXPECT_EQ(s.At().first, 7);
    EXPECT_EQ(s.Music(), "bgm_Main");
    EXPECT_EQ(s.Main().at("tutorial").at("step"), 1);
}

// Each tap moves one step on: the animated steps in turn, then the closing step, then the next
// page at once; on the main screen the last tap ends the story at once.
TEST(IntroStory, EachTapSkipsOneStepToTheMainScreen) {
    Story s;
    for (int page = 1; page <= 6; ++page) {
        const int steps = page <= 5 ? kSteps[page - 1] : 3;
        for (int step = 1; step <= steps + 1; ++step) {
            ASSERT_EQ(s.At(), std::make_pair(page, step)) << "page " << page;
            s.Tap();
        }
        s.h.run("frames 2");
    }
    EXPECT_EQ(s.At().first, 7);
    EXPECT_EQ(s.Music(), "bgm_Main");
    EXPECT_EQ(s.Main().at("tutorial").at("step"), 1);
}

// On page 5 a tap in its last step settles the flight panel and waits 2 s before leaving.
TEST(IntroStory, ATapInTheLastStepOfPageFiveSettlesItAndWaitsTwoSeconds) {
    Story s;
    for (int i = 0; i < 17; ++i) {  // four taps for each of pages 1 to 4, one into page 5
        s.Tap();
    }
    s.h.run("wait 0.5");
    ASSERT_EQ(s.At(), std::make_pair(5, 2));
    s.Tap();
    EXPECT_EQ(s.At(), std::make_pair(5, 3));
    const eng::Object* flight = s.h.world.find_object("Page5")->find("Scene2");
    EXPECT_NEAR(flight->anchored_position().y, -470, 0.01);
    s.h.run("wait 1.9");
    EXPECT_EQ(s.Scene(), "Intro");
    s.h.run("wait 0.2");
    EXPECT_EQ(s.Scene(), "Main");
}

// Fault: the back key did nothing in the story, opened on a first start or by the main
// screen's story button. It ends the story as its last step does: the main screen shows the
// story's last page, which fades into the main music and, on a first start, the tutorial.
TEST(IntroStory, TheBackKeyEndsTheStoryAsItsLastStepDoes) {
    const struct {
        const char* what;
        bool firstStart;
        int taps;  // before the key: 0 on page 1, 12 into page 4
    } cases[] = {{"first start, page 1", true, 0},
                 {"first start, page 4", true, 12},
                 {"story button, page 1", false, 0},
                 {"story button, page 4", false, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h(TESSERA_SOURCE_ASSETS);
        const auto scene = [&h] { return h.run("scene").at("scene").get<std::string>(); };
        if (c.firstStart) {
            h.run("pref set FirstStart 1");
            h.run("load Intro");
        } else {
            h.run("wait 2.5");  // the option buttons' entrance
            const Json button = h.run("find IntroButton").at("objects").at(0).at("rect");
            h.run("tap " + std::to_string(button[0].get<float>() + button[2].get<float>() / 2) +
                  " " + std::to_string(button[1].get<float>() + button[3].get<float>() / 2));
        }
        h.run("frames 2");
        ASSERT_EQ(scene(), "Intro");
        for (int i = 0; i < c.taps; ++i) {
            h.run("tap 270 480");
        }
        h.run("wait 0.5");
        h.run("key back");
        h.run("frames 2");
        ASSERT_EQ(scene(), "Main");
        const auto panel = [&h] { return h.dump("story").at("introPanel"); };
        EXPECT_TRUE(panel().at("shown"));
        EXPECT_EQ(panel().at("step"), 1);
        h.run("wait 7.5");
        EXPECT_FALSE(panel().at("shown"));
        EXPECT_EQ(h.dump("sound").at("music"), "bgm_Main");
        EXPECT_EQ(h.dump("story").at("tutorial").at("step"), c.firstStart ? 1 : 0);
    }
}

// Fault: the panels waiting to slide in sat half on the screen at its edges. Every one lies
// wholly off the screen until its step brings it in, on phones and tablets alike.
TEST(IntroStory, PanelsWaitingToSlideInLieWhollyOffTheScreen) {
    const std::pair<int, int> screens[] = {{540, 960}, {1536, 2048}, {1080, 2400}};
    // Per page, the panels that wait while the first step plays (page 4 has none).
    const std::vector<std::vector<const char*>> waiting = {
        {"Scene2", "Scene3"}, {"Scene2", "Scene3"}, {"Scene2", "Scene3"}, {}, {"Scene2"}};
    for (const auto& [width, height] : screens) {
        GameHarness h(TESSERA_SOURCE_ASSETS, width, height);
        h.run("pref set FirstStart 1");
        h.run("load Intro");
        h.run("frames 2");
        for (int page = 1; page <= 5; ++page) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " page " +
                         std::to_string(page));
            ASSERT_EQ(h.dump("intro").at("page"), page);
            ASSERT_EQ(h.dump("intro").at("step"), 1);
            const eng::Object* pageObj = h.world.find_object("Page" + std::to_string(page));
            ASSERT_NE(pageObj, nullptr);
            for (const char* name : waiting[page - 1]) {
                SCOPED_TRACE(name);
                const eng::Object* panel = pageObj->find(name);
                ASSERT_NE(panel, nullptr);
                const auto r = h.driver.screen_rect(*panel);
                const bool off = r[0] + r[2] <= 0.5f || r[0] >= width - 0.5f ||
                                 r[1] + r[3] <= 0.5f || r[1] >= height - 0.5f;
                EXPECT_TRUE(off) << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
            }
            for (int step = 1; step <= kSteps[page - 1] + 1; ++step) {
                h.run("tap 270 480");
            }
            h.run("frames 2");
        }
    }
}

// Fault: Japanese texts that wrapped left a lone tail such as "う。" or a lone "。" on a line
// of its own. They break where Japanese lets a line break, evenly, at the end of a phrase
// where they can, and no line starts with a closing mark.
TEST(StoryTexts, JapaneseTextsBreakEvenlyAndNoLineStartsWithAClosingMark) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 540, 960, "ja");
    eng::sdl::Offscreen offscreen(540, 960);
    ASSERT_TRUE(offscreen.ok());
    const auto linesOf = [&](const std::string& text) {
        for (const eng::Object* o : h.world.find_objects("Text")) {
            const eng::Text* t = o->get_component<eng::Text>();
            if (o->active_in_hierarchy() && t != nullptr && t->text == text) {
                return offscreen.renderer().drawn_lines(*t, h.world);
            }
        }
        ADD_FAILURE() << "not shown: " << text;
        return std::vector<std::string>{};
    };
    // Every text shown now: no line begins with a mark that closes a clause or a sentence.
    const auto expectNoLineStartsWithAClosingMark = [&] {
        for (const eng::Object* o : h.world.find_objects("Text")) {
            const eng::Text* t = o->get_component<eng::Text>();
            if (!o->active_in_hierarchy() || t == nullptr) {
                continue;
            }
            for (const std::string& line : offscreen.renderer().drawn_lines(*t, h.world)) {
                for (const char* mark : {"、", "。", "！", "？", "）", "」", "ー"}) {
                    EXPECT_NE(line.rfind(mark, 0), 0u) << t->text << " | " << line;
                }
            }
        }
    };
    // As drawn: each line centred in the text's box, as the text is aligned. Its ink is what
    // the screen loses when the text is taken away.
    const auto expectCentredLines = [&](const std::string& text, std::size_t count) {
        for (eng::Object* o : h.world.find_objects("Text")) {
            eng::Text* t = o->get_component<eng::Text>();
            if (!o->active_in_hierarchy() || t == nullptr || t->text != text) {
                continue;
            }
            const eng::Texture with = *offscreen.capture(h.world);
            t->text.clear();
            const eng::Texture without = *offscreen.capture(h.world);
            t->text = text;
            const auto r = h.driver.screen_rect(*o);
            const auto lines = InkLines(
                static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]),
                static_cast<int>(r[3]), [&](int x, int y) {
                    const eng::Rgba8 a = with.get_pixel(x, 959 - y),
                                     b = without.get_pixel(x, 959 - y);
                    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
                });
            ASSERT_EQ(lines.size(), count) << text;
            for (const InkLine& line : lines) {
                EXPECT_NEAR(line.left - r[0], r[0] + r[2] - 1 - line.right, 2 + 0.03f * r[2])
                    << text;
            }
            return;
        }
        ADD_FAILURE() << "not shown: " << text;
    };
    h.run("pref set FirstStart 1");
    h.run("load Intro");
    h.run("frames 2");
    h.run("key back");
    h.run("wait 1");
    EXPECT_EQ(linesOf("ブロックをひとつずつ、絵をうめなおそう。"),
              (std::vector<std::string>{"ブロックをひとつずつ、", "絵をうめなおそう。"}));
    expectNoLineStartsWithAClosingMark();
    expectCentredLines("ブロックをひとつずつ、絵をうめなおそう。", 2);
    h.run("wait 7");
    EXPECT_EQ(linesOf("ここをタップして、星の絵を見にいこう。"),
              (std::vector<std::string>{"ここをタップして、", "星の絵を見にいこう。"}));
    expectNoLineStartsWithAClosingMark();
    expectCentredLines("ここをタップして、星の絵を見にいこう。", 2);
}

// The page's planet is fitted to the screen's shape.
TEST(IntroStory, PageSixPlanetScaleFollowsTheScreenRatio) {
    const struct {
        float ratio, scale;
    } cases[] = {{1.5f, 0.9f}, {1.51f, 0.9f}, {1.6f, 0.95f}, {1.61f, 0.95f}, {1.62f, 1}, {2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Page6PlanetScale(c.ratio), c.scale) << c.ratio;
    }
}

// The tutorial's dimmed screens take every touch but those on their cut-outs, which reach the
// control beneath: step 1 the way into the chapter, step 2 the chapter's first picture.
TEST(MainTutorial, TheCutOutsPassTouchesToTheControlBeneathAndNothingElse) {
    Story s;
    for (int i = 0; i < 23; ++i) {  // the five pages, and the four steps of the last
        s.Tap();
    }
    s.h.run("wait 0.5");
    ASSERT_EQ(s.Main().at("tutorial").at("step"), 1);
    const auto screen = [&](const char* name) {
        const eng::Object* o = s.h.world.find_object(name);
        EXPECT_NE(o, nullptr) << name;
        return o != nullptr ? s.h.world.view().world_to_screen(o->world_position()) : eng::Vec2{};
    };
    const auto tap = [&](eng::Vec2 at) {
        s.h.run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        s.h.run("frames 3");
    };
    const eng::Vec2 music = screen("MusicOnOffBtn");
    const eng::Object* underDim = s.h.world.events().raycast(music);
    ASSERT_NE(underDim, nullptr);
    EXPECT_EQ(underDim->name(), "TutorialStep1");
    tap(music);
    EXPECT_FALSE(s.h.world.prefs().has(PrefKey::BgmMode)) << "the music switch lies under the dim";

    const eng::Object* play = s.h.world.find_object("PlayButton");
    EXPECT_EQ(s.h.world.events().raycast(screen("PlayButton")), play);
    tap(screen("PlayButton"));
    s.h.run("wait 0.8");
    ASSERT_EQ(s.Main().at("tutorial").at("step"), 2);
    EXPECT_EQ(s.h.world.prefs().get(PrefKey::FirstStart), 2);
    const eng::Vec2 second = screen("StageBtn_1002");
    EXPECT_EQ(s.h.world.events().raycast(second)->name(), "TutorialStep2");
    tap(second);
    EXPECT_EQ(s.Scene(), "Main");
    tap(screen("StageBtn_1001"));
    EXPECT_EQ(s.Scene(), "Game");
    EXPECT_EQ(s.h.world.prefs().get(PrefKey::FirstStart), 3);
}

// Step 2 comes with the list of normal pictures while "FirstStart" is 1 or 2 (again when the
// player left the list without choosing), and never with the big maps or after a stage.
TEST(MainTutorial, StepTwoShowsWithTheNormalListOnly) {
    const struct {
        int firstStart;
        bool bigMapView;
        int step;
    } cases[] = {{1, false, 2}, {2, false, 2}, {1, true, 0}, {3, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstStart) + (c.bigMapView ? " big maps" : " pictures"));
        GameHarness h(TESSERA_SOURCE_ASSETS);
        h.run("pref set FirstStart " + std::to_string(c.firstStart));
        h.run("pref set curChagerOnBigMap0 " + std::string(c.bigMapView ? "1" : "0"));
        h.run("load Main");
        h.run("wait 1");
        const eng::Object* play = h.world.find_object("PlayButton");
        ASSERT_NE(play, nullptr);
        const eng::Vec2 at = h.world.view().world_to_screen(play->world_position());
        h.run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        h.run("wait 1");
        ASSERT_TRUE(h.dump("main").at("list").at("open"));
        EXPECT_EQ(h.dump("story").at("tutorial").at("step"), c.step);
    }
}

// After the first stage, the list points the new player at the big maps: a hand at the big-map
// mode button ("FirstStart" 3), then, once that view is open, a hand at the first big map
// ("FirstStart" 4), which again shows when the list comes back in that view; opening that map
// puts it away ("FirstStart" 5). Neither hand takes a touch from what it points at.
TEST(MainTutorial, BigMapPointersLeadFromTheFirstStageToTheFirstBigMap) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.run("pref set FirstStart 2");  // step 2 was shown: the player now enters a stage
    h.run("load Main");
    h.run("wait 1");
    const auto rect = [&](const Json& r) {
        EXPECT_TRUE(r.is_array()) << "not shown";
        return r.is_array() ? eng::Rect{r[0], r[1], r[2], r[3]} : eng::Rect{};
    };
    const auto centre = [](eng::Rect r) { return eng::Vec2{r.x + r.w / 2, r.y + r.h / 2}; };
    const auto tap = [&](eng::Vec2 at) {
        h.run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    };
    const auto list = [&] { return h.dump("main").at("list"); };
    // The fingertip (near the hand's top) lies on the control, or just below it.
    const auto pointsAt = [](eng::Rect hand, eng::Rect target) {
        const float tipX = hand.x + 0.42f * hand.w;
        return tipX > target.x && tipX < target.x + target.w && hand.y > target.y &&
               hand.y < target.y + target.h + 40;
    };
    const auto pressable = [&](eng::Rect target, const char* name) {
        const eng::Object* hit = h.world.events().raycast(centre(target));
        return hit != nullptr && hit->name() == name;
    };

    tap(centre(rect(h.dump("main").at("buttons").at("PlayButton"))));
    h.run("wait 1");
    EXPECT_TRUE(list().at("bigMapTutorialObj").is_null());
    tap(centre(rect(h.run("find StageBtn_1001").at("objects").at(0).at("rect"))));
    h.run("frames 3");
    ASSERT_EQ(h.run("scene").at("scene"), "Game");
    ASSERT_EQ(h.world.prefs().get("FirstStart"), 3);
    h.run("wait 1.5");
    std::string error;
    const auto content = stagecheck::LoadStageContent(TESSERA_SOURCE_ASSETS, error);
    ASSERT_TRUE(content) << error;
    stagecheck::StagePlayer player([&h](const std::string& line) { return h.run(line); });
    const auto problems = player.Solve(*content, *stagecheck::ParseStageKey("1001"));
    ASSERT_TRUE(problems.empty()) << problems.front();
    h.run("wait 6");
    tap(centre(rect(h.run("find ClearListButton").at("objects").at(0).at("rect"))));
    h.run("frames 3");
    ASSERT_EQ(h.run("scene").at("scene"), "Main");
    h.run("wait 1");

    Json l = list();
    ASSERT_TRUE(l.at("open"));
    EXPECT_EQ(l.at("view"), "normal");
    const eng::Rect mode = rect(l.at("buttons").at("BigMapModeButton"));
    EXPECT_TRUE(pointsAt(rect(l.at("bigMapTutorialObj")), mode));
    EXPECT_TRUE(l.at("bigMapStageTutorialObj").is_null());
    EXPECT_TRUE(pressable(mode, "BigMapModeButton"));

    tap(centre(mode));
    h.run("wait 0.5");
    EXPECT_EQ(h.world.prefs().get("FirstStart"), 4);
    l = list();
    ASSERT_EQ(l.at("view"), "bigMap");
    EXPECT_TRUE(l.at("bigMapTutorialObj").is_null());
    ASSERT_EQ(l.at("bigMapButtons").at(0).at("key"), "10001");
    const eng::Rect first = rect(l.at("bigMapButtons").at(0).at("rect"));
    EXPECT_TRUE(pointsAt(rect(l.at("bigMapStageTutorialObj")), first));
    EXPECT_TRUE(pressable(first, "BigMapBtn_10001"));

    h.run("key back");
    h.run("wait 1");
    ASSERT_FALSE(list().at("open"));
    tap(centre(rect(h.dump("main").at("buttons").at("PlayButton"))));
    h.run("wait 1");
    l = list();
    ASSERT_EQ(l.at("view"), "bigMap");
    EXPECT_TRUE(pointsAt(rect(l.at("bigMapStageTutorialObj")), first));

    tap(centre(first));
    h.run("wait 0.5");
    EXPECT_EQ(h.world.prefs().get("FirstStart"), 5);
    EXPECT_TRUE(list().at("bigMapStageTutorialObj").is_null());
    EXPECT_TRUE(h.dump("bigmap").at("board").at("tutorialClick"));
}

// The first stage shows the first drag once; a turning stage and a stage with movable empty
// cells each explain themselves the first time, after the options panel's own introduction;
// a tap or the back key puts a tip away.
TEST(NewPlayerHints, EachShowsOnceAndGoesOnATap) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.ForgetGuidance();
    const auto showing = [&] {
        return h.dump("game").at("settings").at("newPlayerHint").get<std::string>();
    };
    h.run("stage 1001");
    h.run("wait 3");
    EXPECT_EQ(showing(), "hand");
    EXPECT_EQ(h.world.prefs().get(PrefKey::FirstDragHint), 1);
    h.run("tap 270 900");
    EXPECT_EQ(showing(), "");
    h.run("stage 1001");
    h.run("wait 3");
    EXPECT_EQ(showing(), "");

    h.run("stage 1025");  // turning, and the first stage that offers easy mode
    h.run("wait 3");
    EXPECT_EQ(showing(), "") << "the tip waits for the introduction of easy mode";
    EXPECT_TRUE(h.dump("game").at("settings").at("options").at("easyModePointer"));
    h.run("tap 270 900");
    h.run("frames 2");
    EXPECT_EQ(showing(), "turn");
    EXPECT_EQ(h.dump("data").at("pupUpDelegate"), "NewPlayerHints.CloseTip");
    h.run("key back");
    EXPECT_EQ(showing(), "");
    EXPECT_EQ(h.dump("data").at("pupUpDelegate"), "GameManager.ShowPausePopup");
    EXPECT_FALSE(h.dump("game").at("settings").at("pause").at("shown"));

    h.run("stage 1026");  // turning, with movable empty cells
    h.run("wait 3");
    EXPECT_EQ(showing(), "empty");
    h.run("tap 270 480");
    EXPECT_EQ(showing(), "");
    h.run("stage 1025");
    h.run("wait 3");
    EXPECT_EQ(showing(), "");
}

}  // namespace
}  // namespace tessera::testing
