// A fresh install's first sight, drawn by the real program: the first-start panel covers the main
// screen from the very first frame until the story comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "Pictures.h"
#include "ScratchDir.h"
#include "engine/sdl/ImageFiles.h"

namespace {

using namespace tessera_test;

// The first-start panel's backdrop.
constexpr eng::Rgba8 kPanel = rgb(0x2a, 0x22, 0x3d);

// Signed in, the cloud copy is read at once and the story follows within a second; signed out
// (the cloud folder cannot be made) the panel asks for five seconds while its letters come in.
// Every frame drawn meanwhile shows the panel, never the planets: here the band of the screen
// that holds the chapter's title and counters.
TEST(FirstStartScreen, CoversTheMainScreenFromTheFirstFrameUntilTheStory) {
    const struct {
        const char* name;
        bool signedIn;
        std::vector<const char*> waits;
    } cases[] = {{"signed in", true, {"0.3"}}, {"signed out", false, {"0.5", "1.2", "2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir;
        const std::string shots = dir.file("shots");
        std::filesystem::create_directories(shots);
        std::vector<std::string> commands = {"frames 1", "scene", "screenshot $SHOTS/0.png"};
        for (std::size_t i = 0; i < c.waits.size(); ++i) {
            commands.push_back(std::string("wait ") + c.waits[i]);
            commands.push_back("scene");
            commands.push_back("screenshot $SHOTS/" + std::to_string(i + 1) + ".png");
        }
        std::vector<std::string> args = {"--shots", shots, "--quiet"};
        if (!c.signedIn) {
            std::ofstream(dir.file("not-a-folder")) << "x";
            args.insert(args.end(), {"--cloud-dir", dir.file("not-a-folder/cloud")});
        }
        const HeadlessRun run = run_headless(commands, args, dir);
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_EQ(run.answers.size(), commands.size());
        EXPECT_EQ(run.answers[1].value("scene", ""), "Main") << "the first frame is the story's";
        for (std::size_t shot = 0; shot <= c.waits.size(); ++shot) {
            const std::size_t at = 1 + 3 * shot;
            if (run.answers[at].value("scene", "") != "Main") {
                continue;  // the story has come
            }
            std::string error;
            const auto picture =
                eng::sdl::load_texture(run.answers[at + 1].value("path", ""), &error);
            ASSERT_TRUE(picture) << error;
            const int w = picture->width(), band = 480;
            EXPECT_EQ(count_near(*picture, 0, 0, w, band, kPanel, 4), w * band)
                << "shot " << shot << ": the main screen shows at the top, "
                << describe(pixel(*picture, w / 2, 200));
        }
    }
}

}  // namespace
