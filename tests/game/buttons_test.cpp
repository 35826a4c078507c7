// Buttons keep the picture their scene gives them through hover, press and release, and the
// art kit's showcase is a developer's screen, reached only by its scene name.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/Graphic.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;

std::string Centre(GameHarness& h, const std::string& name) {
    const Json objects = h.run("find " + name).at("objects");
    EXPECT_EQ(objects.size(), 1u) << name;
    if (objects.empty()) {
        return "0 0";
    }
    const Json& r = objects.at(0).at("rect");
    return std::to_string(r.at(0).get<float>() + r.at(2).get<float>() / 2) + " " +
           std::to_string(r.at(1).get<float>() + r.at(3).get<float>() / 2);
}

const eng::Image& ImageOf(GameHarness& h, const std::string& name) {
    const eng::Object* o = h.world.find_object(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->get_component<eng::Image>();
}

// Fault: the button took its normal picture when it was created, before the scene gave it its
// sprite, so the mouse passing over it left an empty (white) image behind.
TEST(Buttons, HoverAndPressKeepTheSpriteTheSceneGave) {
    struct Case {
        const char* stage;  // nullptr: the main screen
        const char* button;
        bool swaps;  // a sprite-swap button; otherwise a colour tint
    };
    for (const Case c : {Case{nullptr, "PlayButton", true}, Case{"1001", "HomeButton", true},
                         Case{"1001", "HintButton", false}}) {
        SCOPED_TRACE(c.button);
        GameHarness h;
        if (c.stage != nullptr) {
            h.run(std::string("stage ") + c.stage);
            h.run("wait 1.5");
        }
        const eng::SpritePtr given = ImageOf(h, c.button).sprite;
        ASSERT_NE(given, nullptr);
        const std::string at = Centre(h, c.button);
        h.run("move " + at);
        h.run("frames 2");
        EXPECT_EQ(ImageOf(h, c.button).sprite, given) << "hovered";
        h.run("move 2 2");
        h.run("frames 2");
        EXPECT_EQ(ImageOf(h, c.button).sprite, given) << "left";
        h.run("down " + at);
        const eng::Image& pressed = ImageOf(h, c.button);
        ASSERT_NE(pressed.sprite, nullptr);
        if (c.swaps) {
            EXPECT_NE(pressed.sprite, given) << "pressed, it shows its pressed picture";
        } else {
            EXPECT_EQ(pressed.sprite, given);
            EXPECT_LT(pressed.tint.r, 1) << "pressed, it darkens";
        }
        h.run("move 2 2");
        h.run("up 2 2");
        h.run("frames 2");
        EXPECT_EQ(ImageOf(h, c.button).sprite, given) << "released";
        EXPECT_EQ(ImageOf(h, c.button).tint.r, 1);
    }
}

// The showcase opens by its scene name; the main screen has no way to it.
TEST(Buttons, TheArtKitShowcaseIsNotOnTheMainScreen) {
    GameHarness h;
    EXPECT_EQ(h.run("find ArtKitButton").at("objects").size(), 0u);
    EXPECT_EQ(h.run("load Demo").at("scene"), "Demo");
    EXPECT_EQ(h.run("find SwapButton").at("objects").size(), 1u);
}

// Fault: the back key did nothing in the showcase. It leaves for the main screen, as the
// showcase's Back button does.
TEST(Buttons, TheBackKeyLeavesTheShowcaseForTheMainScreen) {
    GameHarness h;
    ASSERT_EQ(h.run("load Demo").at("scene"), "Demo");
    h.run("frames 2");
    h.run("key back");
    h.run("frames 3");
    EXPECT_EQ(h.run("scene").at("scene"), "Main");
    EXPECT_EQ(h.run("find SwapButton").at("objects").size(), 0u);
}

}  // namespace
}  // namespace tessera::testing
