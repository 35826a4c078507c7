// The program around the store, run as a player or a script runs it: a second copy on one save
// folder, options that cannot be right, the game's error lines on standard error, and a restored
// record that the store's file could never hold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "GameProgram.h"
#include "ScratchDir.h"
#include "Xvfb.h"
#include "engine/WholeFile.h"
#include "engine/sdl/ImageFiles.h"

namespace {

using namespace tessera_test;

Launch Headless(const ScratchDir& dir, const std::vector<std::string>& extra,
                const std::string& save = "save") {
    Launch launch;
    launch.args = {game_program(), "--headless", "--save-dir", dir.file(save)};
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

// The first copy holds the folder while it reads commands from a pipe; closing the pipe ends it.
class FirstCopy {
  public:
    explicit FirstCopy(const ScratchDir& dir, std::vector<std::string> extra = {})
        : pipe_(dir.file("commands")) {
        EXPECT_EQ(::mkfifo(pipe_.c_str(), 0600), 0);
        extra.insert(extra.end(), {"--script", pipe_});
        Launch first = Headless(dir, extra);
        std::string error;
        if (auto started = ChildProcess::start(first, error)) {
            running_.emplace(std::move(*started));
        }
        EXPECT_TRUE(running_) << error;
        // Opening the pipe waits for the first copy, which locks its folder before it reads.
        commands_ = running_ ? ::open(pipe_.c_str(), O_WRONLY) : -1;
        EXPECT_GE(commands_, 0);
    }
    void Send(const std::string& text) const {
        EXPECT_EQ(::write(commands_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    std::optional<int> End() {
        ::close(commands_);
        return running_->wait_for(std::chrono::seconds(30));
    }

  private:
    std::string pipe_;
    std::optional<ChildProcess> running_;
    int commands_ = -1;
};

TEST(SavingProgram, ASecondCopyOnOneSaveFolderSaysSoAndStops) {
    const ScratchDir dir;
    FirstCopy first(dir);
    first.Send("pref set Coin 11\nframes 1\n");
    const Finished second =
        run_program(Headless(dir, {"--script", "/dev/null"}), std::chrono::seconds(30));
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(second.err, "tessera: the game is already running with the save folder " +
                              dir.file("save") + "\n");
    EXPECT_EQ(first.End(), 0);
    // The folder is free again, and the first copy's progress is there.
    const Finished third =
        run_program(Headless(dir, {"--script", "/dev/null"}), std::chrono::seconds(30));
    EXPECT_EQ(third.code, 0) << third.err;
    const std::string saved = eng::read_whole_file(dir.file("save/prefs.json")).value_or("");
    EXPECT_EQ(nlohmann::json::parse(saved, nullptr, false)["values"]["Coin"], 11);
}

// A catalog folder with a copy of the shipped catalogs, as an author's stage folder starts.
std::string CatalogFolder(const ScratchDir& dir) {
    const std::filesystem::path folder = dir.file("catalogs");
    std::filesystem::create_directories(folder / "Resources");
    std::filesystem::copy(std::filesystem::path(TESSERA_SOURCE_ASSETS) / "Resources" / "Xml",
                          folder / "Resources" / "Xml");
    return folder.string();
}

std::map<std::string, std::string> FilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = read_file(entry.path().string());
        }
    }
    return files;
}

// The stage editor holds its catalog folder as the game holds its save folder: a second editor
// on it (with a save folder of its own) stops with status 2, and tessera-stagegen refuses to
// import into it; each says so in one line and nothing in the folder changes.
TEST(SavingProgram, ASecondWriterOnOneCatalogFolderSaysSoAndWritesNothing) {
    const ScratchDir dir;
    const std::string folder = CatalogFolder(dir);
    const std::string picture = dir.file("dot.png");
    ASSERT_TRUE(eng::sdl::save_png(eng::Texture(2, 2, std::vector<eng::Rgba8>(4, {9, 9, 9, 255})),
                                   picture));
    Launch import;
    import.args = {stagegen_program(), "--assets", folder, "--import", picture, "--key", "1099"};
    const auto before = FilesIn(folder);
    FirstCopy first(dir, {"--edit", "--assets", folder});
    first.Send("frames 1\n");
    const Finished editor =
        run_program(Headless(dir, {"--edit", "--assets", folder, "--script", "/dev/null"}, "save2"),
                    std::chrono::seconds(30));
    EXPECT_EQ(editor.code, 2);
    EXPECT_EQ(editor.err, "tessera: the catalog folder " + folder +
                              " is already being edited (by another tessera --edit or "
                              "tessera-stagegen)\n");
    const Finished tool = run_program(import, std::chrono::seconds(60));
    EXPECT_EQ(tool.code, 1);
    EXPECT_EQ(tool.err, "tessera-stagegen: " + folder +
                            " is being edited by another program (tessera --edit or "
                            "tessera-stagegen); nothing written\n");
    EXPECT_TRUE(FilesIn(folder) == before);
    EXPECT_EQ(first.End(), 0);
    // Free again: the picture goes in.
    const Finished after = run_program(import, std::chrono::seconds(60));
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_NE(read_file(folder + "/Resources/Xml/imgInfo.xml").find("key=\"1099\""),
              std::string::npos);
}

// The windowed second copy also says it in a message box; Return closes it and the copy ends.
TEST(SavingProgram, TheWindowedSecondCopyShowsTheMessage) {
    if (find_program("Xvfb").empty() || find_program("xdotool").empty() ||
        find_program("xwininfo").empty()) {
        GTEST_SKIP() << "needs Xvfb, xdotool and xwininfo (Debian xvfb, xdotool, x11-utils)";
    }
    std::string error;
    auto x = Xvfb::start(error);
    ASSERT_TRUE(x) << error;
    const ScratchDir dir;
    FirstCopy first(dir);
    Launch second;
    second.args = {game_program(), "--save-dir", dir.file("save"), "--lang", "fr"};
    second.env = {{"DISPLAY", x->display()},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"SDL_VIDEODRIVER", std::nullopt},
                  {"XDG_CONFIG_HOME", dir.file("config")}};
    second.stderr_path = dir.file("second.err");
    auto running = ChildProcess::start(second, error);
    ASSERT_TRUE(running) << error;
    const auto x11 = [&](std::vector<std::string> args) {
        Launch l;
        l.args = std::move(args);
        l.env = {{"DISPLAY", x->display()}};
        return run_program(l, std::chrono::seconds(10));
    };
    std::string box;
    for (int i = 0; i < 200 && box.empty(); ++i) {
        std::istringstream tree(x11({"xwininfo", "-root", "-tree"}).out);
        for (std::string line; std::getline(tree, line);) {
            if (line.find("\"Tessera\"") != std::string::npos) {
                std::istringstream words(line);
                words >> box;
            }
        }
        if (box.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ASSERT_FALSE(box.empty()) << "no message box; the copy said: "
                              << read_file(dir.file("second.err"));
    x11({"xdotool", "key", "--window", box, "Return"});
    EXPECT_EQ(running->wait_for(std::chrono::seconds(10)), 2);
    EXPECT_EQ(
        read_file(dir.file("second.err")),
        "tessera: the game is already running with the save folder " + dir.file("save") + "\n");
    EXPECT_EQ(first.End(), 0);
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
        const std::string saved = eng::read_whole_file(dir.file("save/prefs.json")).value_or("");
        EXPECT_EQ(nlohmann::json::parse(saved, nullptr, false)["values"]["Coin"], 3);
    }
}

}  // namespace
