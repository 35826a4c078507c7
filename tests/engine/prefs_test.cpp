// The preference store on a real disk: round trip, corrupt and unusable files, folders it cannot
// write to, keys it cannot write, two writers on one folder, the save-folder lock, and saving
// that survives a kill at any moment.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveLock.h"
#include "engine/SmallDisk.h"
#include "engine/WholeFile.h"

namespace {

namespace fs = std::filesystem;

// The folder name joins the process id and the object's address, so two test processes, or two
// TempDirs alive in one process, do not share a folder. Forked children inherit a copy of the
// object, and its destructor would delete the folder under the parent. That is why the children
// below loop until they are killed or leave through _Exit, and never return from the test body.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("tessera-prefs-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // A run that was killed may have left a folder whose process id and address come round
        // again. Clearing it first keeps old files out of the exact checks on names and counts.
        fs::remove_all(path);
        fs::create_directories(path);
        eng::set_log_echo(false);
        // Drops lines logged by earlier tests. Many checks below expect exactly one line, or none,
        // and an old one would spoil the count.
        eng::take_log_lines();
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& text, const std::string& name = "prefs.json") const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name = "prefs.json") const {
        // A file that cannot be read gives the same empty text as an empty file, so a comparison
        // proves that a file exists only when the expected text is not empty.
        return eng::read_whole_file(path / name).value_or("");
    }
    // Files a save left behind.
    int temporaries() const {
        // The test on the name is a bool that adds 0 or 1. The prefix ends in a hyphen, so a plain
        // prefs.json.tmp, which one case below creates as a folder, is not counted.
        int n = 0;
        for (const auto& e : fs::directory_iterator(path)) {
            n += e.path().filename().string().starts_with("prefs.json.tmp-");
        }
        return n;
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Prefs, RoundTripAndMissingKeys) {
    TempDir dir;
    {
        eng::Prefs p(dir.path);
        // A missing key reads as 0, the same as a stored 0. Only has() tells the two apart.
        EXPECT_EQ(p.get("Coin"), 0);
        EXPECT_FALSE(p.has("Coin"));
        p.set("Coin", 57);
        p.set("1001", 1);
        // The smallest int, written as a subtraction because 2147483648 does not fit in an int and
        // its negation would have a wider type.
        p.set("Neg", -2147483647 - 1);
        p.remove("1001");
        ASSERT_TRUE(p.save());
    }
    // A second store on the same folder, opened after the first one is gone, so the values can
    // only come from the file.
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
    // The first three texts do not parse as a whole, so nothing is taken from them, not even the
    // Coin that can be read in the truncated one. The last one parses, so its entries are judged
    // one by one: "x" is no number and 99999999999 is above 2147483647, while Coin stays 5.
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
        // One line for the whole file, even in the last case, where two entries are bad.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("kept it as prefs.json.corrupt-1"), std::string::npos) << lines[0];
        EXPECT_TRUE(fs::exists(dir.path / "prefs.json.corrupt-1")) << c.what;
        // The next save replaces the broken file with a good one.
        ASSERT_TRUE(p.save());
        // Opening the folder again must find a good file: same entries, and nothing logged by the
        // time the next check runs.
        EXPECT_EQ(eng::Prefs(dir.path).all(), c.survives) << c.what;
        EXPECT_TRUE(eng::take_log_lines().empty()) << c.what;
    }
}

// Files and folders where the store's file should be. Each case: what is logged, what is kept
// aside (and that it is kept whole), and that new progress reaches the disk and survives.
TEST(Prefs, UnusableFilesAreMovedAsideAndNewProgressSurvives) {
    struct Case {
        const char* what;
        // Fills the folder before the store opens it.
        std::function<void(const TempDir&)> prepare;
        const char* logged;  // part of the one log line; null for none
        const char* keptAs;  // what was moved aside; null for nothing
        std::function<bool(const TempDir&)> keptWhole;
        std::map<std::string, int> read;  // what the store starts with
    };
    // The format number is too high, yet the entries that are plain ints are still used: Coin is
    // read as 5, while Fancy, an object, is left out. The full text must live on in the copy set
    // aside.
    const std::string newer = R"({"format":2,"values":{"Coin":5,"Fancy":{"x":1}}})";
    const Case cases[] = {
        {"a folder where the file goes",
         [](const TempDir& d) {
             fs::create_directory(d.path / "prefs.json");
             d.write("mine", "prefs.json/notes.txt");
         },
         "is a folder, not a file; kept it as prefs.json.aside-1",
         "prefs.json.aside-1",
         [](const TempDir& d) { return d.read("prefs.json.aside-1/notes.txt") == "mine"; },
         {}},
        {"a folder where the old temporary file went",
         [](const TempDir& d) {
             fs::create_directory(d.path / "prefs.json.tmp");
             d.write(R"({"format":1,"values":{"Coin":5}})");
         },
         nullptr,
         nullptr,
         nullptr,
         {{"Coin", 5}}},
        {"a file of a newer format",
         [&](const TempDir& d) { d.write(newer); },
         "was written by a newer game (format 2, this game writes 1); kept it as "
         "prefs.json.newer-1",
         "prefs.json.newer-1",
         [&](const TempDir& d) { return d.read("prefs.json.newer-1") == newer; },
         {{"Coin", 5}}},
        {"a huge file",
         [](const TempDir& d) {
             d.write("{");
             // 17u << 20 is 17 * 1048576 = 17825792 bytes, which the log line rounds to 17 MB.
             // resize_file stretches the one-byte file, so the test need not write the bytes
             // itself.
             fs::resize_file(d.path / "prefs.json", 17u << 20);
         },
         "is 17 MB, far more than a preference file holds, and was not read; kept it as "
         "prefs.json.corrupt-1",
         "prefs.json.corrupt-1",
         [](const TempDir& d) {
             return fs::file_size(d.path / "prefs.json.corrupt-1") == 17u << 20;
         },
         {}},
        {"the first thousand corrupt-copy names taken",
         [](const TempDir& d) {
             // Takes the names 1 to 1000, so the search for a free one has to go on to 1001. The
             // first and last of the old copies are read back later to show that neither was
             // written over.
             for (int n = 1; n <= 1000; ++n) {
                 d.write("old " + std::to_string(n), "prefs.json.corrupt-" + std::to_string(n));
             }
             d.write("garbage{");
         },
         "kept it as prefs.json.corrupt-1001",
         "prefs.json.corrupt-1001",
         [](const TempDir& d) {
             return d.read("prefs.json.corrupt-1001") == "garbage{" &&
                    d.read("prefs.json.corrupt-1") == "old 1" &&
                    d.read("prefs.json.corrupt-1000") == "old 1000";
         },
         {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.prepare(dir);
        {
            eng::Prefs p(dir.path);
            const auto lines = eng::take_log_lines();
            if (c.logged == nullptr) {
                // The text after << is evaluated only when the check fails, that is, when there is
                // a line, so lines[0] is not read from an empty list.
                EXPECT_TRUE(lines.empty()) << c.what << ": " << lines[0];
            } else {
                ASSERT_EQ(lines.size(), 1u) << c.what;
                EXPECT_TRUE(Contains(lines[0], c.logged)) << c.what << ": " << lines[0];
            }
            // Cases that move nothing aside leave keptWhole empty, and calling an empty
            // std::function throws, so the null check has to come first.
            if (c.keptAs != nullptr) {
                EXPECT_TRUE(c.keptWhole(dir)) << c.what;
            }
            EXPECT_EQ(p.all(), c.read) << c.what;
            p.set("1001", 1);
            ASSERT_TRUE(p.save()) << c.what;
            EXPECT_EQ(p.fault(), eng::Prefs::Fault::None) << c.what;
        }
        // Read from disk by a fresh store: the key set after the recovery must be there, and the
        // file must open without a new complaint.
        eng::Prefs again(dir.path);
        EXPECT_EQ(again.get("1001"), 1) << c.what;
        EXPECT_TRUE(eng::take_log_lines().empty()) << c.what;
        if (c.keptAs != nullptr) {
            EXPECT_TRUE(c.keptWhole(dir)) << c.what << ": the copy must not be replaced";
        }
    }
}

TEST(Prefs, KeysTheFileCannotHoldAreRefused) {
    TempDir dir;
    eng::Prefs p(dir.path);
    // The bytes ff and fe occur in no valid UTF-8 text, so this key cannot go into the file. The
    // two refusals are logged in the order of the calls, which the checks on lines[0] and lines[1]
    // rely on.
    EXPECT_FALSE(p.set("\xff\xfe", 1));
    EXPECT_FALSE(p.set("", 1));
    EXPECT_TRUE(p.set("Zoë", 2));
    const auto lines = eng::take_log_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Contains(lines[0], "it is not valid UTF-8")) << lines[0];
    EXPECT_TRUE(Contains(lines[1], "it is empty")) << lines[1];
    ASSERT_TRUE(p.save());
    EXPECT_EQ(eng::Prefs(dir.path).all(), (std::map<std::string, int>{{"Zoë", 2}}));
}

// A corrupt file that cannot be moved aside is never written over: the game plays on and
// says that it does not save.
TEST(Prefs, AFileThatCannotBeMovedAsideIsLeftAlone) {
    TempDir dir;
    tessera_test::ReadOnlyFolder folder(dir.path, [&] { dir.write("garbage{"); });
    if (!folder.why_not().empty()) {
        GTEST_SKIP() << folder.why_not();
    }
    eng::Prefs p(dir.path);
    const auto lines = eng::take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Contains(lines[0],
                         "is not a readable preference file; it could not be moved "
                         "aside (" +
                             p.fault_reason() + "), so it is left as it is"))
        << lines[0];
    EXPECT_EQ(p.fault(), eng::Prefs::Fault::InTheWay);
    // The change is still accepted in memory. Only save() reports failure, and the broken file
    // must keep its exact bytes.
    p.set("Coin", 3);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(dir.read(), "garbage{");
    // Once the folder can be written again, the next change moves it aside and saves.
    folder.release();
    eng::take_log_lines();
    p.set("Coin", 4);
    // The set() before this call matters: a save that failed is tried again only after a new
    // change.
    p.save_changes();
    EXPECT_EQ(p.fault(), eng::Prefs::Fault::None);
    EXPECT_EQ(dir.read("prefs.json.corrupt-1"), "garbage{");
    EXPECT_EQ(eng::Prefs(dir.path).get("Coin"), 4);
}

TEST(Prefs, AReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
    TempDir dir;
    tessera_test::ReadOnlyFolder folder(dir.path, [&] {
        eng::Prefs p(dir.path);
        p.set("Coin", 5);
        ASSERT_TRUE(p.save());
    });
    if (!folder.why_not().empty()) {
        GTEST_SKIP() << folder.why_not();
    }
    // The bytes from before the failed save. Comparing the whole text also catches a file that was
    // partly rewritten.
    const std::string before = dir.read();
    eng::Prefs p(dir.path);
    p.set("Coin", 6);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(p.fault(), eng::Prefs::Fault::ReadOnly);
    const auto lines = eng::take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Contains(lines[0], ": " + p.fault_reason() + " (")) << lines[0];
    EXPECT_TRUE(Contains(lines[0], "the file on disk is unchanged")) << lines[0];
    EXPECT_EQ(dir.read(), before);
    EXPECT_EQ(p.get("Coin"), 6);  // the game plays on with it
}

TEST(Prefs, AFullDiskKeepsTheOldFileAndIsTriedAgainAtTheNextChange) {
    TempDir dir;
    tessera_test::SmallDisk disk(dir.path, 64u << 10);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why_not();
    }
    {
        eng::Prefs p(dir.path);
        p.set("Coin", 5);
        ASSERT_TRUE(p.save());
    }
    const std::string before = dir.read();
    eng::Prefs p(dir.path);
    disk.fill();
    // 200 new keys make the next file much larger than the one on disk, and the disk has just been
    // filled.
    for (int i = 0; i < 200; ++i) {
        p.set("key" + std::to_string(i), i);
    }
    EXPECT_FALSE(p.save());
    EXPECT_EQ(p.fault(), eng::Prefs::Fault::DiskFull);
    EXPECT_EQ(p.fault_reason(), "No space left on device");
    auto lines = eng::take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Contains(lines[0], "No space left on device")) << lines[0];
    EXPECT_EQ(dir.read(), before);
    // The failed save must also remove its own half-written temporary file, which would otherwise
    // go on taking up space.
    EXPECT_EQ(dir.temporaries(), 0);
    // Not retried at every frame, only at the next change.
    disk.free_space();
    // There is room again but nothing has changed since the failure, so this call must neither
    // write nor log.
    p.save_changes();
    EXPECT_TRUE(eng::take_log_lines().empty());
    EXPECT_EQ(dir.read(), before);
    p.set("Coin", 6);
    p.save_changes();
    EXPECT_EQ(p.fault(), eng::Prefs::Fault::None);
    eng::Prefs again(dir.path);
    EXPECT_EQ(again.get("Coin"), 6);
    // key199 was set before the failed save and not again since, so finding it shows that the
    // failure did not drop changes held in memory.
    EXPECT_EQ(again.get("key199"), 199);
}

TEST(SaveLock, ASecondHolderIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    {
        const eng::SaveLock first(dir.path);
        ASSERT_EQ(first.state(), eng::SaveLock::State::Held);
        // Both locks are in one process, so the lock has to work between two holders in the same
        // process and not only between processes.
        const eng::SaveLock second(dir.path);
        EXPECT_EQ(second.state(), eng::SaveLock::State::Taken);
    }
    // The unnamed lock is destroyed at the end of this statement, which frees the folder for the
    // child below.
    EXPECT_EQ(eng::SaveLock(dir.path).state(), eng::SaveLock::State::Held);
    // A process killed while holding it frees it too.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const eng::SaveLock held(dir.path);
        const char c = held.state() == eng::SaveLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        // Ends the child without running destructors. The child's copy of dir would otherwise
        // remove the folder the parent is still using.
        std::_Exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(eng::SaveLock(dir.path).state(), eng::SaveLock::State::Taken);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is gone and the system has released what it held.
    // Checking before that could still find the lock taken.
    EXPECT_EQ(eng::SaveLock(dir.path).state(), eng::SaveLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

// --- saves cut short ---------------------------------------------------------------------

constexpr int kKeys = 200;

// State n: every key holds n, so a file holds one whole state or it is broken.
void SetState(eng::Prefs& p, int n) {
    for (int i = 0; i < kKeys; ++i) {
        p.set("key" + std::to_string(i), n);
    }
}

// The state a reopened store holds: 0 for none, -1 for a mix.
int StateOf(const eng::Prefs& p) {
    if (p.all().empty()) {
        return 0;
    }
    const int n = p.get("key0");
    for (int i = 0; i < kKeys; ++i) {
        // The size check catches missing or extra keys, the value check a mix. With 200 keys where
        // key0 to key99 hold 7 and the rest 6, the loop stops at i = 100 and gives -1.
        if (p.all().size() != static_cast<std::size_t>(kKeys) ||
            p.get("key" + std::to_string(i), -1) != n) {
            return -1;
        }
    }
    return n;
}

// Two copies of the game saving to one folder at once: each save has a temporary file of its
// own, so whichever rename comes last leaves a whole file.
TEST(Prefs, TwoWritersOnOneFolderNeverBreakTheFile) {
    TempDir dir;
    for (int round = 0; round < 10; ++round) {
        pid_t children[2];
        for (int w = 0; w < 2; ++w) {
            children[w] = ::fork();
            ASSERT_GE(children[w], 0);
            if (children[w] == 0) {
                eng::Prefs p(dir.path);
                for (int i = 1;; ++i) {
                    // Writer 0 uses the states 1000 to 1999 and writer 1 the states 2000 to 2999.
                    // A whole file from either is above 0, so it cannot be confused with the 0 for
                    // none or the -1 for a mix.
                    SetState(p, 1000 * (w + 1) + i % 1000);
                    p.save();
                }
            }
        }
        // On a busy machine the writers may take a while to start: the race begins with the
        // first whole file.
        for (int wait = 0; wait < 5000 && !fs::exists(dir.path / "prefs.json"); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        for (const pid_t c : children) {
            ::kill(c, SIGKILL);
            ::waitpid(c, nullptr, 0);
        }
        eng::Prefs reopened(dir.path);
        EXPECT_GT(StateOf(reopened), 0) << "round " << round;
        EXPECT_TRUE(eng::take_log_lines().empty()) << "round " << round;
        // Counted after the store was reopened: temporary files of the killed writers must be gone
        // by then.
        EXPECT_EQ(dir.temporaries(), 0) << "round " << round;
    }
}

int EnvNumber(const char* name, int fallback) {
    // An unset or empty variable gives the fallback. atoi turns text that does not start with a
    // number into 0, which as a number of trials means no kills.
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

// A child saves state after state; it is killed at a random moment. The reopened file must hold
// the last state whose save returned, or the one being saved: nothing older, nothing mixed.
// TESSERA_CRASH_TRIALS sets the number of kills (scripts/crash-test.sh), TESSERA_CRASH_SEED
// the moments.
TEST(PrefsCrash, AKillAtAnyMomentLeavesTheLastConfirmedOrTheNextState) {
    const int trials = EnvNumber("TESSERA_CRASH_TRIALS", 300);
    std::mt19937 random(static_cast<unsigned>(EnvNumber("TESSERA_CRASH_SEED", 1)));
    std::uniform_int_distribution<int> moment_us(0, 4000);
    struct Progress {
        std::atomic<int> confirmed, saving;
    };
    // Ordinary memory is copied by fork, so the parent would not see the child's counters. This
    // shared mapping is seen by both, and what the child stored stays there after it is killed.
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};
    TempDir dir;
    int state = 0, confirmedKept = 0, nextKept = 0, duringSave = 0, broken = 0;
    for (int trial = 0; trial < trials; ++trial) {
        // Both start at the state already on disk. If the child is killed before it begins to
        // save, that is the state the file must still hold.
        progress->confirmed = state;
        progress->saving = state;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::Prefs p(dir.path);
            for (int n = StateOf(p) + 1;; ++n) {
                SetState(p, n);
                // The order matters: saving is raised before save() and confirmed only after it
                // returned true. A kill in between leaves, for example, confirmed 41 and saving
                // 42, and the file may then hold either one. 40 or a mix is a failure.
                progress->saving = n;
                if (p.save()) {
                    progress->confirmed = n;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment_us(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const int confirmed = progress->confirmed, saving = progress->saving;
        // Adds 1 when the kill fell between the two stores, so the report shows how many trials
        // really hit a save.
        duringSave += saving != confirmed;
        eng::Prefs reopened(dir.path);
        const int got = StateOf(reopened);
        if (got == confirmed) {
            ++confirmedKept;
        } else if (got == saving) {
            ++nextKept;
        } else {
            ++broken;
            ADD_FAILURE() << "trial " << trial << ": state " << got << ", last confirmed "
                          << confirmed << ", being saved " << saving;
        }
        EXPECT_TRUE(eng::take_log_lines().empty()) << "trial " << trial;
        EXPECT_EQ(dir.temporaries(), 0) << "trial " << trial;
        // A broken file gives -1, which counts as 0 here so that the next trial does not start
        // from a negative state.
        state = std::max(got, 0);
    }
    ::munmap(shared, sizeof(Progress));
    std::cout << "kill test: " << trials << " kills (" << duringSave
              << " while a save was under way); the reopened file held the last confirmed state "
              << confirmedKept << " times, the state being saved " << nextKept << " times, "
              << "anything else " << broken << " times\n";
}

}  // namespace
