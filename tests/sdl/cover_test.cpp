// The window skips what lies under an opaque layer over the whole screen: the frame drawn after
// its fingerprint pass must look exactly like one drawn without skipping anything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pictures.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "engine/sdl/Offscreen.h"

namespace {

using namespace tessera_test;

constexpr int screen_w = 108, screen_h = 192;
constexpr eng::Rgba8 red = rgb(220, 30, 30), sky = rgb(40, 90, 160);

eng::SpritePtr Picture(eng::Rgba8 colour, bool one_clear_pixel = false) {
    std::vector<eng::Rgba8> px(16, colour);
    if (one_clear_pixel) {
        px[5] = {0, 0, 0, 0};
    }
    return eng::Sprite::whole(
        std::make_shared<eng::Texture>(4, 4, std::move(px), eng::Texture::Filter::Nearest));
}

eng::Object& Layer(eng::Object& parent, const std::string& name, eng::Vec2 size,
                   eng::SpritePtr sprite, eng::Color colour = eng::Color::white()) {
    eng::Object& o = parent.add_child(name);
    o.set_size(size);
    auto& img = o.add_component<eng::Image>();
    img.sprite = std::move(sprite);
    img.color = colour;
    return o;
}

// A red square, a layer over the whole canvas, and a half-clear dim over that.
void Scene(eng::World& world, int kind) {
    eng::Object& canvas = eng::make_canvas(world);
    Layer(canvas, "Under", {300, 300}, Picture(red));
    switch (kind) {
        case 0:  // an opaque picture
            Layer(canvas, "Sky", {1080, 1920}, Picture(sky));
            break;
        case 1:  // a picture with a see-through pixel: the square shows through it
            Layer(canvas, "Sky", {1080, 1920}, Picture(sky, true));
            break;
        case 2: {  // a plain colour over the screen, side bars too
            eng::Object& o =
                Layer(canvas, "Sky", {1080, 1920}, nullptr, eng::Color::rgb8(40, 90, 160));
            o.get_component<eng::Image>()->fills_screen = true;
            break;
        }
        case 3:  // an opaque picture drawn faded
            Layer(canvas, "Sky", {1080, 1920}, Picture(sky), {1, 1, 1, 0.6f});
            break;
        default: {  // an opaque picture inside a mask smaller than the screen
            eng::Object& mask = canvas.add_child("Mask");
            mask.set_size({1080, 600});
            mask.add_component<eng::RectMask>();
            Layer(mask, "Sky", {1080, 1920}, Picture(sky));
            break;
        }
    }
    Layer(canvas, "Dim", {1080, 1920}, nullptr, {0, 0, 0, 0.5f});
}

std::shared_ptr<eng::Texture> Shot(int kind, bool after_fingerprint, long* calls) {
    eng::World world;
    world.view().screen_width = screen_w;
    world.view().screen_height = screen_h;
    Scene(world, kind);
    eng::sdl::Offscreen offscreen(screen_w, screen_h);
    if (after_fingerprint) {
        offscreen.renderer().fingerprint(world);
    }
    auto shot = offscreen.capture(world);
    *calls = offscreen.renderer().last_work().calls;
    return shot;
}

TEST(CoveredDrawing, SkipsOnlyWhatCannotShow) {
    const struct {
        int kind;
        bool skips;
        const char* what;
    } rows[] = {
        {0, true, "an opaque picture over the screen"},
        {1, false, "a picture with a see-through pixel"},
        {2, true, "an opaque colour over the screen"},
        {3, false, "an opaque picture drawn faded"},
        {4, false, "an opaque picture inside a smaller mask"},
    };
    for (const auto& row : rows) {
        long plain_calls = 0, skipping_calls = 0;
        const auto plain = Shot(row.kind, false, &plain_calls);
        const auto skipping = Shot(row.kind, true, &skipping_calls);
        ASSERT_TRUE(plain && skipping);
        int differ = 0;
        for (int y = 0; y < screen_h; ++y) {
            for (int x = 0; x < screen_w; ++x) {
                differ += near(pixel(*plain, x, y), pixel(*skipping, x, y), 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(differ, 0) << row.what << ": pixels differ";
        EXPECT_EQ(skipping_calls < plain_calls, row.skips) << row.what;
    }
}

}  // namespace
