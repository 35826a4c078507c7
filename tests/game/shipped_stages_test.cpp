// Every shipped stage: its data checked from the catalogs, and played to its clear in the
// headless game by pointer drags from the tray to its solution, turning blocks with the handle
// where needed. Also the checker itself, on broken copies of the test catalog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "GameHarness.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

using stagecheck::StageContent;
using stagecheck::StagePlayer;
using stagecheck::StageRef;

const std::filesystem::path kShipped = TESSERA_SOURCE_ASSETS;
const std::filesystem::path kShippedStages = kShipped / "Resources" / "Xml" / "stageInfo.xml";
const std::string kTestCatalog = std::string(TESSERA_TEST_DATA) + "/catalog";

// Loaded once per program; none with the reason.
const StageContent* Content(const std::filesystem::path& assets, std::string& error) {
    static std::map<std::string, std::pair<std::optional<StageContent>, std::string>> cache;
    auto [it, fresh] = cache.try_emplace(assets.string());
    if (fresh) {
        it->second.first = stagecheck::LoadStageContent(assets, it->second.second);
    }
    error = it->second.second;
    return it->second.first ? &*it->second.first : nullptr;
}

std::string Summary(const std::vector<std::string>& problems) {
    std::ostringstream text;
    text << problems.size() << " problem(s):";
    for (std::size_t i = 0; i < problems.size() && i < 25; ++i) {
        text << "\n  " << problems[i];
    }
    return text.str();
}

int ChapterOf(const StageRef& stage) {
    const int n = std::stoi(stage.mapKey);
    return n >= 10000 ? (n - 10000) / 100 : n / 1000 - 1;
}

// The shipped data, without playing: every picture and open zone has a stage, and every stage's
// shapes exist, its solution covers each playable picture cell once and nothing else, and its
// blocks wait inside the tray panel.
TEST(ShippedStages, DataIsSound) {
    if (!std::filesystem::exists(kShippedStages)) {
        GTEST_SKIP() << kShippedStages << " has not been generated yet";
    }
    std::string error;
    const StageContent* content = Content(kShipped, error);
    ASSERT_NE(content, nullptr) << error;
    std::vector<std::string> problems = stagecheck::MissingStages(*content);
    const auto stages = stagecheck::PlayableStages(*content);
    EXPECT_FALSE(stages.empty());
    for (const StageRef& stage : stages) {
        for (const std::string& p : stagecheck::CheckStageContent(*content, stage)) {
            problems.push_back(stage.key + ": " + p);
        }
    }
    EXPECT_TRUE(problems.empty()) << Summary(problems);
}

// One group of shipped stages per test, so that the groups can run side by side. A chapter's big
// maps take longest: their odd zones and their even zones are played apart.
enum class Zones { kAll, kOdd, kEven };

struct Group {
    const char* name;
    int chapter;
    bool bigMaps;
    bool tapFirst = false;
    Zones zones = Zones::kAll;
};

// The stages of the group's chapter and kind, in catalog order.
std::vector<StageRef> StagesOf(const Group& group, const std::vector<StageRef>& playable) {
    std::vector<StageRef> stages;
    for (const StageRef& stage : playable) {
        const bool odd = stage.zone % 2 == 1;
        if (ChapterOf(stage) == group.chapter && (stage.zone > 0) == group.bigMaps &&
            (group.zones == Zones::kAll || odd == (group.zones == Zones::kOdd))) {
            stages.push_back(stage);
        }
    }
    return stages;
}

void PrintTo(const Group& g, std::ostream* os) {
    *os << g.name;
}

class ShippedStagePlay : public ::testing::TestWithParam<Group> {};

TEST_P(ShippedStagePlay, EveryStageIsSolvedByPointer) {
    if (!std::filesystem::exists(kShippedStages)) {
        GTEST_SKIP() << kShippedStages << " has not been generated yet";
    }
    std::string error;
    const StageContent* content = Content(kShipped, error);
    ASSERT_NE(content, nullptr) << error;
    const std::vector<StageRef> stages = StagesOf(GetParam(), stagecheck::PlayableStages(*content));
    ASSERT_FALSE(stages.empty());

    GameHarness h(kShipped.string());
    // Enough coins that no reward offer comes up, and the tutorials done.
    h.run("pref set Coin 100");
    h.run("pref set FirstStart 6");
    // Straight to the solution, and after a tap on every block in the tray: a block that starts
    // turned must come back from its slot as it was.
    StagePlayer player(h.driver, StagePlayer::Options{4, false, GetParam().tapFirst});
    std::vector<std::string> failures;
    for (const StageRef& stage : stages) {
        const auto problems = player.Play(*content, stage);
        if (!problems.empty()) {
            failures.push_back(stage.key + ": " + problems.front());
        }
    }
    EXPECT_TRUE(failures.empty()) << Summary(failures);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedStagePlay,
    ::testing::Values(Group{"Chapter1Pictures", 0, false}, Group{"Chapter2Pictures", 1, false},
                      Group{"Chapter3Pictures", 2, false}, Group{"Chapter4Pictures", 3, false},
                      Group{"Chapter1BigMapsOddZones", 0, true, false, Zones::kOdd},
                      Group{"Chapter1BigMapsEvenZones", 0, true, false, Zones::kEven},
                      Group{"Chapter2BigMapsOddZones", 1, true, false, Zones::kOdd},
                      Group{"Chapter2BigMapsEvenZones", 1, true, false, Zones::kEven},
                      Group{"Chapter3BigMapsOddZones", 2, true, false, Zones::kOdd},
                      Group{"Chapter3BigMapsEvenZones", 2, true, false, Zones::kEven},
                      Group{"Chapter4BigMapsOddZones", 3, true, false, Zones::kOdd},
                      Group{"Chapter4BigMapsEvenZones", 3, true, false, Zones::kEven},
                      Group{"Chapter1PicturesAfterTaps", 0, false, true},
                      Group{"Chapter2PicturesAfterTaps", 1, false, true},
                      Group{"Chapter3PicturesAfterTaps", 2, false, true},
                      Group{"Chapter4PicturesAfterTaps", 3, false, true},
                      Group{"Chapter1BigMapsAfterTapsOddZones", 0, true, true, Zones::kOdd},
                      Group{"Chapter1BigMapsAfterTapsEvenZones", 0, true, true, Zones::kEven},
                      Group{"Chapter2BigMapsAfterTapsOddZones", 1, true, true, Zones::kOdd},
                      Group{"Chapter2BigMapsAfterTapsEvenZones", 1, true, true, Zones::kEven},
                      Group{"Chapter3BigMapsAfterTapsOddZones", 2, true, true, Zones::kOdd},
                      Group{"Chapter3BigMapsAfterTapsEvenZones", 2, true, true, Zones::kEven},
                      Group{"Chapter4BigMapsAfterTapsOddZones", 3, true, true, Zones::kOdd},
                      Group{"Chapter4BigMapsAfterTapsEvenZones", 3, true, true, Zones::kEven}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the checker itself -------------------------------------------------------------------

StageData::BlockData& Tray(StageData& s, int i) {
    return (*s.BlockDataSet)[i];
}
StageData::BlockData& Solution(StageData& s, int i) {
    return (*s.hintDataSet)[i];
}

// Each kind of broken stage is named, only for that stage; the test catalog as written has no
// problem at all.
TEST(StageChecker, NamesWhatIsWrongWithAStage) {
    struct Case {
        const char* name;
        const char* key;  // the stage broken
        std::function<void(StageData&)> breakIt;
        const char* problem;  // a part of the expected problem; none for a sound stage
    };
    const Case cases[] = {
        {"as written", "1001", [](StageData&) {}, nullptr},
        {"solution one cell off", "1001", [](StageData& s) { Solution(s, 0).xPos += 53.33f; },
         "not covered exactly once"},
        {"solution off the board", "1001", [](StageData& s) { Solution(s, 0).xPos = -1000; },
         "off the board"},
        {"solution between cells", "1001", [](StageData& s) { Solution(s, 0).yPos += 20; },
         "not a cell centre"},
        {"shape not in the catalog", "1001",
         [](StageData& s) { Tray(s, 1).tileNum = Solution(s, 1).tileNum = 99; },
         "not in the shape catalog"},
        {"solution of another shape", "1001", [](StageData& s) { Solution(s, 1).tileNum = 3; },
         "its solution is shape 3"},
        {"block above the tray", "1001", [](StageData& s) { Tray(s, 2).yPos = -300; },
         "sticks out of the tray panel"},
        {"blocks on each other in the tray", "1001",
         [](StageData& s) {
             Tray(s, 3).xPos = Tray(s, 2).xPos;
             Tray(s, 3).yPos = Tray(s, 2).yPos;
         },
         "lie on each other"},
        {"turned without turning", "1001", [](StageData& s) { Tray(s, 0).rotateNum = 90; },
         "does not allow turning"},
        {"a stray angle", "1003", [](StageData& s) { Solution(s, 1).rotateNum = 45; },
         "quarter turns"},
    };
    std::string error;
    const StageContent* original = Content(kTestCatalog, error);
    ASSERT_NE(original, nullptr) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageContent broken = *original;
        c.breakIt(*broken.stages.find(c.key));
        std::vector<std::string> problems;
        for (const StageRef& stage : stagecheck::PlayableStages(broken)) {
            for (const std::string& p : stagecheck::CheckStageContent(broken, stage)) {
                problems.push_back(stage.key + ": " + p);
            }
        }
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << Summary(problems);
            continue;
        }
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const auto& p) {
            return p.find(c.problem) != std::string::npos;
        });
        EXPECT_TRUE(named) << Summary(problems);
        for (const std::string& p : problems) {
            EXPECT_TRUE(p.starts_with(std::string(c.key) + ": ")) << p;
        }
    }
}

// Pictures and open zones without a playable stage are named; the test catalog has only the
// first three zones of its big map (4 is empty, 5, 13 and 21 count as done).
TEST(StageChecker, NamesPicturesWithoutAStage) {
    std::string error;
    const StageContent* content = Content(kTestCatalog, error);
    ASSERT_NE(content, nullptr) << error;
    const auto missing = stagecheck::MissingStages(*content);
    EXPECT_EQ(missing.size(), 25u - 3 - 3);
    EXPECT_EQ(missing.front(), "zone 4 of big map 10001 has no playable stage");
    for (const std::string& m : missing) {
        EXPECT_EQ(m.find("zone 5 "), std::string::npos);
        EXPECT_EQ(m.find("picture"), std::string::npos) << m;
    }
}

// The player does not pass a stage it cannot solve: with one solution entry moved, the blocks
// it drags there leave the picture unfinished, and it says so.
TEST(StageChecker, PlayerReportsAStageItCannotSolve) {
    std::string error;
    const StageContent* original = Content(kTestCatalog, error);
    ASSERT_NE(original, nullptr) << error;
    StageContent wrong = *original;
    Solution(*wrong.stages.find("1001"), 0).xPos -= 53.33f;
    GameHarness h;
    StagePlayer player(h.driver);
    const auto problems = player.Play(wrong, {"1001", "1001", 0});
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(h.run("pref get 1001").at("value"), nullptr);
}

}  // namespace
}  // namespace tessera::testing
