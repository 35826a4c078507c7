// The shipped headless demo runs to its end without a display or a sound device and leaves its
// screenshots where --shots says.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ChildProcess.h"
#include "GameProgram.h"
#include "Pictures.h"
#include "ScratchDir.h"
#include "engine/sdl/ImageFiles.h"

namespace {

using namespace tessera_test;

// Runs the demo once, then works from its output: each line must be a JSON answer that reports
// success, and the paths among the answers lead to the pictures, which are read back from disk.
TEST(DemoScript, RunsWithoutDisplayOrSoundAndSavesItsScreenshots) {
    const ScratchDir dir;
    const std::string shots = dir.file("shots");
    std::filesystem::create_directories(shots);
    Launch launch;
    launch.args = {game_program(),   "--headless", "--save-dir",
                   dir.file("save"), "--script",   TESSERA_SOURCE_ASSETS "/demo/demo.script",
                   "--shots",        shots,        "--cloud-dir",
                   dir.file("cloud")};
    // No display of any kind, and a sound driver that can only fail.
    launch.env = {{"DISPLAY", std::nullopt},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"SDL_VIDEODRIVER", std::nullopt},
                  {"SDL_AUDIODRIVER", "none-such"},
                  {"XDG_CONFIG_HOME", dir.file("config")}};
    const Finished run = run_program(launch, std::chrono::seconds(120));
    ASSERT_EQ(run.code, 0) << run.out << run.err;

    std::vector<std::string> saved;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Parsing does not throw; a bad line gives a discarded value, which is no object, so the
        // assertion below can show the line.
        const auto answer = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << "not a JSON answer: " << line;
        // An answer without "ok" counts as failed.
        EXPECT_TRUE(answer.value("ok", false)) << line;
        if (answer.contains("path")) {
            saved.push_back(answer["path"]);
        }
    }
    // With no paths the loop below would check nothing and the test would pass.
    ASSERT_FALSE(saved.empty()) << "the demo took no screenshot";
    for (const std::string& path : saved) {
        // A path still written as $SHOTS/a.png would have $SHOTS as its parent, not the folder
        // made above.
        EXPECT_EQ(std::filesystem::path(path).parent_path(), shots) << "$SHOTS not expanded";
        std::string error;
        const auto picture = eng::sdl::load_texture(path, &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width(), 1080);
        EXPECT_EQ(picture->height(), 1920);
    }
}

}  // namespace
