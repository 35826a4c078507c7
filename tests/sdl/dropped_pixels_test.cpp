// A painted picture the renderer has uploaded lets go of its own pixels a while later: the
// renderer's copy is what is drawn, the alpha stays for hit tests and the white flash, and a
// grey variant asked for later paints the pixels again.
#include <gtest/gtest.h>

#include <atomic>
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
constexpr eng::Rgba8 paint = rgb(200, 40, 40);

TEST(DroppedPixels, TheUploadedCopyIsDrawnAndTheVariantsStillCome) {
    eng::World world;
    world.view().screen_width = screen_w;
    world.view().screen_height = screen_h;
    auto paints = std::make_shared<std::atomic<int>>(0);
    auto texture = std::make_shared<eng::Texture>(4, 4, [paints](std::string*) {
        ++*paints;
        return std::vector<eng::Rgba8>(16, paint);
    });
    eng::Object& piece = eng::make_canvas(world).add_child("Piece");
    piece.set_size({400, 400});
    auto& img = piece.add_component<eng::Image>();
    img.sprite = eng::Sprite::whole(texture);
    img.alpha_hit_threshold = 0.5f;

    eng::sdl::Offscreen offscreen(screen_w, screen_h);
    for (int frame = 0; frame < 360; ++frame) {
        offscreen.renderer().draw(world);
    }
    EXPECT_FALSE(texture->painted()) << "the pixels outlived their upload";
    const auto shot = offscreen.capture(world);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(pixel(*shot, screen_w / 2, screen_h / 2), paint, 3));
    EXPECT_TRUE(img.hit({0, 0}));

    // A flash is white where the picture is: its alpha is enough.
    auto glow = std::make_shared<eng::Material>(eng::Material::Effect::Glow);
    glow->set_float("_EffectAmount", 1);
    img.material = glow;
    const auto flashed = offscreen.capture(world);
    ASSERT_TRUE(flashed);
    EXPECT_TRUE(near(pixel(*flashed, screen_w / 2, screen_h / 2), rgb(228, 148, 148), 3))
        << describe(pixel(*flashed, screen_w / 2, screen_h / 2));
    EXPECT_EQ(*paints, 1);

    // Grey needs the colours: painted again, and drawn grey.
    auto grey = std::make_shared<eng::Material>(eng::Material::Effect::Grey);
    grey->set_float("_EffectAmount", 1);
    img.material = grey;
    const auto greyed = offscreen.capture(world);
    ASSERT_TRUE(greyed);
    const eng::Rgba8 g = pixel(*greyed, screen_w / 2, screen_h / 2);
    EXPECT_TRUE(near(g, rgb(g.r, g.r, g.r), 2) && g.r > 60 && g.r < 110) << describe(g);
    EXPECT_EQ(*paints, 2);
}

}  // namespace
