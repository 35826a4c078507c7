// The glow material that lights the big-map pieces: "_Intensity" 1..3 adds the sprite's own
// colour again (up to twice), "_EffectAmount" 0..1 blends up to halfway toward white. Drawn by
// the renderer that both the window and the headless screenshots use.
#include <gtest/gtest.h>

#include <memory>

#include "Pictures.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/World.h"
#include "engine/sdl/Offscreen.h"

namespace {

using namespace tessera_test;

constexpr int screen_w = 108, screen_h = 192;
constexpr eng::Rgba8 paint = rgb(100, 60, 30);

TEST(GlowMaterial, IntensityAndEffectAmountLightTheSprite) {
    const struct {
        float intensity, amount;
        eng::Rgba8 want;
    } rows[] = {
        {1, 0, paint},                 // at rest the sprite is itself
        {2, 0, rgb(200, 120, 60)},     // one more time its own colour
        {3, 0, rgb(255, 180, 90)},     // twice more, clamped
        {1, 1, rgb(178, 158, 143)},    // halfway to white
        {1, 0.5f, rgb(139, 109, 86)},  // a quarter of the way
        {5, -1, rgb(255, 180, 90)},    // out-of-range values are held to their ends
    };
    for (const auto& row : rows) {
        eng::World world;
        world.view().screen_width = screen_w;
        world.view().screen_height = screen_h;
        eng::Object& canvas = eng::make_canvas(world);
        eng::Object& o = canvas.add_child("Piece");
        o.set_size({400, 400});
        auto& img = o.add_component<eng::Image>();
        img.sprite = eng::Sprite::whole(std::make_shared<eng::Texture>(
            1, 1, std::vector<eng::Rgba8>{paint}, eng::Texture::Filter::Nearest));
        auto glow = std::make_shared<eng::Material>(eng::Material::Effect::Glow);
        glow->set_float("_Intensity", row.intensity);
        glow->set_float("_EffectAmount", row.amount);
        img.material = glow;

        eng::sdl::Offscreen offscreen(screen_w, screen_h);
        const auto picture = offscreen.capture(world);
        ASSERT_TRUE(picture);
        const eng::Rgba8 got = pixel(*picture, screen_w / 2, screen_h / 2);
        EXPECT_TRUE(near(got, row.want, 3))
            << "_Intensity " << row.intensity << ", _EffectAmount " << row.amount << ": "
            << describe(got) << ", wanted " << describe(row.want);
    }
}

}  // namespace
