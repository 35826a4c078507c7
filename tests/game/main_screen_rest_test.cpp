// The main screen's falling flakes never stop while the player is there; when the window lets the
// world rest (a while without input) they stand still, and the next input lets them fall on from
// where they stood.
#include <gtest/gtest.h>

#include <vector>

#include "GameHarness.h"
#include "engine/TweenManager.h"
#include "game/main/BackGroundEffect.h"

namespace tessera::testing {
namespace {

struct Flake {
    eng::Vec2 at;
    float turn;
    friend bool operator==(const Flake&, const Flake&) = default;
};

std::vector<Flake> Flakes(eng::World& world) {
    std::vector<BackGroundEffect*> effects;
    for (eng::Object* root : world.roots()) {
        root->get_components_in_children(effects);
    }
    std::vector<Flake> flakes;
    for (BackGroundEffect* e : effects) {
        const eng::Object& o = e->myRect ? *e->myRect : e->object();
        flakes.push_back({o.anchored_position(), o.local_rotation()});
    }
    return flakes;
}

TEST(MainScreenRest, TheFlakesStandStillWhileTheWorldRestsAndFallOnAfter) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    h.run("load Main");
    h.run("frames 600");
    std::vector<Flake> before = Flakes(h.world);
    ASSERT_FALSE(before.empty()) << "the main screen has no flakes";
    h.run("frames 60");
    EXPECT_NE(Flakes(h.world), before) << "the flakes do not fall while the player is there";

    h.world.tweens().set_resting(true);
    before = Flakes(h.world);
    h.run("frames 300");
    EXPECT_EQ(Flakes(h.world), before) << "a flake moved on the resting main screen";

    h.world.tweens().set_resting(false);
    h.run("frames 30");
    EXPECT_NE(Flakes(h.world), before) << "the flakes did not fall again after the rest";
}

}  // namespace
}  // namespace tessera::testing
