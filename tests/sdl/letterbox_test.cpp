// Screens taller or wider than the canvas: the bars beside or above it show the scene's own
// background, and a popup's dimming covers them too.
#include <gtest/gtest.h>

#include "GameProgram.h"
#include "Pictures.h"
#include "ScratchDir.h"
#include "engine/sdl/ImageFiles.h"
#include "game/play/GameLayout.h"

namespace {

using namespace tessera_test;

eng::Rgba8 Rgba(const eng::Color& c) {
    const auto b = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return rgb(b(c.r), b(c.g), b(c.b));
}

// Fault: the bars were black (the renderer's own letterbox colour) on tall and tablet screens.
TEST(Letterbox, BarsShowTheScenesBackground) {
    const struct {
        const char* screen;
        int barX, barY;  // a pixel inside a bar
    } screens[] = {{"1536x2048", 20, 1024}, {"1080x2400", 540, 20}};
    const struct {
        const char* what;
        std::vector<std::string> args;
        eng::Rgba8 colour;
    } scenes[] = {
        {"main screen", {}, rgb(0x2a, 0x22, 0x3d)},
        {"game scene", {"--stage", "1001"}, Rgba(tessera::GameLayout::background[0])},
    };
    for (const auto& screen : screens) {
        for (const auto& scene : scenes) {
            SCOPED_TRACE(std::string(scene.what) + " at " + screen.screen);
            const ScratchDir dir;
            const std::string png = dir.file("shot.png");
            std::vector<std::string> args = {"--screen", screen.screen};
            args.insert(args.end(), scene.args.begin(), scene.args.end());
            const auto run = run_headless({"frames 3", "screenshot " + png}, args, dir);
            ASSERT_EQ(run.code, 0) << run.err;
            std::string error;
            const auto picture = eng::sdl::load_texture(png, &error);
            ASSERT_TRUE(picture) << error;
            const eng::Rgba8 got = pixel(*picture, screen.barX, screen.barY);
            EXPECT_TRUE(near(got, scene.colour, 3))
                << describe(got) << " instead of " << describe(scene.colour);
        }
    }
}

}  // namespace
