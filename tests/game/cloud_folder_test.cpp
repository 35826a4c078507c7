// The cloud folder client against folders that others filled: planted links, conflict copies of
// every kind, half-written pairs, huge files and unreadable achievements.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/services/CloudFolderClient.h"
#include "logic/CloudRecord.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kVictimText = "root:x:0:0:root:/root:/bin/bash\n";

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Meta(long long playedTime) {
    return Json{{"playedTime", playedTime}, {"description", ""}}.dump();
}

int LinesNaming(const std::vector<std::string>& lines, const std::string& name) {
    int n = 0;
    for (const std::string& l : lines) {
        n += l.find(name) != std::string::npos;
    }
    return n;
}

// A cloud folder of its own, beside a file outside it that planted links point at.
struct Scratch {
    fs::path root, cloud, victim, elsewhere;
    Scratch() {
        static int count = 0;
        root = fs::temp_directory_path() / ("tessera-cloudfolder-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(++count));
        fs::remove_all(root);
        cloud = root / "cloud";
        victim = root / "victim";
        elsewhere = root / "elsewhere";
        fs::create_directories(cloud);
        fs::create_directories(elsewhere);
        WriteFile(victim, kVictimText);
        eng::set_log_echo(false);
        eng::take_log_lines();
    }
    ~Scratch() { fs::remove_all(root); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

// Links planted in the folder, under the names the game writes or reads, must never carry a
// write or a read outside it: the file they point at stays as it was and never becomes the
// saved game; each one the game looks at is named once in the log.
TEST(CloudFolder, PlantedLinksAreNeverFollowed) {
    const struct {
        const char* what;
        const char* link;  // in the cloud folder
        bool toFolder;     // points at the folder "elsewhere" rather than at the file
        bool named;        // the game reads it, so the log names it
    } cases[] = {
        {"the old sign-in probe's temporary name", "..signin-probe.tmp", false, false},
        {"the old temporary name of GameDB", ".GameDB.tmp", false, false},
        {"the old temporary name of GameDB.json", ".GameDB.json.tmp", false, false},
        {"the old temporary name of achievements.json", ".achievements.json.tmp", false, false},
        {"a conflict copy", "GameDB.sync-conflict-20261224-101010-ABCDEFG", false, true},
        {"the saved game", "GameDB", false, true},
        {"the superseded folder", "superseded", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Scratch s;
        WriteFile(s.cloud / "GameDB", "Coin,1|FirstStart,1|");
        WriteFile(s.cloud / "GameDB.json", Meta(100));
        if (std::string(c.link) == "superseded") {
            // A real conflict copy that wins, so that the old saved game is moved aside.
            WriteFile(s.cloud / "GameDB.sync-conflict-1", "Coin,2|FirstStart,1|");
            WriteFile(s.cloud / "GameDB.sync-conflict-1.json", Meta(200));
        }
        if (std::string(c.link).find("conflict") != std::string::npos) {
            WriteFile(s.cloud / (std::string(c.link) + ".json"), Meta(999999));
        }
        fs::remove(s.cloud / c.link);
        fs::create_symlink(c.toFolder ? s.elsewhere : s.victim, s.cloud / c.link);

        CloudFolderClient client(s.cloud);
        std::string error;
        ASSERT_TRUE(client.Authenticate(&error)) << error;
        std::vector<std::string> seen;
        for (int save = 0; save < 2; ++save) {
            const auto bytes = client.OpenAndRead("GameDB", &error);
            EXPECT_NE(bytes.value_or(""), kVictimText);
            EXPECT_TRUE(client.Commit("GameDB", "Coin,3|FirstStart,1|", {300 + save, "x"}, &error))
                << error;
            EXPECT_TRUE(client.ReportProgress("achievement_first_step", 100, "today", &error))
                << error;
        }
        const auto lines = eng::take_log_lines();
        EXPECT_EQ(ReadFile(s.victim), kVictimText);
        EXPECT_TRUE(fs::is_empty(s.elsewhere));
        EXPECT_FALSE(fs::is_symlink(s.cloud / "GameDB"));
        EXPECT_EQ(ReadFile(s.cloud / "GameDB"), "Coin,3|FirstStart,1|");
        EXPECT_EQ(LinesNaming(lines, (s.cloud / c.link).string() + " "), c.named ? 1 : 0)
            << Json(lines).dump();
    }
}

// Every candidate is read and checked before it may win: a copy cut short is none, however
// long its played time. Nothing in superseded/ is ever replaced, and the caller is handed every
// whole copy, the winner first.
TEST(CloudFolder, SettlingChecksEveryCopyAndKeepsEveryLoser) {
    const Scratch s;
    const std::string mine = "1001,1|Coin,5|FirstStart,6|", theirs = "1002,1|Coin,9|FirstStart,6|";
    WriteFile(s.cloud / "GameDB", mine);
    WriteFile(s.cloud / "GameDB.json", Meta(100));
    WriteFile(s.cloud / "GameDB.sync-conflict-A", theirs);
    WriteFile(s.cloud / "GameDB.sync-conflict-A.json", Meta(200));
    WriteFile(s.cloud / "GameDB.sync-conflict-B", "1003,1|10");
    WriteFile(s.cloud / "GameDB.sync-conflict-B.json", Meta(300));
    WriteFile(s.cloud / "superseded" / "GameDB", "kept from an earlier settle");
    WriteFile(s.cloud / "superseded" / "GameDB.json", Meta(50));

    CloudFolderClient client(s.cloud);
    std::string error;
    ASSERT_TRUE(client.Authenticate(&error)) << error;
    std::vector<std::string> settled;
    EXPECT_EQ(client.OpenAndRead("GameDB", &error, CloudRecordFault, &settled), theirs);
    EXPECT_EQ(settled, (std::vector<std::string>{theirs, mine}));
    EXPECT_EQ(ReadFile(s.cloud / "GameDB"), theirs);
    EXPECT_EQ(ReadFile(s.cloud / "superseded" / "GameDB"), "kept from an earlier settle");
    EXPECT_EQ(ReadFile(s.cloud / "superseded" / "GameDB.json"), Meta(50));
    EXPECT_EQ(ReadFile(s.cloud / "superseded" / "GameDB-1"), mine);
    EXPECT_EQ(ReadFile(s.cloud / "superseded" / "GameDB-1.json"), Meta(100));
    EXPECT_EQ(ReadFile(s.cloud / "superseded" / "GameDB.sync-conflict-B"), "1003,1|10");
    EXPECT_FALSE(fs::exists(s.cloud / "GameDB.sync-conflict-A"));
    EXPECT_FALSE(fs::exists(s.cloud / "GameDB.sync-conflict-B"));
    EXPECT_EQ(LinesNaming(eng::take_log_lines(), "GameDB.sync-conflict-B is no saved game"), 1);

    // The next settle keeps the copy it replaces under a name of its own too.
    WriteFile(s.cloud / "GameDB.sync-conflict-C", mine);
    WriteFile(s.cloud / "GameDB.sync-conflict-C.json", Meta(400));
    EXPECT_EQ(client.OpenAndRead("GameDB", &error, CloudRecordFault, &settled), mine);
    EXPECT_EQ(ReadFile(s.cloud / "superseded" / "GameDB-2"), theirs);
    EXPECT_EQ(ReadFile(s.cloud / "superseded" / "GameDB-1"), mine);
}

// Fault: an achievements file of a million entries took gigabytes and minutes to read. The
// reader takes a file of at most 1 MB and of it only the game's 25 ids; a bigger one is kept
// aside at the next report, and entries the game does not know stay in the file untouched.
TEST(CloudFolder, TheAchievementReaderTakesOnlyTheGamesOwn) {
    const auto entries = [](int n) {
        Json j = Json::object();
        for (int i = 0; i < n; ++i) {
            j["newer_game_" + std::to_string(i)] = {{"progress", 100}, {"unlockedAt", "then"}};
        }
        j["achievement_gear_item_1"] = {{"progress", 100}, {"unlockedAt", "then"}};
        return j;
    };
    const struct {
        const char* what;
        Json file;
        bool keptAside;
    } cases[] = {
        {"a huge file", entries(200000), true},
        {"entries of a newer game", entries(1000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Scratch s;
        const std::string text = c.file.dump();
        WriteFile(s.cloud / "achievements.json", text);
        CloudFolderClient client(s.cloud);
        std::string error;
        ASSERT_TRUE(client.Authenticate(&error)) << error;
        const auto before = client.Achievements(&error);
        EXPECT_EQ(before.size(), c.keptAside ? 0u : 1u);
        EXPECT_EQ(error.empty(), !c.keptAside) << error;
        ASSERT_TRUE(client.ReportProgress("achievement_first_step", 100, "now", &error)) << error;
        const auto after = client.Achievements();
        EXPECT_EQ(after.size(), c.keptAside ? 1u : 2u);
        EXPECT_EQ(after.count("achievement_first_step"), 1u);
        const Json stored = Json::parse(ReadFile(s.cloud / "achievements.json"));
        EXPECT_EQ(stored.contains("newer_game_7"), !c.keptAside);
        bool kept = false;
        for (const auto& e : fs::directory_iterator(s.cloud)) {
            kept |= e.path().filename().string().starts_with("achievements.json.unreadable") &&
                    ReadFile(e.path()) == text;
        }
        EXPECT_EQ(kept, c.keptAside);
    }
}

// Fault: a second unreadable achievements file replaced the copy kept of the first.
TEST(CloudFolder, EveryUnreadableAchievementsFileIsKeptUnderANumberOfItsOwn) {
    const Scratch s;
    CloudFolderClient client(s.cloud);
    std::string error;
    ASSERT_TRUE(client.Authenticate(&error)) << error;
    const std::vector<std::string> unreadable = {"{\"achievement_first_step\": {", "[1, 2]"};
    for (const std::string& text : unreadable) {
        WriteFile(s.cloud / "achievements.json", text);
        ASSERT_TRUE(client.ReportProgress("achievement_first_step", 100, "now", &error)) << error;
    }
    EXPECT_EQ(ReadFile(s.cloud / "achievements.json.unreadable-1"), unreadable[0]);
    EXPECT_EQ(ReadFile(s.cloud / "achievements.json.unreadable-2"), unreadable[1]);
    EXPECT_EQ(client.Achievements().count("achievement_first_step"), 1u);
}

}  // namespace
