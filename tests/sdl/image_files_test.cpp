// Art files are decoded on painting threads or when first drawn: the texture has the file's size
// at once and the file's pixels when read, and a damaged file gives one line and a clear picture.
// Pictures written by the game and its tools are whole or not written: a full disk keeps the
// old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameProgram.h"
#include "ScratchDir.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SmallDisk.h"
#include "engine/WholeFile.h"
#include "engine/sdl/ImageFiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(TESSERA_SOURCE_ASSETS) / "Resources" / "Art" / "ui" / "coin.png";

std::string Bytes(const fs::path& file) {
    return eng::read_whole_file(file).value_or("");
}

// Resources over the shipped assets, with an overlay whose coin picture is `coin`'s bytes.
struct Overlay {
    tessera_test::ScratchDir dir;
    eng::Resources resources;
    explicit Overlay(const std::string& coin) : resources(TESSERA_SOURCE_ASSETS, dir.path()) {
        fs::create_directories(fs::path(dir.path()) / "Resources" / "Art" / "ui");
        std::ofstream(fs::path(dir.path()) / "Resources" / "Art" / "ui" / "coin.png",
                      std::ios::binary)
            << coin;
        resources.texture_loader = [](const std::string& f, std::string* e) {
            return eng::sdl::load_texture(f, e);
        };
    }
};

TEST(ArtFiles, ADecodedLaterPictureIsTheFileItself) {
    const auto whole = eng::sdl::load_texture(kShipped.string());
    ASSERT_TRUE(whole);
    Overlay overlay(Bytes(kShipped));
    const auto later = overlay.resources.load_texture("Art/ui/coin");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->width(), whole->width());
    EXPECT_EQ(later->height(), whole->height());
    EXPECT_EQ(later->pixels_top_down(), whole->pixels_top_down());
}

TEST(ArtFiles, ADamagedFileGivesOneLineAndAClearPictureOfItsSize) {
    const std::string good = Bytes(kShipped);
    eng::set_log_echo(false);
    eng::take_log_lines();
    Overlay overlay(good.substr(0, 200));  // the header whole, the picture cut off
    const auto t = overlay.resources.load_texture("Art/ui/coin");
    ASSERT_TRUE(t);
    for (const eng::Rgba8 p : t->pixels_top_down()) {
        ASSERT_EQ(p, eng::Rgba8{});
    }
    EXPECT_EQ(t->pixels_top_down().size(), static_cast<std::size_t>(t->width()) * t->height());
    const std::vector<std::string> lines = eng::take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("coin.png"), std::string::npos) << lines[0];
    eng::set_log_echo(true);
}

// What a folder holds, by name.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

eng::Texture Picture(int side, eng::Rgba8 colour) {
    return eng::Texture(side, side, std::vector<eng::Rgba8>(side * side, colour));
}

// Each writer of pictures on a full disk: the engine's own, the driver's screenshot and the
// importer's atlas. Each says so in one line and leaves the old picture as it was, with no
// temporary file beside it.
TEST(ImageFiles, AFullDiskKeepsTheOldPictureAndSaysSo) {
    struct Row {
        const char* who;
        std::string file;  // inside the disk
        std::function<void(const fs::path& disk)> prepare;
        // Writes a new picture: the one line it said, empty when it said it wrote one.
        std::function<std::string(const fs::path& disk)> write;
    };
    const tessera_test::ScratchDir scratch;
    const std::string dot = scratch.file("dot.png");
    ASSERT_TRUE(eng::sdl::save_png(Picture(2, {9, 9, 9, 255}), dot));
    const auto import = [&dot](const fs::path& disk, const std::string& key) {
        tessera_test::Launch launch;
        launch.args = {tessera_test::stagegen_program(),
                       "--assets",
                       (disk / "folder").string(),
                       "--import",
                       dot,
                       "--key",
                       key};
        return tessera_test::run_program(launch, std::chrono::seconds(60));
    };
    const Row rows[] = {
        {"the engine's picture writer", "shot.png",
         [](const fs::path& disk) {
             ASSERT_TRUE(eng::sdl::save_png(Picture(8, {1, 2, 3, 255}), (disk / "shot.png")));
         },
         [](const fs::path& disk) {
             std::string error;
             return eng::sdl::save_png(Picture(64, {4, 5, 6, 255}), disk / "shot.png", &error)
                        ? std::string()
                        : error + "\n";
         }},
        {"the driver's screenshot", "shot.png",
         [](const fs::path& disk) {
             ASSERT_TRUE(eng::sdl::save_png(Picture(8, {1, 2, 3, 255}), (disk / "shot.png")));
         },
         [&scratch](const fs::path& disk) {
             const auto run = tessera_test::run_headless(
                 {"screenshot " + (disk / "shot.png").string()}, {}, scratch);
             EXPECT_EQ(run.answers.size(), 1u);
             return run.answers.empty() || run.answers[0].value("ok", false)
                        ? std::string()
                        : run.answers[0].value("error", std::string("?")) + "\n";
         }},
        {"the importer's atlas", "folder/Resources/Atlas/normal.png",
         [&import](const fs::path& disk) {
             const auto first = import(disk, "1098");
             ASSERT_EQ(first.code, 0) << first.err;
         },
         [&import](const fs::path& disk) {
             const auto second = import(disk, "1099");
             return second.code == 0 ? std::string() : second.err;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.who);
        const fs::path disk = scratch.file("disk-" + std::to_string(&row - rows));
        tessera_test::SmallDisk small(disk, 4u << 20);
        if (!small.mounted()) {
            GTEST_SKIP() << small.why_not();
        }
        row.prepare(disk);
        const fs::path file = disk / row.file;
        const std::string before = Bytes(file);
        ASSERT_FALSE(before.empty());
        small.fill();
        const std::set<std::string> names = Names(file.parent_path());
        const std::string said = row.write(disk);
        EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(Bytes(file) == before) << Bytes(file).size() << " bytes";
        EXPECT_EQ(Names(file.parent_path()), names);
    }
}

}  // namespace
