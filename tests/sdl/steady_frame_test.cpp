// A screen left alone runs its frames without a heap allocation on the main thread: the world's
// tick and the window's two passes over it (the fingerprint, then the drawing) allocate nothing
// once the screen has settled, on the shipped main screen with its falling flakes (each of which
// starts a new fall as one ends) and on a chapter's stage list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThreadAllocations.h"
#include "engine/sdl/Offscreen.h"
#include "game/GameHarness.h"

namespace tessera::testing {
namespace {

struct Screen {
    const char* name;
    std::vector<std::string> way;  // the driver's commands from the main screen to it
};

// "frame: allocations" of each of the next `frames` frames that allocated on this thread.
std::string Allocating(GameHarness& h, int frames) {
    std::string allocating;
    for (int i = 0; i < frames; ++i) {
        const long before = tessera_test::thread_allocations();
        h.driver.frames(1);
        if (const long made = tessera_test::thread_allocations() - before; made != 0) {
            allocating += " " + std::to_string(i) + ": " + std::to_string(made);
        }
    }
    return allocating;
}

TEST(SteadyFrame, AScreenAtRestAllocatesNothing) {
    const Screen screens[] = {
        {"the main screen", {}},
        {"the first chapter's stage list", {"tap 270 765"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        GameHarness h(TESSERA_SOURCE_ASSETS, 540, 960);
        eng::sdl::Offscreen offscreen(540, 960);
        ASSERT_TRUE(offscreen.ok()) << SDL_GetError();
        for (const std::string& command : screen.way) {
            h.run(command);
        }
        // Time for the main screen's painting ahead of the game scene's pictures, for each text
        // to be rasterised and each picture (every frame of the animations) uploaded once, and
        // for the window to let go of the uploaded pictures' pixels, a few seconds of drawn
        // frames after their upload.
        eng::sdl::Renderer& renderer = offscreen.renderer();
        h.driver.frame = [&](float dt) {
            h.world.tick(dt);
            renderer.fingerprint(h.world);
            renderer.draw(h.world);
        };
        h.run("frames 600");
        EXPECT_EQ(Allocating(h, 120), "") << "ticked and drawn";
        // Long enough for every flake to end its fall and start the next one.
        h.driver.frame = nullptr;
        EXPECT_EQ(Allocating(h, 1800), "") << "ticked";
    }
}

}  // namespace
}  // namespace tessera::testing
