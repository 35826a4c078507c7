// Each scene plays its own music: the main screen bgm_Main, the intro bgm_Intro and the game
// bgm_Game, whichever way the player moves between them.
#include <gtest/gtest.h>

#include "GameHarness.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;

Json Music(GameHarness& h) {
    return h.dump("sound").at("music");
}

void TapObject(GameHarness& h, const std::string& name) {
    const Json objects = h.run("find " + name).at("objects");
    ASSERT_EQ(objects.size(), 1u) << name;
    const Json& r = objects.at(0).at("rect");
    h.run("tap " + std::to_string(r.at(0).get<float>() + r.at(2).get<float>() / 2) + " " +
          std::to_string(r.at(1).get<float>() + r.at(3).get<float>() / 2));
}

// Fault: the main screen and the intro played nothing of their own, so the game's music went
// on after Home and through the intro.
TEST(Music, EverySceneChangeBringsItsOwnTune) {
    GameHarness h;
    h.run("pref set FirstStart 1");
    h.run("load Main");
    h.run("frames 2");
    EXPECT_EQ(Music(h), "bgm_Main");
    // The way into the chapter opens its list; a stage button starts the stage.
    TapObject(h, "PlayButton");
    h.run("wait 0.5");
    TapObject(h, "StageBtn_1001");
    h.run("frames 3");
    ASSERT_EQ(h.run("scene").at("scene"), "Game");
    EXPECT_EQ(Music(h), "bgm_Game");
    h.run("wait 1.5");
    TapObject(h, "HomeButton");
    h.run("frames 3");
    ASSERT_EQ(h.run("scene").at("scene"), "Main");
    EXPECT_EQ(Music(h), "bgm_Main");
    h.run("load Intro");
    h.run("frames 2");
    EXPECT_EQ(Music(h), "bgm_Intro");
    // Taps skip the story's steps; its last page, on the main screen, ends in the main tune.
    for (int i = 0; i < 19 && h.run("scene").at("scene") == "Intro"; ++i) {
        h.run("tap 270 480");
    }
    h.run("frames 3");
    ASSERT_EQ(h.run("scene").at("scene"), "Main");
    EXPECT_EQ(Music(h), "bgm_Intro");
    h.run("wait 8");
    EXPECT_EQ(Music(h), "bgm_Main");
}

// On the very first start the main screen stays quiet: its first-start panel leads to the
// intro, which brings its own music.
TEST(Music, TheVeryFirstStartPlaysNoMainTune) {
    GameHarness h = GameHarness::FreshInstall();
    EXPECT_EQ(Music(h), nullptr);
}

}  // namespace
}  // namespace tessera::testing
