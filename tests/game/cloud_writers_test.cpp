// Writers on one cloud folder as they meet in the field: two copies of the game saving and
// reporting achievements at once.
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
    for (int round = 0; (round < rounds || !pending.empty()) && round < 10 * rounds; ++round) {
        const std::string record =
            std::to_string(1001 + writer) + ",1|Coin," + std::to_string(round) + "|FirstStart,6|";
        const CloudFolderClient::Metadata meta{round, "writer " + std::to_string(writer)};
        error.clear();
        if (!client.Save(
                "GameDB", CloudRecordFault, [&](const std::vector<std::string>&) { return record; },
                meta, &error)) {
            ++(Busy(error) ? t.busy : t.wrong);
        }
        const auto read = client.OpenAndRead("GameDB", &error, CloudRecordFault);
        t.wrong += !read || !CloudRecordFault(*read).empty();
        t.wrong += !client.ReadMetadata("GameDB");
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

}  // namespace
