// Art files are decoded on painting threads or when first drawn: the texture has the file's size
// at once and the file's pixels when read, and a damaged file gives one line and a clear picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/Log.h"
#include "engine/Resources.h"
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

}  // namespace
