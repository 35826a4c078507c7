// The window's drawing never waits for a picture still being painted on the painting threads:
// its fingerprint pass says the frame is not ready, and the frame is whole once it is.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "Pictures.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "engine/sdl/Offscreen.h"

namespace {

using namespace tessera_test;

constexpr eng::Rgba8 paint = rgb(240, 200, 100);

TEST(WindowDrawing, NeverWaitsForAPictureBeingPainted) {
    eng::World world;
    world.view().screen_width = 540;
    world.view().screen_height = 960;
    // A picture whose painter is held until the test lets it go.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto texture = std::make_shared<eng::Texture>(8, 8, [release](std::string*) {
        while (!*release) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::vector<eng::Rgba8>(64, paint);
    });
    texture->paint_ahead();
    eng::Object& picture = eng::make_canvas(world).add_child("Picture");
    picture.set_size({400, 400});
    picture.add_component<eng::Image>().sprite = eng::Sprite::whole(texture);

    eng::sdl::Offscreen offscreen(540, 960);
    eng::sdl::Renderer& renderer = offscreen.renderer();
    renderer.set_prepare_budget(4);
    const auto started = std::chrono::steady_clock::now();
    renderer.fingerprint(world);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500))
        << "the pass waited for the painter";
    EXPECT_FALSE(renderer.ready());

    *release = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        renderer.fingerprint(world);
    } while (!renderer.ready() && std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(renderer.ready());
    const auto shot = offscreen.capture(world);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(pixel(*shot, 270, 480), paint, 8)) << describe(pixel(*shot, 270, 480));
}

// A dim fading in over the whole screen is a new frame each step, though nothing else moves.
TEST(WindowDrawing, ABackdropsFadeChangesTheFrame) {
    eng::World world;
    world.view().screen_width = 54;
    world.view().screen_height = 96;
    auto& dim = eng::make_canvas(world).add_child("Dim").add_component<eng::Image>();
    dim.fills_screen = true;
    dim.color = {0, 0, 0, 0.3f};
    eng::sdl::Offscreen offscreen(54, 96);
    const std::uint64_t before = offscreen.renderer().fingerprint(world);
    dim.color.a = 0.6f;
    EXPECT_NE(offscreen.renderer().fingerprint(world), before);
}

}  // namespace
