// Saving as the player meets it: progress on disk at the end of the frame that made it, the
// notice when the disk refuses it, the progress record with a rejected picture catalog, and a
// stage catalog error told once per change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/SmallDisk.h"
#include "engine/WholeFile.h"
#include "game/GameHarness.h"
#include "game/common/DataBase.h"
#include "logic/PrefKeys.h"
#include "logic/ProgressRecord.h"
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

// Fault: a damaged save file started the game over as a new player with nothing on screen
// saying the old progress was kept. The notice names the copy, once, at the start.
TEST(Saving, ASaveFileKeptAsideAtTheStartIsToldOnce) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* text;  // nullptr: no notice
    } cases[] = {
        {"a damaged file",
         [](const fs::path& dir) { std::ofstream(dir / "prefs.json") << "{\"values\": {\"Coin\""; },
         "Saved progress could not be read: it was kept aside as prefs.json.corrupt-1 in the save "
         "folder."},
        {"a folder in its place",
         [](const fs::path& dir) { fs::create_directories(dir / "prefs.json"); },
         "Saved progress could not be read: it was kept aside as prefs.json.aside-1 in the save "
         "folder."},
        {"a file of a newer game",
         [](const fs::path& dir) {
             std::ofstream(dir / "prefs.json") << R"({"format": 9, "values": {"Coin": 4}})";
         },
         "Progress saved by a newer Tessera was kept aside as prefs.json.newer-1 in the save "
         "folder."},
        {"a sound file",
         [](const fs::path& dir) {
             std::ofstream(dir / "prefs.json") << R"({"format": 1, "values": {"Coin": 4}})";
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h = GameHarness::FreshInstall(
            [&c](tessera::Setup&, const fs::path& saveDir) { c.spoil(saveDir); });
        h.run("frames 2");
        Json notice = h.dump("notice");
        if (c.text == nullptr) {
            EXPECT_FALSE(notice["showing"]);
            continue;
        }
        ASSERT_TRUE(notice["showing"]);
        EXPECT_EQ(notice["text"], c.text);
        TapCentre(h, notice["rect"]);
        h.run("frames 2");
        h.run("load Main");
        h.run("frames 3");
        EXPECT_FALSE(h.dump("notice")["showing"]);
    }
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

// Fault: a cloud record of a million keys was stored, its save file came out over the store's
// limit, and every start set the store aside and read the record in again. A record too big
// for the store stores nothing; the largest one it takes, of keys that grow most when written,
// still saves within the limit and reads back on the next start.
TEST(Saving, ARestoredRecordAlwaysFitsTheSaveFile) {
    GameHarness h;
    DataBase& db = *DataBase::GetInstance();
    std::string huge;
    for (int i = 0; i < 1000000; ++i) {
        huge += std::to_string(1000000 + i) + "_1,1|";
    }
    EXPECT_FALSE(db.StringToGameData(huge));
    EXPECT_FALSE(h.world.prefs().has("1000000_1"));

    // Control bytes are written as \u00XX: six bytes for one.
    const std::size_t room = ProgressRecord::maxStoredKeys - h.world.prefs().all().size();
    std::string largest;
    for (std::size_t i = 0; i < room; ++i) {
        const std::string number = std::to_string(i);
        largest += std::string(ProgressRecord::maxKeyBytes - number.size(), '\x01') + number +
                   ",-2147483648|";
    }
    ASSERT_TRUE(db.StringToGameData(largest));
    EXPECT_LE(fs::file_size(h.save_dir / "prefs.json"), eng::Prefs::max_file_size);
    const eng::Prefs next(h.save_dir);
    EXPECT_EQ(next.all().size(), ProgressRecord::maxStoredKeys);
    EXPECT_FALSE(fs::exists(h.save_dir / "prefs.json.corrupt-1"));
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
