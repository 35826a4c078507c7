// Loading a stage: one whose data the game cannot play is refused with one log line and the
// player is back on a working screen; the stage catalog is read again only when it changed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "GameHarness.h"
#include "engine/WholeFile.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the test catalog, and one text replaced in its stage catalog.
class EditedCatalog {
  public:
    EditedCatalog()
        : dir_(fs::temp_directory_path() / ("tessera-catalog-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::copy(std::string(TESSERA_TEST_DATA) + "/catalog", dir_, fs::copy_options::recursive);
    }
    EditedCatalog(const std::string& from, const std::string& to) : EditedCatalog() {
        Replace(from, to);
    }
    ~EditedCatalog() { fs::remove_all(dir_); }
    std::string path() const { return dir_.string(); }
    fs::path stages() const { return dir_ / "Resources" / "Xml" / "stageInfo.xml"; }

    // Writes the stage catalog again, whole, as the editor does.
    void Replace(const std::string& from, const std::string& to) const {
        std::string xml = eng::read_whole_file(stages()).value_or("");
        const std::size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            xml.replace(at, from.size(), to);
        }
        std::ofstream(stages(), std::ios::trunc) << xml;
    }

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

// Enters a stage and gives the tray scale it was loaded with.
float TrayScaleOf(GameHarness& h, const std::string& key) {
    h.run("stage " + key);
    h.run("wait 0.2");
    return h.dump("game").at("blockStorageSize").get<float>();
}

int CatalogReads(GameHarness& h) {
    return h.dump("data").at("stageCatalogReads").get<int>();
}

// The stage catalog is read when the game starts and again only when its file has changed:
// entries on an unchanged file do not read it; a rewrite between two entries is seen at the
// next one, even a rewrite of the same size that keeps the file's time, as one within the file
// system's time step of the last does.
TEST(StageLoading, StageCatalogIsReadAgainOnlyWhenItsFileChanged) {
    const std::string stage1002 = "key=\"1002\" blocknum=\"4\" storageSize=";
    EditedCatalog catalog;
    // Written long ago, as a shipped catalog is.
    fs::last_write_time(catalog.stages(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    GameHarness h(catalog.path());
    EXPECT_EQ(CatalogReads(h), 1);
    EXPECT_FLOAT_EQ(TrayScaleOf(h, "1001"), 0.6f);
    EXPECT_FLOAT_EQ(TrayScaleOf(h, "1002"), 0.6f);
    EXPECT_EQ(CatalogReads(h), 1);

    catalog.Replace(stage1002 + "\"0.6\"", stage1002 + "\"0.7\"");
    EXPECT_FLOAT_EQ(TrayScaleOf(h, "1002"), 0.7f);
    EXPECT_EQ(CatalogReads(h), 2);

    const fs::file_time_type written = fs::last_write_time(catalog.stages());
    catalog.Replace(stage1002 + "\"0.7\"", stage1002 + "\"0.8\"");
    fs::last_write_time(catalog.stages(), written);
    EXPECT_FLOAT_EQ(TrayScaleOf(h, "1002"), 0.8f);
}

}  // namespace
}  // namespace tessera::testing
