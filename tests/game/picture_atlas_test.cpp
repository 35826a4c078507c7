// The game reads the picture catalog against the atlases it loaded: a picture that leaves its
// atlas rejects the catalog with one line naming it, and the game keeps running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameHarness.h"
#include "engine/WholeFile.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// Fault: the texture clamped silently and a board of edge pixels appeared without a word.
TEST(PictureAtlas, APictureLeavingItsAtlasIsRefusedWithOneLine) {
    const fs::path dir =
        fs::temp_directory_path() / ("tessera-atlas-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(std::string(TESSERA_TEST_DATA) + "/catalog", dir, fs::copy_options::recursive);
    const fs::path catalog = dir / "Resources/Xml/imgInfo.xml";
    std::string xml = eng::read_whole_file(catalog).value_or("");
    // "House" is 9 x 9 at x 9 in an atlas 20 pixels wide: moved to x 12 it leaves by one pixel.
    const std::string from = "w=\"9\" h=\"9\" x=\"9\"";
    ASSERT_NE(xml.find(from), std::string::npos);
    xml.replace(xml.find(from), from.size(), "w=\"9\" h=\"9\" x=\"12\"");
    std::ofstream(catalog) << xml;

    GameHarness h(dir.string());
    const auto lines = h.run("log").at("lines");
    int naming = 0;
    for (const auto& line : lines) {
        const std::string l = line.get<std::string>();
        if (l.find("\"1005\"") != std::string::npos &&
            l.find("leaves its atlas of 20 x 18") != std::string::npos) {
            ++naming;
            EXPECT_EQ(l.find('\n'), std::string::npos);
        }
    }
    EXPECT_EQ(naming, 1) << lines;
    EXPECT_EQ(h.dump("data").at("catalogs").at("mapData"), 0);
    EXPECT_EQ(h.run("scene").at("scene"), "Main");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tessera::testing
