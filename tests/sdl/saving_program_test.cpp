// The program around the store, run as a player or a script runs it: a second copy on one save
// folder, options that cannot be right, the game's error lines on standard error, and a restored
// record that the store's file could never hold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ChildProcess.h"
#include "GameProgram.h"
#include "ScratchDir.h"

namespace {

using namespace tessera_test;

Launch Headless(const ScratchDir& dir, const std::vector<std::string>& extra) {
    Launch launch;
    launch.args = {game_program(), "--headless", "--save-dir", dir.file("save")};
    launch.args.insert(launch.args.end(), extra.begin(), extra.end());
    launch.env = {{"DISPLAY", std::nullopt},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"SDL_VIDEODRIVER", std::nullopt},
                  {"XDG_CONFIG_HOME", dir.file("config")}};
    return launch;
}

int Lines(const std::string& text) {
    int n = 0;
    for (const char c : text) {
        n += c == '\n';
    }
    return n;
}

TEST(SavingProgram, ASecondCopyOnOneSaveFolderSaysSoAndStops) {
    const ScratchDir dir;
    // The first copy reads its commands from a pipe, so it runs until the pipe closes.
    const std::string pipe = dir.file("commands");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Launch first = Headless(dir, {"--script", pipe});
    first.stdout_path = dir.file("first.out");
    std::string error;
    auto running = ChildProcess::start(first, error);
    ASSERT_TRUE(running) << error;
    // Opening the pipe waits for the first copy, which locks its folder before it reads.
    const int commands = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(commands, 0);
    const std::string set = "pref set Coin 11\nframes 1\n";
    ASSERT_EQ(::write(commands, set.data(), set.size()), static_cast<ssize_t>(set.size()));

    const Finished second =
        run_program(Headless(dir, {"--script", "/dev/null"}), std::chrono::seconds(30));
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(second.err, "tessera: the game is already running with the save folder " +
                              dir.file("save") + "\n");

    ::close(commands);
    EXPECT_EQ(running->wait_for(std::chrono::seconds(30)), 0);
    // The folder is free again, and the first copy's progress is there.
    const Finished third =
        run_program(Headless(dir, {"--script", "/dev/null"}), std::chrono::seconds(30));
    EXPECT_EQ(third.code, 0) << third.err;
    std::ifstream in(dir.file("save/prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(in, nullptr, false)["values"]["Coin"], 11);
}

TEST(SavingProgram, OptionsThatCannotBeRightGiveOneLineAndStatusTwo) {
    const ScratchDir dir;
    std::ofstream(dir.file("a-file")) << "x";
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--lang", "xx"},
         "tessera: unknown language xx for --lang (valid: en, fr, es, de, ru, ko, ja)"},
        {{"--assets", dir.file("missing")},
         "tessera: --assets " + dir.file("missing") + ": no such folder"},
        {{"--assets", dir.file("a-file")},
         "tessera: --assets " + dir.file("a-file") + ": not a folder"},
        {{"--assets", dir.path()},
         "tessera: --assets " + dir.path() + ": no Resources folder inside it"},
        {{"--stage", "1099"},
         "tessera: --stage 1099: no such stage in the stage catalog (nearest: 1060, 1059, "
         "1058)"},
        {{"--stage", "2o01"},
         "tessera: --stage 2o01: no such stage in the stage catalog "
         "(nearest: 2001, 1001, 2002)"},
        {{"--stage", "1001", "0", "7"}, "tessera: --stage 1001: the chapter must be 0 to 3"},
    };
    for (const auto& c : cases) {
        const Finished run = run_program(Headless(dir, c.args), std::chrono::seconds(30));
        EXPECT_EQ(run.code, 2) << c.line;
        ASSERT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.substr(0, c.line.size()), c.line) << run.err;
    }
}

// Without asking "log" a script sees the game's error lines on standard error; --quiet keeps
// them to "log". A record with a key the store's file cannot hold is refused and the game saves
// and ends normally.
TEST(SavingProgram, ErrorLinesGoToStandardErrorUnlessQuiet) {
    for (const bool quiet : {false, true}) {
        const ScratchDir dir;
        const std::string script = dir.file("commands.script");
        std::ofstream(script) << "restore \"\xff\xfe,1|\"\npref set Coin 3\nframes 1\n";
        std::vector<std::string> args = {"--script", script};
        if (quiet) {
            args.push_back("--quiet");
        }
        const Finished run = run_program(Headless(dir, args), std::chrono::seconds(30));
        EXPECT_EQ(run.code, 1) << run.err;  // the refused restore
        const std::string line =
            "progress record entry 1 \"\\xff\\xfe,1\" has a key that is not valid UTF-8\n";
        EXPECT_EQ(run.err, quiet ? "" : line);
        std::ifstream in(dir.file("save/prefs.json"));
        EXPECT_EQ(nlohmann::json::parse(in, nullptr, false)["values"]["Coin"], 3);
    }
}

}  // namespace
