// The stage editor played by pointer events in the headless game (tessera --edit): the shape
// maker, the picker, the entries, recording a solution and saving it, which the stage checker
// then solves by drags; and a picture of the author's own turned into a stage by
// tessera-stagegen and played to its clear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameHarness.h"
#include "engine/TracedChild.h"
#include "engine/WholeFile.h"
#include "engine/sdl/ImageFiles.h"
#include "game/editor/EditorFolder.h"
#include "logic/StageCatalog.h"
#include "logic/TileCatalog.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;
using Json = eng::Driver::Json;
using stagecheck::StagePlayer;
using stagecheck::StageRef;

const fs::path kCatalog = fs::path(TESSERA_TEST_DATA) / "catalog";

std::string ReadText(const fs::path& p) {
    return eng::read_whole_file(p).value_or("");
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A scratch copy of the test catalog for the editor to write into.
class EditFolder {
  public:
    EditFolder() {
        dir = fs::temp_directory_path() /
              ("tessera-edit-" + std::to_string(::getpid()) + "-" + std::to_string(count()++));
        fs::remove_all(dir);
        fs::copy(kCatalog, dir, fs::copy_options::recursive);
    }
    ~EditFolder() { fs::remove_all(dir); }
    fs::path Xml(const char* name) const { return dir / "Resources" / "Xml" / name; }

    // Drops the lines of the stage catalog holding `key`'s stage.
    void RemoveStage(const std::string& key) const {
        std::istringstream in(ReadText(Xml("stageInfo.xml")));
        std::string out, line;
        while (std::getline(in, line)) {
            if (line.find("key=\"" + key + "\"") == std::string::npos) {
                out += line + "\n";
            }
        }
        WriteText(Xml("stageInfo.xml"), out);
    }

    fs::path dir;

  private:
    static int& count() {
        static int n = 0;
        return n;
    }
};

// The whole game with --edit, its catalogs written into `folder`.
class EditorHarness {
  public:
    explicit EditorHarness(const fs::path& folder, int width = 540, int height = 960)
        : driver(world) {
        save_dir = folder / "save";
        Setup setup;
        setup.assets = TESSERA_SOURCE_ASSETS;
        setup.overlay = folder.string();
        setup.save_dir = save_dir.string();
        setup.lang = "en";
        setup.headless = true;
        setup.edit = true;
        setup.textureLoader = [](const std::string& f, std::string* e) {
            return eng::sdl::load_texture(f, e);
        };
        setup.textMeasure = eng::sdl::font_text_measure();
        std::string error;
        EXPECT_TRUE(InstallGame(world, setup, error)) << error;
        // An author who has met the new-player guidance.
        for (const char* key : GameHarness::kGuidanceKeys) {
            world.prefs().set(key, 1);
        }
        InstallDriver(driver, world);
        world.view().screen_width = width;
        world.view().screen_height = height;
        world.tick(eng::Time::fixed_step);
        driver.frames(2);
    }

    Json run(const std::string& line) {
        auto answer = driver.run(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    Json Editor() { return run("dump game")["editor"]; }
    // Taps the middle of a screen rectangle [x, y, w, h].
    void TapRect(const Json& rect) {
        ASSERT_TRUE(rect.is_array()) << rect.dump();
        const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
        const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
        run("tap " + std::to_string(x) + " " + std::to_string(y));
    }
    void Tap(const std::string& control) { TapRect(Editor()["controls"][control]["rect"]); }
    // Taps an entry, types into it and ends it with Enter.
    void Enter(const std::string& control, const std::string& text) {
        Tap(control);
        run("type \"" + text + "\"");
    }
    StagePlayer Player() { return StagePlayer(driver); }

    eng::World world;
    eng::Driver driver;
    fs::path save_dir;
};

const stagecheck::StageContent& Content(const fs::path& dir) {
    static std::map<std::string, stagecheck::StageContent> loaded;
    auto it = loaded.find(dir.string());
    if (it == loaded.end()) {
        std::string error;
        auto c = stagecheck::LoadStageContent(dir, error);
        EXPECT_TRUE(c) << error;
        it = loaded.emplace(dir.string(), c ? std::move(*c) : stagecheck::StageContent{}).first;
    }
    return it->second;
}

// The shipped (test catalog) solution of a stage, as an author would lay it out.
std::vector<StageData::BlockData> Solution(const std::string& key) {
    const StageData* stage = Content(kCatalog).stages.find(key);
    EXPECT_NE(stage, nullptr);
    return stage != nullptr && stage->hintDataSet ? *stage->hintDataSet
                                                  : std::vector<StageData::BlockData>{};
}

// Makes a block of each shape with the picker and drags it to its place; `count` limits how
// many of the solution's blocks are laid.
void LayOut(EditorHarness& h, StagePlayer& player, const std::vector<StageData::BlockData>& plan,
            std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Json buttons = h.Editor()["picker"]["buttons"];
        ASSERT_TRUE(buttons[plan[i].tileNum]["shown"].get<bool>());
        h.TapRect(buttons[plan[i].tileNum]["rect"]);
        h.run("wait 0.6");
        ASSERT_EQ(player.Refresh(), "");
        const Cell pivot = TruncatedCell(player.State().layout, {plan[i].xPos, plan[i].yPos});
        ASSERT_EQ(player.DragBlockTo(static_cast<int>(i), pivot), "") << "block " << i;
    }
}

// A new stage: picture 1001 without one, laid out with the picker, recorded and saved; the
// stage checker then plays the saved stage to its clear in a normal run.
TEST(Editor, RecordedSolutionSavesAStageThatPlaysToItsClear) {
    EditFolder folder;
    folder.RemoveStage("1001");
    {
        EditorHarness h(folder.dir);
        h.run("stage 1001");
        h.run("wait 0.5");
        h.Enter("MapField", "1001");
        EXPECT_NE(h.Editor()["message"].get<std::string>().find("no stage yet"), std::string::npos);
        StagePlayer player = h.Player();
        const auto plan = Solution("1001");
        LayOut(h, player, plan, plan.size());
        // Not saved before a solution is recorded.
        h.Tap("SaveButton");
        EXPECT_EQ(h.Editor()["message"], "Record a solution first.");

        h.Tap("RecordButton");
        const Json editor = h.Editor();
        EXPECT_NE(editor["message"].get<std::string>().find("Solution of 4 blocks recorded"),
                  std::string::npos)
            << editor["message"];
        EXPECT_FALSE(editor["hintData"].get<std::string>().empty());
        h.run("wait 0.5");
        ASSERT_EQ(player.Refresh(), "");
        for (const auto& b : player.State().blocks) {
            EXPECT_TRUE(b.inTray) << "block " << b.blockNum;
        }
        h.Tap("SaveButton");
        EXPECT_NE(h.Editor()["message"].get<std::string>().find("Stage 1001 saved"),
                  std::string::npos)
            << h.Editor()["message"];
    }
    const auto saved = ReadStageCatalog(ReadText(folder.Xml("stageInfo.xml")));
    ASSERT_TRUE(saved) << saved.error();
    const StageData* stage = saved.value().find("1001");
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->hintDataSet);
    EXPECT_EQ(stage->hintDataSet->size(), 4u);
    // The other stages are kept as they were.
    EXPECT_NE(saved.value().find("1002"), nullptr);

    std::string error;
    const auto content = stagecheck::LoadStageContent(folder.dir, error);
    ASSERT_TRUE(content) << error;
    EXPECT_TRUE(stagecheck::CheckStageContent(*content, {"1001", "1001", 0}).empty());
    GameHarness play(folder.dir.string());
    EXPECT_EQ(stagecheck::PlayStage(play.driver, folder.dir, "1001"), "");
}

// A saved stage is the game's at once: entering its picture again in the same run loads the
// stage just written, its blocks in the tray.
TEST(Editor, SavedStageLoadsWhenItsPictureIsEnteredAgain) {
    EditFolder folder;
    folder.RemoveStage("1001");
    EditorHarness h(folder.dir);
    h.run("stage 1001");
    h.run("wait 0.5");
    h.Enter("MapField", "1001");
    StagePlayer player = h.Player();
    const auto plan = Solution("1001");
    LayOut(h, player, plan, plan.size());
    h.Tap("RecordButton");
    h.run("wait 0.5");
    h.Tap("SaveButton");
    ASSERT_NE(h.Editor()["message"].get<std::string>().find("Stage 1001 saved"), std::string::npos)
        << h.Editor()["message"];

    h.Enter("MapField", "1001");
    EXPECT_EQ(h.Editor()["message"], "Stage 1001 loaded.");
    h.run("wait 1");
    ASSERT_EQ(player.Refresh(), "");
    ASSERT_EQ(player.State().blocks.size(), plan.size());
    for (const auto& b : player.State().blocks) {
        EXPECT_TRUE(b.inTray) << "block " << b.blockNum;
    }
}

// A placement that leaves a picture cell open is refused, naming the cells, and nothing is
// recorded or saved.
TEST(Editor, WrongPlacementIsRefused) {
    EditFolder folder;
    folder.RemoveStage("1001");
    const std::string before = ReadText(folder.Xml("stageInfo.xml"));
    EditorHarness h(folder.dir);
    h.run("stage 1001");
    h.run("wait 0.5");
    h.Enter("MapField", "1001");
    StagePlayer player = h.Player();
    auto plan = Solution("1001");
    // The last block laid in the parking space left of the picture (column 2, row 6).
    plan.back().xPos = -440;
    plan.back().yPos = -120;
    LayOut(h, player, plan, plan.size());
    h.Tap("RecordButton");
    const std::string message = h.Editor()["message"];
    EXPECT_EQ(message.rfind("Not solved: uncovered (", 0), 0u) << message;
    EXPECT_NE(message.find("outside the picture ("), std::string::npos) << message;
    EXPECT_EQ(h.Editor()["hintData"], "");
    ASSERT_EQ(player.Refresh(), "");
    EXPECT_FALSE(player.State().blocks.back().inTray);
    h.Tap("SaveButton");
    EXPECT_EQ(h.Editor()["message"], "Record a solution first.");
    EXPECT_EQ(ReadText(folder.Xml("stageInfo.xml")), before);
}

// A stage with turning and an empty cell, solved in the editor by the stage checker's drags:
// the editor holds the clear sequence, and the recording keeps the empty cell's place.
TEST(Editor, RecordingKeepsTheEmptyCellsAndHoldsTheClear) {
    EditFolder folder;
    EditorHarness h(folder.dir);
    StagePlayer player = h.Player();
    const std::vector<std::string> problems = player.Play(Content(kCatalog), {"1003", "1003", 0});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(),
              "the board is solved, but the game did not start its clear sequence");
    EXPECT_FALSE(h.run("dump game")["clear"]["popupShown"].get<bool>());
    h.Tap("RecordButton");
    const Json editor = h.Editor();
    EXPECT_EQ(editor["emptyData"], "13|14");
    EXPECT_EQ(editor["solutionCount"], "1 solution") << editor["message"];
    h.Tap("SaveButton");
    const auto saved = ReadStageCatalog(ReadText(folder.Xml("stageInfo.xml")));
    ASSERT_TRUE(saved);
    const StageData* stage = saved.value().find("1003");
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->useSpin);
    EXPECT_EQ(*stage->emptyDataSet, (std::vector<StageData::EmptyData>{{13, 14}}));
}

// The editor follows the picture: the zone entry shows only while a big map is loaded, and the
// empty cells of a recording go with the picture they were recorded on.
TEST(Editor, ZoneEntryAndRecordedEmptyCellsFollowThePicture) {
    EditFolder folder;
    EditorHarness h(folder.dir);
    StagePlayer player = h.Player();
    player.Play(Content(kCatalog), {"1003", "1003", 0});
    h.Tap("RecordButton");
    ASSERT_EQ(h.Editor()["emptyData"], "13|14") << h.Editor()["message"];
    EXPECT_FALSE(h.Editor()["controls"]["ZoneField"]["shown"].get<bool>());

    h.Enter("MapField", "10001");
    const Json big = h.Editor();
    EXPECT_EQ(big["curMapCode"], "10001") << big["message"];
    EXPECT_TRUE(big["controls"]["ZoneField"]["shown"].get<bool>());
    EXPECT_EQ(big["bigMapZoneNum"], 1);
    EXPECT_EQ(big["emptyData"], "");

    h.Enter("MapField", "1001");
    EXPECT_EQ(h.Editor()["curMapCode"], "1001");
    EXPECT_FALSE(h.Editor()["controls"]["ZoneField"]["shown"].get<bool>());
}

// The chapter entry: a number outside 0 to 3 selects chapter 0; a word changes nothing.
TEST(Editor, ChapterEntry) {
    EditFolder folder;
    EditorHarness h(folder.dir);
    h.run("stage 1001");
    h.run("wait 1");
    const struct {
        const char* typed;
        int chapter;
    } rows[] = {{"2", 2}, {"7", 0}, {"3", 3}, {"-1", 0}, {"x", 0}, {"1", 1}};
    for (const auto& row : rows) {
        h.Enter("ChapterField", row.typed);
        EXPECT_EQ(h.Editor()["curChapterNum"], row.chapter) << row.typed;
        EXPECT_EQ(h.run("dump data")["curChapter"], row.chapter) << row.typed;
    }
}

// Five shapes make a picker 400 units wide; the 1 × 3 bar's button is 70 high and a third of
// that wide, centred in its box 80 units along per shape number.
TEST(Editor, PickerButtonsFitTheirShapes) {
    EditFolder folder;
    std::istringstream in(ReadText(folder.Xml("tileInfo.xml")));
    std::string kept, line;
    while (std::getline(in, line)) {
        const auto num = line.find("num=\"");
        if (num == std::string::npos || std::atoi(line.c_str() + num + 5) < 5) {
            kept += line + "\n";
        }
    }
    WriteText(folder.Xml("tileInfo.xml"), kept);
    EditorHarness h(folder.dir);
    h.run("stage 1001");
    h.run("wait 1");
    const Json picker = h.Editor()["picker"];
    EXPECT_FLOAT_EQ(picker["contentWidth"].get<float>(), 400);
    ASSERT_EQ(picker["buttons"].size(), 5u);
    const Json bar = picker["buttons"][3];  // 1 × 3
    EXPECT_NEAR(bar["size"][0].get<float>(), 23.33f, 0.01f);
    EXPECT_FLOAT_EQ(bar["size"][1].get<float>(), 70);
    EXPECT_NEAR(bar["anchored"][0].get<float>(), 23.33f + 80 * 3, 0.01f);
    EXPECT_FLOAT_EQ(bar["anchored"][1].get<float>(), 0);
    const Json domino = picker["buttons"][0];  // 2 × 1
    EXPECT_FLOAT_EQ(domino["size"][0].get<float>(), 70);
    EXPECT_FLOAT_EQ(domino["size"][1].get<float>(), 35);
    EXPECT_FLOAT_EQ(domino["anchored"][1].get<float>(), 17.5f);
    // A press makes a block of that shape on the board, ready to be dragged.
    h.TapRect(bar["rect"]);
    const Json blocks = h.run("dump game")["gameTileSet"];
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.back()["tileNum"], 3);
    EXPECT_FALSE(blocks.back()["inTray"].get<bool>());
}

// The shape maker painted by pointer: a 3 × 2 grid, the bottom row dragged across and the
// top-left cell tapped, saves "arr" 0|1|2|3 as shape 13 after the catalog's 13, and the picker
// shows it once the maker closes.
TEST(Editor, ShapeMakerPaintsAndSavesAShape) {
    EditFolder folder;
    EditorHarness h(folder.dir);
    h.run("stage 1001");
    h.run("wait 1");
    h.Tap("TileMakerButton");
    h.run("frames 2");
    const auto maker = [&h] { return h.Editor()["tileMaker"]; };
    ASSERT_TRUE(maker()["shown"].get<bool>());
    const auto tapMaker = [&](const char* control, const std::string& text) {
        h.TapRect(maker()["controls"][control]["rect"]);
        h.run("type " + text);
    };
    tapMaker("WidthField", "3");
    tapMaker("HeightField", "2");
    Json m = maker();
    ASSERT_EQ(m["tileWidth"], 3);
    ASSERT_EQ(m["tileHeight"], 2);
    const auto centre = [](const Json& cell) {
        const Json r = cell["rect"];
        return std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
               std::to_string(r[1].get<float>() + r[3].get<float>() / 2);
    };
    // Cells are listed row 0 first: (0,0) (1,0) (2,0) (0,1) ...
    h.run("drag " + centre(m["cells"][0]) + " " + centre(m["cells"][2]) + " 8");
    h.run("tap " + centre(m["cells"][3]));
    m = maker();
    const bool expected[] = {true, true, true, true, false, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m["cells"][i]["isFill"].get<bool>(), expected[i]) << "cell " << i;
    }
    h.TapRect(m["controls"]["SaveShapeButton"]["rect"]);
    const auto shapes = ReadTileCatalog(ReadText(folder.Xml("tileInfo.xml")));
    ASSERT_TRUE(shapes) << shapes.error();
    const TileData* added = shapes.value().find(13);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->tileWidth, 3);
    EXPECT_EQ(added->tileHeight, 2);
    EXPECT_EQ(added->activeTileSet, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NE(ReadText(folder.Xml("tileInfo.xml")).find("arr=\"0|1|2|3\""), std::string::npos);

    h.TapRect(maker()["controls"]["CloseMakerButton"]["rect"]);
    EXPECT_FALSE(maker()["shown"].get<bool>());
    const Json picker = h.Editor()["picker"];
    EXPECT_FLOAT_EQ(picker["contentWidth"].get<float>(), 14 * 80);
    EXPECT_EQ(picker["buttons"][13]["tileNum"], 13);
}

// The editor's folder: a copy of the shipped catalogs by default, the author's edits kept on
// the next run, and never the shipped folder itself.
TEST(Editor, EditFolderIsACopyAndNeverTheShippedOne) {
    EditFolder scratch;
    const fs::path data = scratch.dir / "data";
    std::string error;
    const auto folder = PrepareEditFolder({}, data, kCatalog, error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, data / "editor");
    const fs::path stages = *folder / "Resources" / "Xml" / "stageInfo.xml";
    EXPECT_EQ(ReadText(stages), ReadText(kCatalog / "Resources" / "Xml" / "stageInfo.xml"));
    WriteText(stages, "<stageinfo/>");
    ASSERT_TRUE(PrepareEditFolder({}, data, kCatalog, error));
    EXPECT_EQ(ReadText(stages), "<stageinfo/>");
    EXPECT_FALSE(PrepareEditFolder(kCatalog, data, kCatalog, error));
    EXPECT_NE(error.find("does not write the shipped catalogs"), std::string::npos);
}

// A kill at any moment of the editor's first copy of the shipped catalogs leaves no half
// catalog for later starts to keep: the next start makes the folder whole, with nothing else in
// it.
TEST(Editor, AKilledFirstCopyLeavesNoHalfCatalog) {
    if (!tessera_test::kCanTraceCalls) {
        GTEST_SKIP() << "tracing the copy's calls is done on x86-64 only";
    }
    EditFolder scratch;
    const fs::path data = scratch.dir / "data";
    const fs::path xml = data / "editor" / "Resources" / "Xml";
    const char* names[] = {"imgInfo.xml", "tileInfo.xml", "stageInfo.xml"};
    const int last = tessera_test::KillAtEachChange(
        [&] {
            std::string error;
            return PrepareEditFolder({}, data, kCatalog, error) ? 0 : 1;
        },
        [&](int n) {
            SCOPED_TRACE("killed before change " + std::to_string(n));
            std::string error;
            ASSERT_TRUE(PrepareEditFolder({}, data, kCatalog, error)) << error;
            for (const char* name : names) {
                const std::string copy = ReadText(xml / name);
                EXPECT_TRUE(copy == ReadText(kCatalog / "Resources" / "Xml" / name))
                    << name << ": " << copy.size() << " bytes";
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(xml), fs::directory_iterator()), 3);
            fs::remove_all(data);
        });
    EXPECT_EQ(last, 0);
}

// A normal run never shows the editor, and never lets it write.
TEST(Editor, NormalRunShowsNoEditor) {
    GameHarness h;
    h.run("stage 1001");
    h.run("wait 1");
    EXPECT_TRUE(h.dump("game")["editor"].is_null());
    EXPECT_TRUE(h.run("find EditorBar")["objects"].empty());
}

// The author's own picture: a PNG turned into a stage by tessera-stagegen (a 9 x 9 picture at
// two difficulties, and a big map of 5 x 5 zones), which the stage checker then plays to its
// clear by drags.
TEST(Editor, PictureBecomesAStageThatPlaysToItsClear) {
    const char* heart[] = {"..##.##..", ".#######.", "#########", "#########", ".#######.",
                           "..#####..", "...###...", "....#....", "........."};
    std::vector<eng::Rgba8> heartPixels;
    for (const char* row : heart) {
        for (const char* c = row; *c != 0; ++c) {
            heartPixels.push_back(*c == '#' ? eng::Rgba8{200, 40, 80, 255} : eng::Rgba8{});
        }
    }
    // A ring with a notch: some corner zones hold lone cells or nothing, and count as done.
    std::vector<eng::Rgba8> ringPixels;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const double d = std::hypot(x - 12, y - 12);
            ringPixels.push_back(d < 11.5 && !(d < 4 && x < 12) ? eng::Rgba8{40, 120, 200, 255}
                                                                : eng::Rgba8{});
        }
    }
    const fs::path dir =
        fs::temp_directory_path() / ("tessera-import-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const struct {
        const char* file;
        int side;
        const std::vector<eng::Rgba8>& pixels;
        int level;
        const char* key;
    } rows[] = {{"heart.png", 9, heartPixels, 0, "1099"},
                {"heart.png", 9, heartPixels, 2, "1098"},
                {"ring.png", 25, ringPixels, 3, "10199"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " level " + std::to_string(row.level));
        const fs::path png = dir / row.file;
        ASSERT_TRUE(eng::sdl::save_png(eng::Texture(row.side, row.side, row.pixels), png.string()));
        const fs::path folder = dir / row.key;
        const std::string command =
            std::string(TESSERA_BINARY_DIR) + "/tools/stagegen/tessera-stagegen --assets " +
            folder.string() + " --import " + png.string() + " --level " +
            std::to_string(row.level) + " --key " + row.key + " > " + (dir / "out.txt").string();
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(dir / "out.txt");
        EXPECT_NE(ReadText(dir / "out.txt").find(std::string("--stage ") + row.key),
                  std::string::npos);
        std::string error;
        const auto content = stagecheck::LoadStageContent(folder, error);
        ASSERT_TRUE(content) << error;
        // The first stage of the picture: the picture itself, or its first zone with a stage.
        std::optional<StageRef> ref;
        for (const auto& [stageKey, stage] : content->stages) {
            if (!ref && stageKey.rfind(row.key, 0) == 0) {
                ref = stagecheck::ParseStageKey(stageKey);
            }
        }
        ASSERT_TRUE(ref);
        EXPECT_TRUE(stagecheck::CheckStageContent(*content, *ref).empty());
        GameHarness play(folder.string());
        EXPECT_EQ(stagecheck::PlayStage(play.driver, folder, ref->key), "");
        // The shipped pictures stay in the folder's catalog beside it.
        EXPECT_NE(content->maps.find("1001"), nullptr);
    }
    // A picture too large for a stage is refused, and nothing is written.
    ASSERT_TRUE(eng::sdl::save_png(eng::Texture(12, 12, std::vector<eng::Rgba8>(144)),
                                   (dir / "large.png").string()));
    const std::string refused = std::string(TESSERA_BINARY_DIR) +
                                "/tools/stagegen/tessera-stagegen --assets " +
                                (dir / "1099").string() + " --import " +
                                (dir / "large.png").string() + " 2> " + (dir / "err.txt").string();
    const std::string before = ReadText(dir / "1099" / "Resources" / "Xml" / "imgInfo.xml");
    EXPECT_NE(std::system(refused.c_str()), 0);
    EXPECT_NE(ReadText(dir / "err.txt").find("it must be square, at most 9x9"), std::string::npos);
    EXPECT_EQ(ReadText(dir / "1099" / "Resources" / "Xml" / "imgInfo.xml"), before);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tessera::testing
