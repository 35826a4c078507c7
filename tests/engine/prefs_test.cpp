// The preference store: round trip, corrupt files, and saving that survives a kill.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("tessera-prefs-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(path);
        fs::create_directories(path);
        eng::set_log_echo(false);
        eng::take_log_lines();
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& text) const {
        std::ofstream(path / "prefs.json", std::ios::binary) << text;
    }
};

TEST(Prefs, RoundTripAndMissingKeys) {
    TempDir dir;
    {
        eng::Prefs p(dir.path);
        EXPECT_EQ(p.get("Coin"), 0);
        EXPECT_FALSE(p.has("Coin"));
        p.set("Coin", 57);
        p.set("1001", 1);
        p.set("Neg", -2147483647 - 1);
        p.remove("1001");
        ASSERT_TRUE(p.save());
    }
    eng::Prefs p(dir.path);
    EXPECT_EQ(p.get("Coin"), 57);
    EXPECT_EQ(p.get("Neg"), -2147483647 - 1);
    EXPECT_FALSE(p.has("1001"));
    p.clear();
    p.save();
    EXPECT_TRUE(eng::Prefs(dir.path).all().empty());
}

TEST(Prefs, CorruptFilesAreKeptAsideAndTheGoodEntriesSurvive) {
    struct Case {
        const char* what;
        const char* text;
        std::map<std::string, int> survives;
    };
    const Case cases[] = {
        {"not JSON", "garbage{", {}},
        {"empty file", "", {}},
        {"truncated", R"({"format":1,"values":{"Coin":5,"First)", {}},
        {"a bad entry",
         R"({"format":1,"values":{"Coin":5,"Bad":"x","Big":99999999999}})",
         {{"Coin", 5}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write(c.text);
        eng::Prefs p(dir.path);
        EXPECT_EQ(p.all(), c.survives) << c.what;
        const auto lines = eng::take_log_lines();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("kept it as prefs.json.corrupt-1"), std::string::npos) << lines[0];
        EXPECT_TRUE(fs::exists(dir.path / "prefs.json.corrupt-1")) << c.what;
        // The next save replaces the broken file with a good one.
        ASSERT_TRUE(p.save());
        EXPECT_EQ(eng::Prefs(dir.path).all(), c.survives) << c.what;
        EXPECT_TRUE(eng::take_log_lines().empty()) << c.what;
    }
}

std::map<std::string, int> state(int which) {
    std::map<std::string, int> m;
    for (int i = 0; i < 400; ++i) {
        m["key" + std::to_string(i)] = which * 100000 + i;
    }
    return m;
}

// A kill at any moment of a save must leave the old state or the new one, never a mix.
TEST(Prefs, KillWhileSavingLeavesOldOrNewState) {
    TempDir dir;
    const auto a = state(1), b = state(2);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::Prefs p(dir.path);
            for (int i = 0;; ++i) {
                for (const auto& [k, v] : (i % 2 == 0 ? a : b)) {
                    p.set(k, v);
                }
                p.save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + round * 1700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        eng::Prefs reopened(dir.path);
        const auto& got = reopened.all();
        EXPECT_TRUE(got.empty() || got == a || got == b)
            << "round " << round << ": " << got.size() << " keys";
        EXPECT_TRUE(eng::take_log_lines().empty()) << "round " << round;
    }
}

}  // namespace
