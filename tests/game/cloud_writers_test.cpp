// Writers on one cloud folder as they meet in the field: two copies of the game saving and
// reporting achievements at once, and a writer killed before each call that changes a file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "StopAtFileCalls.h"
#include "engine/Log.h"
#include "game/services/CloudFolderClient.h"
#include "game/services/GPGSMyIDs.h"
#include "logic/CloudRecord.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> AchievementIds() {
    std::vector<std::string> ids = {GPGSMyIDs::achievement_first_step};
    for (const auto& chapter : GPGSMyIDs::chapterIds) {
        ids.insert(ids.end(), chapter.begin(), chapter.end());
    }
    return ids;
}

struct Folder {
    fs::path path;
    Folder() {
        static int count = 0;
        path = fs::temp_directory_path() /
               ("tessera-writers-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::remove_all(path);
        fs::create_directories(path);
        eng::set_log_echo(false);
    }
    ~Folder() { fs::remove_all(path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

// Files a writer should never leave behind: temporary files, lock files, files with nothing in
// them.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".tmp") || name.ends_with(".lock") ||
            (e.is_regular_file() && fs::file_size(e.path()) == 0)) {
            found.push_back(e.path().lexically_relative(folder).string());
        }
    }
    return found;
}

// What a copy of the game met while it wrote.
struct Tally {
    int wrong = 0;  // failed writes, reads that were not whole
    int busy = 0;   // turns the other copy kept the folder: nothing written, tried again later
};

bool Busy(const std::string& error) {
    return error.rfind("another copy of the game", 0) == 0;
}

// One copy of the game: saves its own record again and again and reports its share of the
// achievements in between (one that found the folder busy is reported again later, as the game
// does), checking every read. Hands its tally to the parent through its exit status.
[[noreturn]] void Writer(const fs::path& folder, int writer, int rounds) {
    CloudFolderClient client(folder);
    std::string error;
    Tally t;
    t.wrong = client.Authenticate(&error) ? 0 : 1;
    const std::vector<std::string> all = AchievementIds();
    std::vector<std::string> pending;
    for (std::size_t i = static_cast<std::size_t>(writer); i < all.size(); i += 2) {
        pending.push_back(all[i]);
    }
    bool saved = false;
    for (int round = 0; (round < rounds || !pending.empty()) && round < 10 * rounds; ++round) {
        const std::string record =
            std::to_string(1001 + writer) + ",1|Coin," + std::to_string(round) + "|FirstStart,6|";
        const CloudFolderClient::Metadata meta{round, "writer " + std::to_string(writer)};
        error.clear();
        if (client.Save(
                "GameDB", CloudRecordFault, [&](const std::vector<std::string>&) { return record; },
                meta, &error)) {
            saved = true;
        } else {
            ++(Busy(error) ? t.busy : t.wrong);
        }
        const auto read = client.OpenAndRead("GameDB", &error, CloudRecordFault);
        t.wrong += !read || !CloudRecordFault(*read).empty();
        // GameDB and GameDB.json belong together only between writes: the other copy may be
        // between its two renames. So the pair is read in a turn of this copy's own, as the
        // game's settling reads it, waiting while the other copy keeps the folder.
        for (;;) {
            error.clear();
            if (const auto hold = client.HoldFolder(&error)) {
                // Until a save of its own went through, the other copy may not have written yet.
                t.wrong +=
                    !client.ReadMetadata("GameDB") && (saved || fs::exists(folder / "GameDB"));
                break;
            }
            if (!Busy(error)) {
                ++t.wrong;
                break;
            }
            ++t.busy;
        }
        if (!pending.empty()) {
            error.clear();
            if (client.ReportProgress(pending.back(), 100, "today", &error)) {
                pending.pop_back();
            } else {
                ++(Busy(error) ? t.busy : t.wrong);
            }
        }
    }
    t.wrong += static_cast<int>(pending.size());
    ::_exit(std::min(t.wrong, 15) * 16 + std::min(t.busy, 15));
}

// Fault: both copies used the same temporary names, so one truncated or renamed away the
// other's file: failed writes, an empty GameDB.json read, a copy signed out, achievements lost.
TEST(CloudWriters, TwoCopiesOnOneFolderNeverFailNorLoseAWrite) {
    constexpr int kRounds = 150;
    const Folder f;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = ::fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            Writer(f.path, w, kRounds);
        }
    }
    int wrong = 0, busy = 0;
    for (const pid_t c : children) {
        int status = 0;
        ::waitpid(c, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        wrong += WEXITSTATUS(status) / 16;
        busy += WEXITSTATUS(status) % 16;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(CloudRecordFault(ReadFile(f.path / "GameDB")).empty());
    CloudFolderClient client(f.path);
    std::string error;
    ASSERT_TRUE(client.Authenticate(&error)) << error;
    EXPECT_TRUE(client.ReadMetadata("GameDB"));
    const auto stored = client.Achievements(&error);
    for (const std::string& id : AchievementIds()) {
        EXPECT_EQ(stored.count(id) ? stored.at(id).progress : 0, 100) << id;
    }
    EXPECT_EQ(Leftovers(f.path), std::vector<std::string>{});
    std::cout << "two writers: " << 2 * kRounds << " saves and " << AchievementIds().size()
              << " achievement reports, " << wrong << " failed writes or bad reads, " << busy
              << " turns that found the folder busy and wrote nothing\n";
}

// --- a writer killed at each call -----------------------------------------------------------

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Meta(long long playedTime) {
    return Json{{"playedTime", playedTime}, {"description", ""}}.dump();
}

const std::string kMine = "1001,1|Coin,5|FirstStart,6|";
const std::string kTheirs = "1002,1|Coin,9|FirstStart,6|";
const std::string kNew = "1001,1|1002,1|1005,1|Coin,9|FirstStart,6|";
const std::string kCutShort = "1003,1|10";
const std::string kKept = "kept from an earlier settle";

// This machine's saved game beside a conflict copy from another one that wins, a copy cut
// short, a copy an earlier settle kept and the achievements so far.
void PrepareKillFolder(const fs::path& cloud) {
    fs::remove_all(cloud);
    WriteFile(cloud / "GameDB", kMine);
    WriteFile(cloud / "GameDB.json", Meta(100));
    WriteFile(cloud / "GameDB.sync-conflict-A", kTheirs);
    WriteFile(cloud / "GameDB.sync-conflict-A.json", Meta(200));
    WriteFile(cloud / "GameDB.sync-conflict-B", kCutShort);
    WriteFile(cloud / "GameDB.sync-conflict-B.json", Meta(300));
    WriteFile(cloud / "superseded" / "GameDB", kKept);
    WriteFile(
        cloud / "achievements.json",
        Json{{"achievement_gear_item_1", {{"progress", 100}, {"unlockedAt", "then"}}}}.dump());
}

// What the game does when a cleared stage is left for the list: sign in, save (settling the
// conflict), report the first step.
void SaveAsTheGameDoes(const fs::path& cloud) {
    eng::set_log_echo(false);
    CloudFolderClient client(cloud);
    std::string error;
    client.Authenticate(&error);
    client.Save(
        "GameDB", CloudRecordFault, [](const std::vector<std::string>&) { return kNew; },
        {400, "new"}, &error);
    client.ReportProgress(GPGSMyIDs::achievement_first_step, 100, "today", &error);
}

// What the folder holds after a kill and the next start; empty when all is well.
std::vector<std::string> FaultsAfterAKill(const fs::path& cloud) {
    std::vector<std::string> faults;
    CloudFolderClient next(cloud);
    std::string error;
    if (!next.Authenticate(&error)) {
        return {"signed out: " + error};
    }
    const std::map<std::string, long long> playedTime = {{kMine, 100}, {kTheirs, 200}, {kNew, 400}};
    const auto bytes = next.OpenAndRead("GameDB", &error, CloudRecordFault);
    if (!bytes || playedTime.count(*bytes) == 0) {
        faults.push_back("the saved game reads as \"" + bytes.value_or("(none)") + "\"");
    } else if (const auto meta = next.ReadMetadata("GameDB");
               meta && meta->playedTime != playedTime.at(*bytes) && meta->playedTime != 0) {
        faults.push_back("GameDB.json's played time " + std::to_string(meta->playedTime) +
                         " belongs to another saved game than " + *bytes);
    }
    // Nothing lost: every record's progress is in a whole record somewhere, every odd file kept.
    std::string everything;
    for (const auto& e : fs::recursive_directory_iterator(cloud)) {
        if (e.is_regular_file()) {
            const std::string text = ReadFile(e.path());
            everything += CloudRecordFault(text).empty() ? text : "";
        }
    }
    for (const char* key : {"1001,1|", "1002,1|"}) {
        if (everything.find(key) == std::string::npos) {
            faults.push_back(std::string("no whole record holds ") + key);
        }
    }
    bool cutShortKept = false;
    for (const auto& e : fs::recursive_directory_iterator(cloud)) {
        cutShortKept |= e.is_regular_file() && ReadFile(e.path()) == kCutShort;
    }
    if (!cutShortKept) {
        faults.push_back("the copy cut short is gone");
    }
    if (ReadFile(cloud / "superseded" / "GameDB") != kKept) {
        faults.push_back("superseded/GameDB was replaced");
    }
    if (next.Achievements().count("achievement_gear_item_1") == 0) {
        faults.push_back("an achievement was lost");
    }
    for (const std::string& left : Leftovers(cloud)) {
        faults.push_back("left behind: " + left);
    }
    return faults;
}

// Fault: a kill between the two renames of a write left the new GameDB beside the old
// GameDB.json, whose played time then settled the next conflict; dead writers' temporary files
// stayed (and synced to the peers). Now the pair is checked, and a start removes them.
TEST(CloudWriters, AKillBeforeAnyFileChangeLeavesAWholeFolder) {
    const Folder f;
    const fs::path cloud = f.path / "cloud";
    PrepareKillFolder(cloud);
    const auto whole = tessera_test::RunStoppedAt(0, [&] { SaveAsTheGameDoes(cloud); });
    ASSERT_TRUE(whole.error.empty()) << whole.error;
    ASSERT_GT(whole.calls, 0);
    int bad = 0;
    for (int n = 1; n <= whole.calls; ++n) {
        PrepareKillFolder(cloud);
        const auto run = tessera_test::RunStoppedAt(n, [&] { SaveAsTheGameDoes(cloud); });
        ASSERT_TRUE(run.error.empty()) << run.error;
        ASSERT_TRUE(run.killed) << "call " << n;
        const std::vector<std::string> faults = FaultsAfterAKill(cloud);
        bad += !faults.empty();
        EXPECT_EQ(faults, std::vector<std::string>{}) << "killed before call " << n;
    }
    std::cout << "kill test: " << whole.calls << " kills, one before each file-changing call; "
              << bad << " left a lost or bad state\n";
}

}  // namespace
