// Saving as the player meets it: progress on disk at the end of the frame that made it, the
// notice when the disk refuses it, the progress record with a rejected picture catalog, and a
// stage catalog error told once per change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/SmallDisk.h"
#include "engine/WholeFile.h"
#include "game/GameHarness.h"
#include "game/common/DataBase.h"
#include "logic/PrefKeys.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;
using Json = eng::Driver::Json;

const std::string kCatalog = std::string(TESSERA_TEST_DATA) + "/catalog";

// The values in the save file as it is on disk now, without any orderly exit.
std::map<std::string, int> OnDisk(const GameHarness& h) {
    const Json doc =
        Json::parse(eng::read_whole_file(h.save_dir / "prefs.json").value_or(""), nullptr, false);
    std::map<std::string, int> values;
    if (doc.is_object() && doc.contains("values")) {
        for (const auto& [k, v] : doc["values"].items()) {
            values[k] = v.get<int>();
        }
    }
    return values;
}

void TapCentre(GameHarness& h, const Json& rect) {
    h.run("tap " + std::to_string(rect[0].get<float>() + rect[2].get<float>() / 2) + " " +
          std::to_string(rect[1].get<float>() + rect[3].get<float>() / 2));
}

// A copy of the test catalog whose files a test may spoil.
struct CatalogCopy {
    CatalogCopy() {
        dir = fs::temp_directory_path() /
              ("tessera-saving-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::copy(kCatalog, dir, fs::copy_options::recursive);
    }
    ~CatalogCopy() { fs::remove_all(dir); }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir / "Resources" / "Xml" / file, std::ios::binary) << text;
    }
    fs::path dir;
    static inline int counter = 0;
};

TEST(Saving, AClearAndASpentCoinAreOnDiskBeforeTheNextFrame) {
    GameHarness h;
    ASSERT_FALSE(OnDisk(h).count("1001"));
    ASSERT_EQ(stagecheck::PlayStage(h.driver, kCatalog, "1001"), "");
    h.run("wait 1");
    EXPECT_EQ(OnDisk(h).at("1001"), 1);

    h.run("pref set Coin 5");
    h.run("stage 1002");
    h.run("wait 4");
    h.run("frames 1");
    ASSERT_EQ(OnDisk(h).at(PrefKey::Coin), 5);
    TapCentre(h, h.run("find HintButton")["objects"][0]["rect"]);
    ASSERT_EQ(h.world.prefs().get(PrefKey::Coin), 5 - DataBase::hintCoin);
    EXPECT_EQ(OnDisk(h).at(PrefKey::Coin), 5 - DataBase::hintCoin);
}

// The notice shows once when saving starts failing, a tap takes it away, further failures keep
// quiet, and once saving works again a new failure tells the player again.
TEST(Saving, ANoticeTellsThePlayerOnceWhenProgressCannotBeSaved) {
    GameHarness h;
    h.run("frames 1");
    tessera_test::ReadOnlyFolder folder(h.save_dir, [] {});
    if (!folder.why_not().empty()) {
        GTEST_SKIP() << folder.why_not();
    }
    EXPECT_FALSE(h.dump("notice")["showing"]);
    h.run("pref set Coin 3");
    h.run("frames 2");
    Json notice = h.dump("notice");
    ASSERT_TRUE(notice["showing"]);
    EXPECT_EQ(notice["text"], "Progress cannot be saved: the save folder is read-only");
    EXPECT_EQ(notice["saveFault"], h.world.prefs().fault_reason());
    bool logged = false;
    const Json lines = h.run("log")["lines"];
    for (const std::string line : lines) {
        logged = logged || line.find("preferences: cannot save") != std::string::npos;
    }
    EXPECT_TRUE(logged) << lines.dump();

    // A cloud copy read back now is in the store, but the restore does not claim it is saved.
    const Json restored = h.driver.run("restore Coin,9|");
    EXPECT_FALSE(restored["ok"]);
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 9);

    TapCentre(h, notice["rect"]);
    EXPECT_FALSE(h.dump("notice")["showing"]);
    h.run("pref set Coin 4");
    h.run("frames 2");
    EXPECT_FALSE(h.dump("notice")["showing"]);

    folder.release();
    h.run("pref set Coin 5");
    h.run("frames 1");
    EXPECT_EQ(OnDisk(h).at(PrefKey::Coin), 5);
    EXPECT_EQ(h.dump("notice")["saveFault"], "");
}

TEST(Saving, TheNoticeGoesAwayByItselfAndSurvivesASceneChange) {
    GameHarness h;
    h.run("frames 1");
    tessera_test::ReadOnlyFolder folder(h.save_dir, [] {});
    if (!folder.why_not().empty()) {
        GTEST_SKIP() << folder.why_not();
    }
    h.run("pref set Coin 3");
    h.run("frames 2");
    h.run("stage 1001");
    EXPECT_TRUE(h.dump("notice")["showing"]);
    h.run("wait 5");
    EXPECT_FALSE(h.dump("notice")["showing"]);
}

TEST(Saving, ARejectedPictureCatalogKeepsEveryProgressKeyInTheRecord) {
    CatalogCopy catalog;
    catalog.Write("imgInfo.xml",
                  "<data><img_atlas atlasCode=\"2\"><img key=\"1001\"/></img_atlas></data>");
    GameHarness h(catalog.dir.string());
    EXPECT_EQ(h.dump("data")["catalogs"]["mapData"], 0);
    h.run("pref set 1001 1");
    h.run("pref set 10001_3 1");
    h.run("pref set Coin 7");
    h.run("pref del FirstStart");  // the harness's returning player has it
    EXPECT_EQ(h.run("record")["record"], "10001_3,1|1001,1|Coin,7|FirstStart,0|");
}

TEST(Saving, AStageCatalogErrorIsLoggedOncePerChange) {
    CatalogCopy catalog;
    GameHarness h(catalog.dir.string());
    h.run("log");
    const auto errors = [&] {
        int n = 0;
        const Json lines = h.run("log")["lines"];
        for (const std::string line : lines) {
            n += line.find("stageInfo") != std::string::npos;
        }
        return n;
    };
    catalog.Write("stageInfo.xml", "<stageinfo><stage key=\"1001\"");
    h.run("stage 1001");
    h.run("wait 1");
    h.run("stage 1001");
    h.run("wait 1");
    EXPECT_EQ(errors(), 1);
    catalog.Write("stageInfo.xml", "<stageinfo><stage key=\"1001\"/><stage key=\"1001\"/>");
    h.run("stage 1001");
    h.run("wait 1");
    h.run("stage 1001");
    h.run("wait 1");
    EXPECT_EQ(errors(), 1);
}

}  // namespace
}  // namespace tessera::testing
