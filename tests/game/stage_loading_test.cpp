// Loading a stage whose data the game cannot play: refused with one log line, and the player
// back on a working screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameHarness.h"
#include "engine/WholeFile.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the test catalog with one text replaced in its stage catalog.
class EditedCatalog {
  public:
    EditedCatalog(const std::string& from, const std::string& to)
        : dir_(fs::temp_directory_path() / ("tessera-catalog-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::copy(std::string(TESSERA_TEST_DATA) + "/catalog", dir_, fs::copy_options::recursive);
        const fs::path stages = dir_ / "Resources" / "Xml" / "stageInfo.xml";
        std::string xml = eng::read_whole_file(stages).value_or("");
        const std::size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            xml.replace(at, from.size(), to);
        }
        std::ofstream(stages, std::ios::trunc) << xml;
    }
    ~EditedCatalog() { fs::remove_all(dir_); }
    std::string path() const { return dir_.string(); }

  private:
    fs::path dir_;
};

// Stage 1001's last block asks for shape 99, which the shape catalog lacks: without it the
// picture could never be covered. The stage is refused with one line in the log, the player is
// back on the main screen at once, and the next stage plays.
TEST(StageLoading, StageWithAShapeTheCatalogLacksIsRefused) {
    EditedCatalog catalog("|4|3|300|-840|0\" hintdata", "|99|3|300|-840|0\" hintdata");
    GameHarness h(catalog.path());
    h.run("log");
    h.run("stage 1001");
    h.run("wait 0.2");
    EXPECT_EQ(h.run("scene")["scene"], "Main");
    const auto lines = h.run("log")["lines"];
    int refusals = 0;
    for (const auto& line : lines) {
        refusals += line.get<std::string>().find("refused") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(refusals, 1) << lines.dump();
    EXPECT_NE(lines.dump().find("stage 1001 refused: block 3 uses shape 99, which the shape "
                                "catalog lacks"),
              std::string::npos)
        << lines.dump();

    stagecheck::StagePlayer player(h.driver);
    EXPECT_EQ(player.Load({"1002", "1002", 0}), "");
    EXPECT_EQ(player.State().blocks.size(), 4u);
}

}  // namespace
}  // namespace tessera::testing
