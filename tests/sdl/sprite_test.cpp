// A tinted, turned and scaled sprite lands where its layout transform puts it, the right way round.
#include <gtest/gtest.h>

#include <cmath>

#include "Pictures.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "engine/sdl/Offscreen.h"

namespace {

using namespace tessera_test;

constexpr int screen_w = 540, screen_h = 960;  // half the reference canvas: 0.5 px per UI unit
constexpr float texel = 10;                    // UI units per texture pixel before scaling

// An L of four texels (three along the bottom, one above the left end): any wrong turn or
// mirror puts a texel where the pattern has none.
constexpr bool l_shape[2][3] = {{true, false, false}, {true, true, true}};  // rows from the top
constexpr eng::Rgba8 paint = rgb(240, 200, 100);

std::shared_ptr<eng::Texture> l_texture() {
    std::vector<eng::Rgba8> px;
    for (const auto& row : l_shape) {
        for (const bool on : row) {
            px.push_back(on ? paint : eng::Rgba8{0, 0, 0, 0});
        }
    }
    return std::make_shared<eng::Texture>(3, 2, std::move(px), eng::Texture::Filter::Nearest);
}

struct Placement {
    const char* name;
    eng::Vec2 anchor;  // in the canvas, 0..1
    eng::Vec2 position;
    eng::Vec2 pivot;
    float rotation;   // a multiple of 90, counter-clockwise
    eng::Vec2 scale;  // of equal sizes; a negative one mirrors
    eng::Color tint;
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

// Where the centre of texel (column c, row r from the bottom) must land on the screen,
// worked out by hand: rotate the scaled offset from the pivot, add the anchored point.
eng::Vec2 expected_screen(const Placement& p, int c, int r) {
    const float w = 3 * texel, h = 2 * texel;
    const float lx = (c + 0.5f) * texel - p.pivot.x * w;
    const float ly = (r + 0.5f) * texel - p.pivot.y * h;
    const int turns = static_cast<int>(std::lround(p.rotation / 90)) & 3;
    float x = lx * p.scale.x, y = ly * p.scale.y;
    for (int i = 0; i < turns; ++i) {
        const float t = x;
        x = -y;
        y = t;
    }
    const float ux = -540 + 1080 * p.anchor.x + p.position.x + x;
    const float uy = -960 + 1920 * p.anchor.y + p.position.y + y;
    return {screen_w / 2.f + ux * 0.5f, screen_h / 2.f - uy * 0.5f};
}

class TransformedSprite : public testing::TestWithParam<Placement> {};

TEST_P(TransformedSprite, LandsWhereItsTransformSays) {
    const Placement& p = GetParam();
    eng::World world;
    world.view().screen_width = screen_w;
    world.view().screen_height = screen_h;
    eng::Object& canvas = eng::make_canvas(world);
    eng::Object& o = canvas.add_child("Sprite");
    o.set_anchor(p.anchor);
    o.set_pivot(p.pivot);
    o.set_size({3 * texel, 2 * texel});
    o.set_anchored_position(p.position);
    o.set_local_rotation(p.rotation);
    o.set_local_scale({p.scale.x, p.scale.y, 1});
    auto& img = o.add_component<eng::Image>();
    img.sprite = eng::Sprite::whole(l_texture());
    img.color = p.tint;

    eng::sdl::Offscreen offscreen(screen_w, screen_h);
    const auto picture = offscreen.capture(world);
    ASSERT_TRUE(picture);
    const eng::Rgba8 background = pixel(*picture, 2, 2);
    const eng::Rgba8 tinted = rgb(static_cast<int>(std::lround(paint.r * p.tint.r)),
                                  static_cast<int>(std::lround(paint.g * p.tint.g)),
                                  static_cast<int>(std::lround(paint.b * p.tint.b)));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            const eng::Vec2 at = expected_screen(p, c, r);
            const eng::Rgba8 got =
                pixel(*picture, static_cast<int>(std::floor(at.x)), static_cast<int>(at.y));
            const bool on = l_shape[1 - r][c];
            EXPECT_TRUE(near(got, on ? tinted : background, 3))
                << "texel " << c << "," << r << " at screen " << at.x << "," << at.y << " is "
                << describe(got) << ", wanted " << (on ? "the tinted " : "the background ")
                << describe(on ? tinted : background);
        }
    }
    // Nothing else is painted: the sprite covers exactly its four texels.
    const float side = texel * std::abs(p.scale.x) * 0.5f;
    const int painted = count_near(*picture, 0, 0, screen_w, screen_h, tinted, 3);
    EXPECT_NEAR(painted, 4 * side * side, 4 * side) << "pixels of the tinted colour";
}

// clang-format off
const Placement placements[] = {
    // name                               anchor        position     pivot        turn  scale    tint
    {"QuarterTurnDoubleSizeFromTopLeft", {0, 1},       {200, -300}, {0, 0},       90,  {2, 2},  {0.5f, 1, 0.25f}},
    {"HalfTurnAroundCentre",             {0.5f, 0.5f}, {-100, 150}, {0.5f, 0.5f}, 180, {3, 3},  {1, 0.5f, 1}},
    {"ClockwiseQuarterFromBottomRight",  {1, 0},       {-250, 300}, {1, 0.5f},    -90, {2, 2},  {0.25f, 0.75f, 1}},
    {"MirroredQuarterTurn",              {0.5f, 0.5f}, {60, -40},   {0.5f, 0},    90,  {-2, 2}, {1, 1, 0.5f}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Placements, TransformedSprite, testing::ValuesIn(placements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
