// The back key on the main screen after a stage: the slot empties with the game scene that
// filled it, so the exit notice shows, wholly on screen, and a second press quits.
#include <gtest/gtest.h>

#include "GameHarness.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;

Json Rect(GameHarness& h, const std::string& name) {
    const Json objects = h.run("find " + name).at("objects");
    EXPECT_EQ(objects.size(), 1u) << name;
    return objects.empty() ? Json::array({0, 0, 0, 0}) : objects.at(0).at("rect");
}

void TapObject(GameHarness& h, const std::string& name) {
    const Json r = Rect(h, name);
    const float x = r.at(0).get<float>() + r.at(2).get<float>() / 2;
    const float y = r.at(1).get<float>() + r.at(3).get<float>() / 2;
    h.run("tap " + std::to_string(x) + " " + std::to_string(y));
}

// The whole rectangle lies inside the screen.
void ExpectOnScreen(const Json& r, float width, float height) {
    const float x = r.at(0).get<float>(), y = r.at(1).get<float>();
    const float w = r.at(2).get<float>(), h = r.at(3).get<float>();
    EXPECT_GE(x, 0) << r;
    EXPECT_GE(y, 0) << r;
    EXPECT_LE(x + w, width + 0.5f) << r;
    EXPECT_LE(y + h, height + 0.5f) << r;
}

// Fault: the slot kept the destroyed game scene's GameManager.ShowPausePopup, so every back
// press on the main screen after a stage went to a no-op.
TEST(BackKey, AfterAStageTheMainScreenShowsTheNoticeAndTheSecondPressQuits) {
    GameHarness h;
    h.run("stage 1001");
    h.run("wait 1.5");
    EXPECT_EQ(h.dump("data").at("pupUpDelegate"), "GameManager.ShowPausePopup");
    TapObject(h, "HomeButton");
    h.run("frames 3");
    ASSERT_EQ(h.run("scene").at("scene"), "Main");
    EXPECT_EQ(h.dump("data").at("pupUpDelegate"), nullptr);

    // Hidden, the notice lies wholly below the bottom edge.
    EXPECT_GE(Rect(h, "FinishNotice").at(1).get<float>(), 960);
    h.run("key back");
    h.run("wait 0.6");
    ExpectOnScreen(Rect(h, "FinishNotice"), 540, 960);
    EXPECT_FALSE(h.world.quit_requested());
    h.run("key back");
    EXPECT_TRUE(h.world.quit_requested());
}

// Fault: half of the shown notice lay below the bottom edge. After 2.5 s it leaves, and the
// next press shows it again rather than quitting.
TEST(BackKey, TheExitNoticeLiesOnScreenAndALatePressShowsItAgain) {
    for (const auto& [w, hgt] :
         {std::pair{540, 960}, std::pair{1080, 2400}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        GameHarness h(std::string(TESSERA_TEST_DATA) + "/catalog", w, hgt);
        h.run("key back");
        h.run("wait 0.6");
        ExpectOnScreen(Rect(h, "FinishNotice"), static_cast<float>(w), static_cast<float>(hgt));
        h.run("wait 2.6");
        EXPECT_FALSE(h.world.quit_requested());
        EXPECT_GE(Rect(h, "FinishNotice").at(1).get<float>(), static_cast<float>(hgt));
        h.run("key back");
        h.run("wait 0.6");
        EXPECT_FALSE(h.world.quit_requested());
        ExpectOnScreen(Rect(h, "FinishNotice"), static_cast<float>(w), static_cast<float>(hgt));
    }
}

}  // namespace
}  // namespace tessera::testing
