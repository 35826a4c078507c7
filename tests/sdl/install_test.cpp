// `cmake --install` lays out a working game: the program, its assets beside it, and the desktop
// entry and icon under the names the entry gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ChildProcess.h"
#include "Pictures.h"
#include "ScratchDir.h"
#include "engine/sdl/ImageFiles.h"

namespace {

using namespace tessera_test;
namespace fs = std::filesystem;

// Runs one real install into a scratch prefix and lets the tests below inspect the result. The
// suite set-up fills the shared prefix and error text before the first test, and the suite
// tear-down drops the prefix after the last. A failed install is kept as text, so the per-test
// set-up can fail each test with the installer's own output. The tests then go from the file
// layout, through the desktop entry, icon and metainfo, to running the installed program. They
// share one tree, so a test that changed it would affect the ones after it.
class Installed : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<ScratchDir>();
        Launch install;
        install.args = {"cmake", "--install", TESSERA_BINARY_DIR, "--prefix", prefix_->path()};
        const Finished f = run_program(install, std::chrono::seconds(120));
        // Empty means success; otherwise both output streams are kept, since this is the only
        // place they are available.
        install_error_ = f.code == 0 ? "" : "cmake --install failed: " + f.out + f.err;
    }
    static void TearDownTestSuite() { prefix_.reset(); }
    // A fatal failure here keeps the test body from running, so no test examines a half-made
    // prefix.
    void SetUp() override { ASSERT_EQ(install_error_, ""); }
    static std::string path(const std::string& relative) { return prefix_->file(relative); }
    static std::string program() { return path(std::string(TESSERA_INSTALL_BINDIR) + "/tessera"); }

    static std::unique_ptr<ScratchDir> prefix_;
    static std::string install_error_;
};

std::unique_ptr<ScratchDir> Installed::prefix_;
std::string Installed::install_error_;

TEST_F(Installed, PutsEachPartWhereItBelongs) {
    EXPECT_TRUE(fs::exists(program())) << program();
    const struct {
        const char* path;
        bool present;
    } layout[] = {
        {"share/tessera/Resources/Xml", true},
        {"share/tessera/demo/demo.script", true},
        {"share/applications/tessera.desktop", true},
        {"share/metainfo/io.github.tessera_game.tessera.metainfo.xml", true},
        {"share/icons/hicolor/256x256/apps/tessera.png", true},
        {"share/icons/hicolor/64x64/apps/tessera.png", true},
        {"share/man/man6/tessera.6.gz", true},
        {"share/doc/tessera/copyright", true},
        // Sources, the entry and the icon are not game data.
        {"share/tessera/src", false},
        {"share/tessera/tessera.desktop", false},
        {"share/tessera/tessera.metainfo.xml", false},
        {"share/tessera/icons", false},
        {"share/tessera/Resources/Art/icon", false},
    };
    // Compares in both directions: a row marked false fails if its path does exist, which catches
    // an install rule that copies too much.
    for (const auto& item : layout) {
        EXPECT_EQ(fs::exists(path(item.path)), item.present) << item.path;
    }
}

TEST_F(Installed, DesktopEntryNamesTheInstalledProgramAndIcon) {
    std::map<std::string, std::string> entry;
    std::istringstream lines(read_file(path("share/applications/tessera.desktop")));
    std::string line, group;
    // The group header is taken off first, so the loop below sees only what follows it.
    std::getline(lines, group);
    EXPECT_EQ(group, "[Desktop Entry]");
    while (std::getline(lines, line)) {
        // Splits at the first '=', so "Categories=Game;LogicGame;" gives the key "Categories" and
        // the value "Game;LogicGame;". Lines without one are skipped.
        if (const auto eq = line.find('='); eq != std::string::npos) {
            entry[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    // A key missing from the file reads as an empty string, so it fails these comparisons instead
    // of stopping the test.
    EXPECT_EQ(entry["Type"], "Application");
    EXPECT_EQ(entry["Name"], "Tessera");
    EXPECT_FALSE(entry["Comment"].empty());
    EXPECT_EQ(entry["Terminal"], "false");
    EXPECT_EQ(entry["Categories"], "Game;LogicGame;");
    // A launcher runs Exec from PATH and looks Icon up in the icon theme.
    EXPECT_TRUE(fs::exists(path(std::string(TESSERA_INSTALL_BINDIR) + "/" + entry["Exec"])))
        << "Exec=" << entry["Exec"];
    // The entry gives the icon without folder or extension: "tessera" becomes tessera.png here.
    EXPECT_TRUE(fs::exists(path("share/icons/hicolor/256x256/apps/" + entry["Icon"] + ".png")))
        << "Icon=" << entry["Icon"];

    std::string error;
    const auto icon =
        eng::sdl::load_texture(path("share/icons/hicolor/256x256/apps/tessera.png"), &error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->width(), 256);
    EXPECT_EQ(icon->height(), 256);
    EXPECT_EQ(pixel(*icon, 0, 0).a, 0) << "the icon's corners are see-through";
    // The opaque centre rules out a picture that is blank throughout, which the corner check alone
    // would accept.
    EXPECT_EQ(pixel(*icon, 128, 128).a, 255);
}

// Fault: no AppStream metainfo, so software centres and Flathub knew nothing of the game. The
// installed file names the installed desktop entry and passes appstreamcli's strict check.
TEST_F(Installed, MetainfoDescribesTheDesktopEntry) {
    const std::string file = path("share/metainfo/io.github.tessera_game.tessera.metainfo.xml");
    const std::string text = read_file(file);
    EXPECT_NE(text.find("<id>io.github.tessera_game.tessera</id>"), std::string::npos);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">tessera.desktop</launchable>"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(path("share/applications/tessera.desktop")));
    // Skipping leaves the test here, but the checks above have already run and their failures
    // still count.
    if (find_program("appstreamcli").empty()) {
        GTEST_SKIP() << "no appstreamcli (Debian package appstream) to validate with";
    }
    Launch validate;
    validate.args = {"appstreamcli", "validate", "--no-net", "--strict", file};
    const Finished f = run_program(validate, std::chrono::seconds(60));
    EXPECT_EQ(f.code, 0) << f.out << f.err;
}

TEST_F(Installed, ProgramRunsHeadlessFromThePrefix) {
    const ScratchDir run_dir;
    // The temporary stream closes at the end of this statement, so the commands are on disk before
    // the program starts.
    std::ofstream(run_dir.file("commands"))
        << "scene\nscreenshot " << run_dir.file("shot.png") << "\n";
    Launch launch;
    // No --assets is passed, so the program has to find its installed data itself. Everything it
    // is told to write goes to the run's own scratch folder, not the shared prefix.
    launch.args = {program(),     "--headless",         "--screen", "270x480",
                   "--save-dir",  run_dir.file("save"), "--script", run_dir.file("commands"),
                   "--cloud-dir", run_dir.file("cloud")};
    launch.env = {{"DISPLAY", std::nullopt}, {"XDG_CONFIG_HOME", run_dir.file("config")}};
    const Finished f = run_program(launch, std::chrono::seconds(60));
    ASSERT_EQ(f.code, 0) << f.out << f.err;
    EXPECT_NE(f.out.find("\"scene\""), std::string::npos) << f.out;
    EXPECT_TRUE(fs::exists(run_dir.file("shot.png")));
}

}  // namespace
