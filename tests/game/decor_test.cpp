// The decorations start themselves and keep going on the fixed clock: the walking character
// without frames still turns between walks, the traffic light starts on its first sprite.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/World.h"
#include "game/main/MainCharacterAnimation.h"
#include "game/main/PlanetOrnaments.h"

namespace {

void Advance(eng::World& world, float seconds) {
    for (float t = 0; t < seconds; t += eng::Time::fixed_step) {
        world.tick(eng::Time::fixed_step);
    }
}

// A character with no frames shows none; its walks still turn after each wait between them.
TEST(Decor, CharacterWithoutFramesStillTurnsAfterEachWait) {
    eng::World world;
    eng::Object& canvas = eng::make_canvas(world);
    eng::Object& o = canvas.add_child("Walker");
    auto& img = o.add_component<eng::Image>();
    // Set up inactive, as the scene does: the walk reads its numbers when it becomes active.
    o.set_active(false);
    auto& walk = o.add_component<MainCharacterAnimation>();
    walk.myRect = &o;
    walk.myImg = &img;
    walk.animationTime = 1;
    walk.waitTime = 0.5f;
    o.set_active(true);
    Advance(world, 2.2f);
    EXPECT_FLOAT_EQ(o.local_scale().x, 1) << "the first walk goes left";
    EXPECT_LT(o.anchored_position().x, 0);
    Advance(world, 0.4f);
    EXPECT_FLOAT_EQ(o.local_scale().x, -1) << "then right, mirrored";
    Advance(world, 0.5f);
    EXPECT_FLOAT_EQ(o.local_scale().x, 1) << "then left again";
    EXPECT_EQ(img.sprite, nullptr);
}

// The traffic light with isRedImg false shows sprite 0 first, then sprite 1, and so on.
TEST(Decor, TrafficLightAlternatesFromItsFirstSprite) {
    eng::World world;
    eng::Object& canvas = eng::make_canvas(world);
    eng::Object& o = canvas.add_child("Light");
    auto& img = o.add_component<eng::Image>();
    auto green = std::make_shared<eng::Sprite>(), red = std::make_shared<eng::Sprite>();
    auto& light = o.add_component<Chapter2TrafficLightAnimation>();
    light.myImg = &img;
    light.animationSprSet = {green, red};
    light.animationSpeed = 1;
    world.tick(eng::Time::fixed_step);
    EXPECT_EQ(img.sprite, green);
    Advance(world, 1.05f);
    EXPECT_EQ(img.sprite, red);
    Advance(world, 1);
    EXPECT_EQ(img.sprite, green);
    // Stopped with its object.
    o.set_active(false);
    Advance(world, 2);
    EXPECT_EQ(img.sprite, green);
}

}  // namespace
