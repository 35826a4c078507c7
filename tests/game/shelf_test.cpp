// "My pictures" through the headless game: a dropped picture becomes a stage of the shelf that
// plays to its clear by drags, keeps its progress over a restart and through the cloud copy to
// a fresh install; share codes carry stages between save folders; bad pictures and codes are
// refused with their line and write nothing; the shelf's buttons; shipped stages' codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameHarness.h"
#include "engine/WholeFile.h"
#include "logic/ShareCode.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;
namespace fs = std::filesystem;
using stagecheck::StagePlayer;

const std::string kPictures = std::string(TESSERA_TEST_DATA) + "/pictures/";

// The shipped catalogs: the shelf's stages use the shipped shapes.
GameHarness Shipped(const fs::path& keptSaveDir = {}, const GameHarness::Prepare& prepare = {},
                    GameHarness::Install install = GameHarness::Install::Returning) {
    return GameHarness(TESSERA_SOURCE_ASSETS, 540, 960, "en", keptSaveDir, prepare, install);
}

void TapRect(GameHarness& h, const Json& r) {
    ASSERT_TRUE(r.is_array()) << "nothing to press";
    const float x = r[0].get<float>() + r[2].get<float>() / 2;
    const float y = r[1].get<float>() + r[3].get<float>() / 2;
    h.run("tap " + std::to_string(x) + " " + std::to_string(y));
}

// The shipped content with the shelf's stage in it, for the player's solution.
stagecheck::StageContent ContentWith(const std::string& key, const std::string& code) {
    std::string error;
    auto content = stagecheck::LoadStageContent(TESSERA_SOURCE_ASSETS, error);
    EXPECT_TRUE(content) << error;
    const auto read = ReadShareCode(code);
    EXPECT_TRUE(read) << read.error();
    content->stages.insert(key, read.value().stage);
    return std::move(*content);
}

std::string Scene(GameHarness& h) {
    return h.run("scene")["scene"];
}

bool WaitForScene(GameHarness& h, const std::string& name, float limit) {
    for (float t = 0; t < limit && Scene(h) != name; t += 0.1f) {
        h.run("wait 0.1");
    }
    return Scene(h) == name;
}

// The board and the blocks as the game shows a stage, without what differs between runs.
Json Board(GameHarness& h) {
    Json game = h.dump("game");
    Json blocks = Json::array();
    for (const Json& b : game["gameTileSet"]) {
        blocks.push_back({b["tileNum"], b["rotateNum"], b["screen"]});
    }
    EXPECT_FALSE(blocks.empty());
    return Json{{"board", game["board"]}, {"blocks", blocks}};
}

// A picture dropped on the game is played at once from the shelf, cleared by drags; its
// clear survives a restart and reaches a fresh install through the cloud copy, stage and all.
TEST(Shelf, ADroppedPictureClearsAndTravelsWithThePlayer) {
    const fs::path saveDir =
        fs::temp_directory_path() / ("tessera-shelf-" + std::to_string(::getpid()));
    fs::remove_all(saveDir);
    std::string code;
    {
        GameHarness h = Shipped(saveDir);
        for (const char* key : GameHarness::kGuidanceKeys) {
            h.world.prefs().set(key, 1);  // a player who has met the tips
        }
        const Json dropped = h.run("drop " + kPictures + "heart.png");
        ASSERT_TRUE(dropped["added"]) << dropped.dump();
        const std::string key = dropped["key"];
        EXPECT_EQ(key, "90001");
        StagePlayer player(h.driver);
        const stagecheck::StageRef stage{key, key, 0};
        ASSERT_EQ(player.AwaitBlocks(stage), "");
        code = h.run("share " + key)["code"];
        const auto problems = player.Solve(ContentWith(key, code), stage);
        EXPECT_TRUE(problems.empty()) << problems.front();
        h.run("wait 3");
        EXPECT_TRUE(h.dump("mine")["stages"][0]["cleared"]);
    }
    {
        GameHarness again = Shipped(saveDir);
        const Json stages = again.dump("mine")["stages"];
        ASSERT_EQ(stages.size(), 1u);
        EXPECT_EQ(stages[0]["code"], code);
        EXPECT_TRUE(stages[0]["cleared"]);
    }
    // A new machine whose cloud folder a sync tool filled from the first one's.
    GameHarness fresh = Shipped(
        {},
        [&](tessera::Setup&, const fs::path& dir) {
            fs::copy(saveDir / "cloud", dir / "cloud", fs::copy_options::recursive);
        },
        GameHarness::Install::Fresh);
    ASSERT_TRUE(WaitForScene(fresh, "Intro", 3));
    const Json stages = fresh.dump("mine")["stages"];
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0]["key"], "90001");
    EXPECT_EQ(stages[0]["code"], code);
    EXPECT_TRUE(stages[0]["cleared"]);
    fs::remove_all(saveDir);
}

// A code made on one save folder opens, on another, the very stage: the same board, the same
// blocks in the same tray places.
TEST(Shelf, ACodeOpensTheIdenticalStageElsewhere) {
    GameHarness first = Shipped();
    const Json dropped = first.run("drop " + kPictures + "tree.png");
    ASSERT_TRUE(dropped["added"]) << dropped.dump();
    StagePlayer p1(first.driver);
    ASSERT_EQ(p1.AwaitBlocks({"90001", "90001", 0}), "");
    const std::string code = first.run("share 90001")["code"];

    GameHarness second = Shipped();
    second.run("pref set 90001 1");  // a stale key of its own: the code still gets a fresh one
    second.run("open " + code.substr(0, 5) + "-" + code.substr(5));
    const Json stages = second.dump("mine")["stages"];
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0]["code"], code);
    second.run("stage " + std::string(stages[0]["key"]));
    StagePlayer p2(second.driver);
    ASSERT_EQ(p2.AwaitBlocks({stages[0]["key"], stages[0]["key"], 0}), "");
    EXPECT_EQ(Board(first), Board(second));
}

// tessera --open CODE brings the stage to the shelf and plays it; a code that is none leaves the
// main screen with its line on it.
TEST(Shelf, TheOpenOptionPlaysItsCode) {
    std::string code;
    {
        GameHarness h = Shipped();
        code = h.run("share 1002")["code"];
    }
    GameHarness opened =
        Shipped({}, [&](tessera::Setup& setup, const fs::path&) { setup.openCode = code; });
    opened.run("frames 5");
    EXPECT_EQ(Scene(opened), "Game");
    EXPECT_EQ(opened.dump("game")["curMapCode"], "90001");
    EXPECT_EQ(opened.dump("mine")["stages"][0]["code"], code);

    GameHarness refused =
        Shipped({}, [](tessera::Setup& setup, const fs::path&) { setup.openCode = "NOT-A-CODE"; });
    refused.run("frames 5");
    EXPECT_EQ(Scene(refused), "Main");
    EXPECT_EQ(refused.dump("notice")["text"], "Not a stage: the code is damaged: it is too short");
}

// Every picture that cannot make a stage, and every code that is none, is refused with its line
// and leaves the save folder without a shelf.
TEST(Shelf, BadPicturesAndCodesAreRefusedAndWriteNothing) {
    GameHarness h = Shipped();
    const fs::path big = h.save_dir / "big.png";
    {
        std::ofstream out(big, std::ios::binary);
        out << eng::read_whole_file(kPictures + "heart.png").value_or("");
    }
    fs::resize_file(big, 17u << 20);
    const struct {
        std::string command;
        std::string line;
    } rows[] = {
        {"drop " + kPictures + "white.png",
         "the picture is all white or transparent: nothing to cover"},
        {"drop " + kPictures + "dot.png",
         "the picture has no two touching coloured cells, so no block fits"},
        {"drop " + kPictures + "broken.png", "broken.png is not a PNG picture"},
        {"drop " + kPictures + "huge.png",
         "huge.png is 5000x5000 pixels; a picture to import is at most 4096 pixels a side"},
        {"drop " + big.string(), "big.png is 17 MB; a picture to import is at most 16 MB"},
        {"drop " + kPictures + "missing.png", "missing.png cannot be read"},
        {"open 0000", "the code is damaged: it is too short"},
        {"open HELLO!",
         "the code holds \"!\", which no code has; a code has only letters and digits"},
        {"open " + std::string(2000, 'A'),
         "the code is 2000 characters long; a code has at most 1500"},
    };
    for (const auto& row : rows) {
        const Json answer = h.run(row.command);
        EXPECT_FALSE(answer["added"]) << row.command;
        EXPECT_EQ(answer["line"], row.line) << row.command.substr(0, 60);
        if (row.command.starts_with("drop")) {
            EXPECT_EQ(h.dump("notice")["text"], "Not a stage: " + row.line);
        }
    }
    EXPECT_TRUE(h.dump("mine")["stages"].empty());
    EXPECT_FALSE(fs::exists(h.save_dir / "mine.txt"));
    EXPECT_EQ(Scene(h), "Main");
}

// A damaged shelf file is set aside under a name of its own, with a line; the shelf starts
// empty and the next picture writes a new file beside it.
TEST(Shelf, ADamagedShelfFileIsSetAsideWhole) {
    GameHarness h = Shipped({}, [](tessera::Setup&, const fs::path& dir) {
        std::ofstream(dir / "mine.txt") << "90001 NOT/A/CODE\n";
        std::ofstream(dir / "mine.txt.bad-1") << "older\n";
    });
    const Json log = h.run("log")["lines"];
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "My pictures: " + (h.save_dir / "mine.txt").string() +
                              ": shelf line 1: no code after the key; set aside as mine.txt.bad-2");
    EXPECT_TRUE(h.dump("mine")["stages"].empty());
    EXPECT_EQ(eng::read_whole_file(h.save_dir / "mine.txt.bad-2"), "90001 NOT/A/CODE\n");
    EXPECT_EQ(eng::read_whole_file(h.save_dir / "mine.txt.bad-1"), "older\n");
    ASSERT_TRUE(h.run("drop " + kPictures + "tree.png")["added"]);
    EXPECT_TRUE(fs::exists(h.save_dir / "mine.txt"));
}

// The shelf by its buttons: copy puts the code on the clipboard and on screen, delete asks and
// takes the progress too, "+" without a file dialog says to drop the file, Ctrl+V pastes.
TEST(Shelf, TheShelfsButtons) {
    GameHarness h = Shipped();
    h.run("open " + std::string(h.run("share 1001")["code"]));
    TapRect(h, h.dump("mine")["openButton"]);
    Json mine = h.dump("mine");
    ASSERT_TRUE(mine["open"]);
    const Json slot = mine["stages"][0]["slot"];
    TapRect(h, slot["copy"]);
    mine = h.dump("mine");
    const std::string code = mine["stages"][0]["code"];
    EXPECT_EQ(h.run("clipboard")["text"], code);
    EXPECT_EQ(mine["shownCode"], code);
    EXPECT_EQ(h.dump("mine")["line"], "Code copied");

    TapRect(h, mine["buttons"]["add"]);
    EXPECT_EQ(h.dump("mine")["line"], "No file chooser here: drop the PNG file on the window.");

    TapRect(h, mine["buttons"]["hard"]);
    EXPECT_EQ(h.dump("mine")["difficulty"], 2);

    const std::string key = mine["stages"][0]["key"];
    h.run("pref set " + key + " 1");
    TapRect(h, slot["delete"]);
    mine = h.dump("mine");
    EXPECT_EQ(mine["confirming"], key);
    TapRect(h, mine["buttons"]["confirmNo"]);
    EXPECT_EQ(h.dump("mine")["stages"].size(), 1u);
    TapRect(h, slot["delete"]);
    TapRect(h, h.dump("mine")["buttons"]["confirmYes"]);
    EXPECT_TRUE(h.dump("mine")["stages"].empty());
    EXPECT_FALSE(h.world.prefs().has(key));

    h.run("key paste");  // the code copied before is still on the clipboard
    mine = h.dump("mine");
    ASSERT_EQ(mine["stages"].size(), 1u);
    EXPECT_EQ(mine["stages"][0]["code"], code);
    EXPECT_FALSE(mine["stages"][0]["cleared"]);
    TapRect(h, mine["stages"][0]["slot"]["picture"]);
    StagePlayer player(h.driver);
    EXPECT_EQ(player.AwaitBlocks({mine["stages"][0]["key"], mine["stages"][0]["key"], 0}), "");
    // Back on the main screen, the shelf it was played from is open again.
    h.run("load Main");
    h.run("frames 3");
    EXPECT_TRUE(h.dump("mine")["open"]);
}

// Every shipped stage has a code, and the code reads back to that stage, its picture included.
TEST(Shelf, ShippedStagesCodesRoundTrip) {
    GameHarness h = Shipped();
    std::string error;
    const auto content = stagecheck::LoadStageContent(TESSERA_SOURCE_ASSETS, error);
    ASSERT_TRUE(content) << error;
    int checked = 0;
    for (const stagecheck::StageRef& stage : stagecheck::PlayableStages(*content)) {
        const auto read = ReadShareCode(std::string(h.run("share " + stage.key)["code"]));
        ASSERT_TRUE(read) << stage.key << ": " << read.error();
        const StageData& shipped = *content->stages.find(stage.key);
        const StageData& back = read.value().stage;
        EXPECT_EQ(back.BlockDataSet, shipped.BlockDataSet) << stage.key;
        EXPECT_EQ(back.hintDataSet, shipped.hintDataSet) << stage.key;
        EXPECT_EQ(back.emptyDataSet.value_or(std::vector<StageData::EmptyData>{}),
                  shipped.emptyDataSet.value_or(std::vector<StageData::EmptyData>{}))
            << stage.key;
        EXPECT_EQ(back.useSpin, shipped.useSpin) << stage.key;
        EXPECT_FLOAT_EQ(back.storageSize, shipped.storageSize) << stage.key;
        const auto board = stagecheck::BuildStageBoard(*content, stage, error);
        ASSERT_TRUE(board) << error;
        EXPECT_EQ(read.value().width, board->layout.imgSize) << stage.key;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace tessera::testing
