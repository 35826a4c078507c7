// Hints and easy mode played through the headless game, on stages written for these tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game/common/DataBase.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"
#include "game/play/StageHelp.h"
#include "game/services/CoinViewObj.h"
#include "logic/BoardGeometry.h"
#include "logic/PrefKeys.h"

namespace {

namespace fs = std::filesystem;
using Json = eng::Driver::Json;
using tessera::testing::GameHarness;

// One block of a fixture stage: its shape and the board cell under its pivot when solved.
struct Block {
    int tileNum;
    int col, row;
    // Degrees, as in the stage file. At 90 the three-cell bar stands upright, one cell wide and
    // three high.
    int rotateNum = 0;
};

// The order of `blocks` matters: index i is the same block in the tray, in the solution and in the
// game's dump, and both easy mode and hints take blocks from the front.
struct Stage {
    const char* key;  // a picture of the test catalog
    // Cells per side. It is not written to the stage file, so it must agree with the picture named
    // by `key`, or the solution positions computed from it would miss their cells.
    int pictureSize;
    bool spin;
    std::vector<Block> blocks;
};

// Blocks spread over the board four columns and six rows apart, so that none overlap.
std::vector<Block> Spread(const std::vector<int>& shapes) {
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Five blocks to a row of the board: i = 7 gives column 2 + 4 * 2 = 10 and row 8 + 6 * 1 =
        // 14.
        blocks.push_back(
            {shapes[i], 2 + 4 * static_cast<int>(i % 5), 8 + 6 * static_cast<int>(i / 5)});
    }
    return blocks;
}

const Stage kTenBlocks{"1005", 9, false, Spread({0, 1, 2, 3, 4, 5, 6, 7, 8, 12})};
const Stage kSevenBlocks{"1003", 7, false, Spread({0, 1, 2, 3, 4, 5, 6})};
// The bar (shape 2, three cells in a row) is solved upright.
const Stage kSixTurning{"1004", 8, true, [] {
                            // The bar comes first because easy mode places only the first block of
                            // this stage, and that one has to be the turned one.
                            auto b = Spread({2, 1, 0, 3, 4, 5});
                            b[0].rotateNum = 90;
                            return b;
                        }()};

// The solution position in board units. Both the stage file and the drags of the tests take it
// from here, so the two cannot drift apart.
tessera::UiPoint Place(const Stage& s, const Block& b) {
    return tessera::CellCentre(tessera::MakeBoardLayout(s.pictureSize), {b.col, b.row});
}

// Writes one stage element. `data` holds the tray layout and `hintdata` the solution, each with
// five fields per block joined by bars, and entry i of both is the same block.
std::string StageXml(const Stage& s) {
    std::ostringstream data, hints;
    for (std::size_t i = 0; i < s.blocks.size(); ++i) {
        const Block& b = s.blocks[i];
        // The separator goes before every entry but the first, since fields and blocks share the
        // same bar and a trailing one would add an empty field.
        const char* sep = i == 0 ? "" : "|";
        // Two rows of five slots in the tray below the board.
        data << sep << b.tileNum << '|' << i % 9 << '|' << -400 + 200 * static_cast<int>(i % 5)
             << '|' << -660 - 170 * static_cast<int>(i / 5) << "|0";
        // The angle is given only here; the tray entry above ends in 0, so a turned block starts
        // unturned and has to be rotated to match its solution.
        const tessera::UiPoint p = Place(s, b);
        hints << sep << b.tileNum << '|' << i % 9 << '|' << p.x << '|' << p.y << '|' << b.rotateNum;
    }
    std::ostringstream xml;
    xml << "  <stage key=\"" << s.key << "\" blocknum=\"" << s.blocks.size()
        << "\" storageSize=\"0.6\" spin=\"" << (s.spin ? "True" : "False") << "\" data=\""
        << data.str() << "\" hintdata=\"" << hints.str() << "\" emptydata=\"\" />\n";
    return xml.str();
}

// The test catalog's pictures and shapes with the stages above.
class StageCatalog {
  public:
    // The process number keeps parallel test runs apart and the counter keeps the catalogs of one
    // run apart. The catalog's own stageInfo.xml is not copied, because the one written below
    // takes its place. The stream closes when the constructor ends, so the file is complete before
    // a game reads it.
    StageCatalog() {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("tessera-hints-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const fs::path from = fs::path(TESSERA_TEST_DATA) / "catalog" / "Resources";
        fs::create_directories(dir / "Resources" / "Xml");
        fs::copy(from / "Atlas", dir / "Resources" / "Atlas", fs::copy_options::recursive);
        for (const char* f : {"imgInfo.xml", "tileInfo.xml"}) {
            fs::copy_file(from / "Xml" / f, dir / "Resources" / "Xml" / f);
        }
        std::ofstream out(dir / "Resources" / "Xml" / "stageInfo.xml");
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<stageinfo>\n"
            << StageXml(kTenBlocks) << StageXml(kSevenBlocks) << StageXml(kSixTurning)
            << "</stageinfo>\n";
    }
    ~StageCatalog() { fs::remove_all(dir); }
    fs::path dir;
};

// A game on the fixture stages with the given coins and stored easy-mode value (-1: none).
struct Game {
    // Members are built in the order they are declared: `catalog` must stay before `h`, so that
    // the files exist when the game starts and are removed only after it has gone. The preferences
    // are set before the stage is opened, as easy mode acts during its opening.
    Game(const Stage& s, int coins, int easyMode) : stage(s), h(catalog.dir.string()) {
        h.run("pref set Coin " + std::to_string(coins));
        if (easyMode >= 0) {
            h.run("pref set EasyMode " + std::to_string(easyMode));
        }
        h.run(std::string("stage ") + s.key);
        h.run("wait 4");  // the blocks appear, then easy mode places its blocks
    }
    Json Dump() { return h.dump("game"); }
    // Board units have y pointing up and the screen has it pointing down, hence the minus. With a
    // scale of 0.5 and the origin at (270, 480), the board point (100, 200) lands at (320, 380).
    Json ScreenOf(const Block& b) {
        const Json g = Dump();
        const float k = g["uiScale"];
        const tessera::UiPoint p = Place(stage, b);
        return {g["boardOrigin"][0].get<float>() + p.x * k,
                g["boardOrigin"][1].get<float>() - p.y * k};
    }
    // Drags block i from the tray to its solution place (it rides 0.6 world units above the
    // finger).
    void PlaceBlock(std::size_t i) {
        const Json from = Dump()["gameTileSet"][i]["screen"];
        const Json to = ScreenOf(stage.blocks[i]);
        // The lift in screen units is 115.2 times the UI scale. It is added to y, so the finger
        // ends below the target and the block itself over it.
        const float lift = 0.6f * 192 * Dump()["uiScale"].get<float>();
        std::ostringstream cmd;
        cmd << "drag " << from[0] << ' ' << from[1] << ' ' << to[0] << ' '
            << to[1].get<float>() + lift << " 12";
        h.run(cmd.str());
        h.run("wait 0.5");
    }
    // Taps the centre of the first object found by that name, then waits for the effects of the
    // press to settle before the caller looks at the game.
    void Press(const std::string& button) {
        const Json r = h.run("find " + button)["objects"][0]["rect"];
        h.run("tap " + std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
              std::to_string(r[1].get<float>() + r[3].get<float>() / 2));
        h.run("wait 0.6");
    }
    // Reads the stored amount, not the one on display; the hint test compares the two.
    int Coins() { return h.world.prefs().get(PrefKey::Coin); }

    const Stage& stage;
    StageCatalog catalog;
    GameHarness h;
};

// The same [column, row] form as the entries of curTilePosSet, so that the two compare directly.
Json Cell(const Block& b) {
    return Json::array({b.col, b.row});
}

bool Covers(const Json& block, const Json& cell) {
    // A block that lies on no cells, such as one back in the tray, has null here instead of an
    // empty list.
    if (block["curTilePosSet"].is_null()) {
        return false;
    }
    for (const Json& c : block["curTilePosSet"]) {
        if (c == cell) {
            return true;
        }
    }
    return false;
}

// Adds up the digits of the cover map, with a dot as zero: a row "1.2" adds 3. A cell covered
// twice therefore counts twice, and an overlap changes the sum.
int CoveredCells(const Json& g) {
    int sum = 0;
    for (const Json& row : g["cover"]) {
        for (const char v : row.get<std::string>()) {
            sum += v == '.' ? 0 : v - '0';
        }
    }
    return sum;
}

TEST(EasyMode, PlacesTheFirstBlocksOfTheSolutionGreyAndLocked) {
    // The stored value runs against its name: 0 is on and 1 is off. With nothing stored (-1 here)
    // the mode is off as well.
    const struct {
        const char* name;
        const Stage& stage;
        int easyMode;
        std::size_t placed;
    } cases[] = {
        {"ten blocks, easy mode on", kTenBlocks, 0, 2},
        {"ten blocks, easy mode off", kTenBlocks, 1, 0},
        {"ten blocks, never switched", kTenBlocks, -1, 0},
        {"seven blocks: not offered", kSevenBlocks, 0, 0},
        {"six blocks with turning", kSixTurning, 0, 1},
    };
    for (const auto& c : cases) {
        Game game(c.stage, 5, c.easyMode);
        const Json g = game.Dump();
        EXPECT_FALSE(g["noTouchPanelObj"]) << c.name;
        const StageHelp& help = *StageHelp::GetInstance();
        EXPECT_FALSE(help.easyModeCatAnimation->active_self()) << c.name;
        const BlockTray& tray = *BlockTray::GetInstance();
        for (std::size_t i = 0; i < c.stage.blocks.size(); ++i) {
            const Json& b = g["gameTileSet"][i];
            const bool placed = i < c.placed;
            EXPECT_EQ(b["inTray"], !placed) << c.name << " block " << i;
            EXPECT_EQ(b["locked"], placed) << c.name << " block " << i;
            EXPECT_EQ(Covers(b, Cell(c.stage.blocks[i])), placed) << c.name << " block " << i;
            const auto* img = tray.gameTileSet[i]->get_component<eng::Image>();
            EXPECT_EQ(img->material == help.grayMat, placed) << c.name << " block " << i;
        }
        // Checked in every case, also where no block was placed.
        EXPECT_EQ(help.grayMat->get_float("_EffectAmount"), 1.f);
    }
}

// Easy mode's placement is a step like any other: undo sends its blocks home in their normal
// look, free to move, and redo puts them back grey and locked.
TEST(EasyMode, ItsPlacementIsAStepThatUndoTakesBackAndRedoPutsBack) {
    Game game(kTenBlocks, 5, 0);
    const auto expectPlaced = [&game](bool placed) {
        const Json g = game.Dump();
        const StageHelp& help = *StageHelp::GetInstance();
        const BlockTray& tray = *BlockTray::GetInstance();
        // Only the two blocks that easy mode places on the ten-block stage are looked at.
        for (std::size_t i = 0; i < 2; ++i) {
            const Json& b = g["gameTileSet"][i];
            EXPECT_EQ(b["inTray"], !placed) << "block " << i;
            EXPECT_EQ(b["locked"], placed) << "block " << i;
            EXPECT_EQ(Covers(b, Cell(game.stage.blocks[i])), placed) << "block " << i;
            const auto* img = tray.gameTileSet[i]->get_component<eng::Image>();
            EXPECT_EQ(img->material == help.grayMat, placed) << "block " << i;
        }
    };
    expectPlaced(true);
    // The player has not moved anything yet, so the step that can be undone is the placement
    // itself.
    ASSERT_TRUE(game.Dump()["keys"]["undo"]["canUndo"].get<bool>());
    game.h.run("key ctrl+z");
    game.h.run("wait 0.5");
    expectPlaced(false);
    // One undo took back both blocks and left nothing to undo, so they form a single step.
    EXPECT_FALSE(game.Dump()["keys"]["undo"]["canUndo"].get<bool>());
    game.h.run("key ctrl+shift+z");
    game.h.run("wait 0.5");
    expectPlaced(true);
}

TEST(EasyMode, TurnsAPlacedBlockToItsSolutionAngle) {
    Game game(kSixTurning, 5, 0);
    const Json bar = game.Dump()["gameTileSet"][0];
    const Block& b = kSixTurning.blocks[0];
    EXPECT_EQ(bar["rotateNum"], 90);
    EXPECT_EQ(bar["tileWidth"], 1);
    EXPECT_EQ(bar["tileHeight"], 3);
    // The pivot is the bar's middle cell: with the pivot at (2, 8) it covers (2, 7), (2, 8) and
    // (2, 9). The comparison also fixes the order of the cells, by rising row.
    EXPECT_EQ(bar["curTilePosSet"],
              Json::array({{b.col, b.row - 1}, {b.col, b.row}, {b.col, b.row + 1}}));
}

TEST(Hints, EachHintShowsTheNextSolutionBlockForOneCoin) {
    // With easy mode the hints begin after the blocks it placed.
    const struct {
        int easyMode;
        std::size_t first;
    } cases[] = {{0, 2}, {1, 0}};
    for (const auto& c : cases) {
        Game game(kTenBlocks, 5, c.easyMode);
        for (std::size_t n = 0; n < 2; ++n) {
            game.Press("HintButton");
            const Json g = game.Dump();
            // Earlier ghosts stay on the board, so the list grows by one with each hint.
            ASSERT_EQ(g["hintTileSet"].size(), n + 1) << c.easyMode;
            const Block& want = kTenBlocks.blocks[c.first + n];
            const Json ghost = g["hintTileSet"][n];
            EXPECT_EQ(ghost["tileNum"], want.tileNum);
            EXPECT_EQ(ghost["rotateNum"], want.rotateNum);
            const Json at = game.ScreenOf(want);
            EXPECT_NEAR(ghost["screen"][0].get<float>(), at[0].get<float>(), 0.6f);
            EXPECT_NEAR(ghost["screen"][1].get<float>(), at[1].get<float>(), 0.6f);
            // The count runs from the start of the solution and includes the blocks easy mode
            // placed: the first hint makes it 2 + 0 + 1 = 3 with easy mode and 1 without.
            EXPECT_EQ(g["curHintShowNum"], c.first + n + 1);
            EXPECT_EQ(game.Coins(), 5 - static_cast<int>(n + 1) * DataBase::hintCoin);
            EXPECT_EQ(GameManager::GetInstance()->coinViewObj->curCoinNum, game.Coins());
        }
    }
}

TEST(Hints, WithoutCoinsNothingChangesButTheClick) {
    Game game(kTenBlocks, 0, 0);
    // A paid hint sends the player's blocks back to the tray, so one has to be on the board to
    // show that an unpaid press leaves it there.
    game.PlaceBlock(5);
    const Json before = game.Dump();
    ASSERT_FALSE(before["gameTileSet"][5]["inTray"]);
    // The answer is dropped on purpose: reading the sounds here leaves only those of the button
    // press for the dump at the end.
    game.h.dump("sound");
    game.Press("HintButton");
    const Json after = game.Dump();
    EXPECT_EQ(after["gameTileSet"], before["gameTileSet"]);
    EXPECT_EQ(after["cover"], before["cover"]);
    EXPECT_TRUE(after["hintTileSet"].empty());
    // Still 0 although easy mode has placed two blocks: they enter the count only with the first
    // paid hint.
    EXPECT_EQ(after["curHintShowNum"], 0);
    EXPECT_EQ(game.Coins(), 0);
    EXPECT_EQ(game.h.dump("sound")["effects"], Json::array({"eft_Btn_Click"}));
}

TEST(Hints, HintAndResetSendThePlayersBlocksBackButNotTheEasyModeBlocks) {
    const struct {
        const char* button;
        int coinsAfter;
    } cases[] = {{"HintButton", 3 - DataBase::hintCoin}, {"ResetButton", 3}};
    for (const auto& c : cases) {
        Game game(kTenBlocks, 3, 0);
        // Taken before the player's blocks go down, as the cover that both buttons must restore.
        const int easyCells = CoveredCells(game.Dump());
        game.PlaceBlock(4);
        game.PlaceBlock(7);
        // Without this check, drags that missed the board would let the comparison at the end pass
        // for nothing.
        ASSERT_GT(CoveredCells(game.Dump()), easyCells) << c.button;
        game.Press(c.button);
        const Json g = game.Dump();
        for (const std::size_t i : {4u, 7u}) {
            EXPECT_TRUE(g["gameTileSet"][i]["inTray"]) << c.button << " block " << i;
            EXPECT_TRUE(g["gameTileSet"][i]["curTilePosSet"].is_null()) << c.button;
        }
        for (const std::size_t i : {0u, 1u}) {
            EXPECT_FALSE(g["gameTileSet"][i]["inTray"]) << c.button << " block " << i;
            EXPECT_TRUE(g["gameTileSet"][i]["locked"]) << c.button << " block " << i;
        }
        EXPECT_EQ(CoveredCells(g), easyCells) << c.button;
        EXPECT_EQ(game.Coins(), c.coinsAfter) << c.button;
    }
}

TEST(Hints, OnceEveryBlockIsShownFurtherHintsCostNothing) {
    GameHarness h;
    h.run("pref set Coin 9");
    h.run("stage 1001");
    h.run("wait 1.5");
    for (int i = 0; i < 6; ++i) {
        // Calls the hint directly, six times on a stage of four blocks, so the last two find
        // nothing left to show and must not charge.
        StageHelp::GetInstance()->LoadHint();
    }
    EXPECT_EQ(h.dump("game")["hintTileSet"].size(), 4u);
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 9 - 4 * DataBase::hintCoin);
}

}  // namespace
