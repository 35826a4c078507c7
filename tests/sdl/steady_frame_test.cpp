// A screen left alone draws its frames without a heap allocation on the main thread: the world's
// tick and the window's two passes over it (the fingerprint, then the drawing) allocate nothing
// once the screen has settled, on the shipped main screen with its falling flakes and on a
// chapter's stage list.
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
        // Time for the main screen's painting ahead of the game scene's pictures, and for each
        // text to be rasterised and each picture (every frame of the animations) uploaded once.
        eng::sdl::Renderer& renderer = offscreen.renderer();
        h.driver.frame = [&](float dt) {
            h.world.tick(dt);
            renderer.fingerprint(h.world);
        };
        h.run("frames 300");
        h.driver.frame = [&](float dt) {
            h.world.tick(dt);
            renderer.fingerprint(h.world);
            renderer.draw(h.world);
        };
        std::string allocating;  // "frame: allocations" of each frame that allocated
        for (int i = 0; i < 120; ++i) {
            const long before = tessera_test::thread_allocations();
            h.driver.frames(1);
            if (const long made = tessera_test::thread_allocations() - before; made != 0) {
                allocating += " " + std::to_string(i) + ": " + std::to_string(made);
            }
        }
        EXPECT_EQ(allocating, "");
        h.driver.frame = nullptr;
    }
}

}  // namespace
}  // namespace tessera::testing
