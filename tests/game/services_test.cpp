// The online services played through the headless game: the first start with its cloud read,
// the cloud copy written after every clear and on every way out of a stage, achievements, the
// rewarded video and the offer, and the coin counter. Every harness keeps its cloud folder inside
// its own save folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/WholeFile.h"
#include "game/GameHarness.h"
#include "game/common/DataBase.h"
#include "game/play/GameManager.h"
#include "game/services/CoinViewObj.h"
#include "game/services/GPGSMng.h"
#include "logic/PrefKeys.h"
#include "support/StagePlayer.h"

namespace {

using Json = eng::Driver::Json;
using GameSetup = tessera::Setup;
using tessera::stagecheck::Entry;
using tessera::stagecheck::PlayStage;
using tessera::testing::GameHarness;
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    return eng::read_whole_file(path).value_or("");
}

// A harness whose cloud folder already holds these files, as a fresh install on a machine whose
// folder a sync tool filled.
GameHarness WithCloud(const std::map<std::string, std::string>& files,
                      const std::string& ads = "ok") {
    return GameHarness::FreshInstall([files, ads](GameSetup& setup, const fs::path& saveDir) {
        setup.ads = ads;
        for (const auto& [name, text] : files) {
            WriteFile(saveDir / "cloud" / name, text);
        }
    });
}

// A harness past its first start (so the main screen stays), with this many coins.
void PastFirstStart(GameHarness& h, int coins) {
    h.run("pref set FirstStart 1");
    h.run("pref set Coin " + std::to_string(coins));
}

std::string Scene(GameHarness& h) {
    return h.run("scene")["scene"];
}

// Runs frames until the scene is `name` or `limit` seconds have passed.
bool WaitForScene(GameHarness& h, const std::string& name, float limit) {
    for (float t = 0; t < limit; t += 0.1f) {
        if (Scene(h) == name) {
            return true;
        }
        h.run("wait 0.1");
    }
    return Scene(h) == name;
}

void TapRect(GameHarness& h, const Json& r) {
    ASSERT_TRUE(r.is_array()) << "nothing to press";
    const float x = r[0].get<float>() + r[2].get<float>() / 2;
    const float y = r[1].get<float>() + r[3].get<float>() / 2;
    h.run("tap " + std::to_string(x) + " " + std::to_string(y));
}

void Tap(GameHarness& h, const std::string& name) {
    const Json found = h.run("find " + name)["objects"];
    ASSERT_EQ(found.size(), 1u) << name;
    TapRect(h, found[0]["rect"]);
}

void ClearStageAndGoToList(GameHarness& h) {
    h.run("stage 1001");
    h.run("wait 1.5");
    ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
    h.run("wait 6");
    Tap(h, "ClearListButton");
    h.run("wait 0.5");
}

Json Services(GameHarness& h) {
    return h.dump("services");
}

// --- first start ---------------------------------------------------------------------------

// A fresh install reads the cloud copy and then plays the intro: a restored record's coins
// win over the 20 granted before the read, and a malformed one is refused whole.
TEST(FirstStart, CloudCopyDecidesTheStartingProgress) {
    const struct {
        const char* name;
        std::map<std::string, std::string> cloud;
        int coins;
        int firstStart;
        bool picture1001;
    } cases[] = {
        {"an empty cloud folder", {}, 20, 1, false},
        {"a saved game", {{"GameDB", "1001,1|Coin,57|FirstStart,3|"}}, 57, 3, true},
        {"a malformed saved game", {{"GameDB", "1001,1|Coin,seven|"}}, 20, 1, false},
    };
    for (const auto& c : cases) {
        GameHarness h = WithCloud(c.cloud);
        EXPECT_EQ(Scene(h), "Main") << c.name;
        ASSERT_TRUE(WaitForScene(h, "Intro", 3)) << c.name;
        const eng::Prefs& prefs = h.world.prefs();
        EXPECT_EQ(prefs.get(PrefKey::Coin), c.coins) << c.name;
        EXPECT_EQ(prefs.get(PrefKey::FirstStart), c.firstStart) << c.name;
        EXPECT_EQ(prefs.has("1001"), c.picture1001) << c.name;
        EXPECT_TRUE(Services(h)["signedIn"]) << c.name;
    }
}

// A cloud folder that cannot be used means signed out, said once in the log; the first start
// polls for 5 s with its letters showing, then goes on with 20 coins.
TEST(FirstStart, UnusableCloudFolderPlaysSignedOutAndGivesUpAfterFiveSeconds) {
    GameHarness h = GameHarness::FreshInstall([](GameSetup& setup, const fs::path& saveDir) {
        WriteFile(saveDir / "not-a-folder", "x");
        setup.cloud_dir = (saveDir / "not-a-folder" / "cloud").string();
    });
    const Json lines = h.run("log")["lines"];
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const Json& l) { return l.get<std::string>().rfind("Signed out: ", 0) == 0; }),
              1)
        << lines.dump();
    h.run("wait 2.5");
    const Json first = Services(h)["firstStart"];
    EXPECT_FALSE(Services(h)["signedIn"]);
    EXPECT_TRUE(first["loadingShown"]);
    EXPECT_NEAR(first["loadingScale"].get<float>(), 1, 1e-3);
    h.run("wait 2.3");  // 4.8 s in: still asking
    EXPECT_EQ(Scene(h), "Main");
    EXPECT_FALSE(h.world.prefs().has(PrefKey::FirstStart));
    ASSERT_TRUE(WaitForScene(h, "Intro", 1.5));
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 20);
    EXPECT_EQ(h.world.prefs().get(PrefKey::FirstStart), 1);
}

// A late or repeated end of the cloud read switches to the intro only once.
TEST(FirstStart, ASecondEndOfTheReadStartsTheIntroOnce) {
    GameHarness h = WithCloud({});
    h.run("wait 0.3");
    GPGSMng& gpgs = *GPGSMng::GetInstance();
    ASSERT_TRUE(gpgs.dataLoadFunc);
    gpgs.dataLoadFunc(true);
    gpgs.dataLoadFunc(false);
    ASSERT_TRUE(WaitForScene(h, "Intro", 2));
    h.run("wait 1");
    EXPECT_EQ(Scene(h), "Intro");
}

// A stage opened directly (--stage) on a fresh install starts with the first start's 20 coins
// and "FirstStart" 1; the cloud copy, not read yet, is not written over. Back on the main screen
// the first start's read and the story come, and the story's end brings the tutorial.
TEST(FirstStart, ADirectStageOnAFreshInstallHasItsValuesAndTheStoryComesNext) {
    const std::string cloudRecord = "1002,1|Coin,57|FirstStart,1|";
    GameHarness h = GameHarness::FreshInstall([&](GameSetup& setup, const fs::path& saveDir) {
        setup.stage = "1001";
        WriteFile(saveDir / "cloud" / "GameDB", cloudRecord);
    });
    ASSERT_EQ(Scene(h), "Game");
    EXPECT_EQ(h.world.prefs().get("Coin"), 20);
    EXPECT_EQ(h.world.prefs().get("FirstStart"), 1);
    EXPECT_EQ(GameManager::GetInstance()->coinViewObj->curCoinNum, 20);
    h.run("wait 1.5");
    ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
    h.run("wait 6");
    Tap(h, "ClearListButton");
    EXPECT_EQ(ReadFile(h.save_dir / "cloud" / "GameDB"), cloudRecord);

    ASSERT_TRUE(WaitForScene(h, "Intro", 3));
    const eng::Prefs& prefs = h.world.prefs();
    EXPECT_EQ(prefs.get("1001"), 1) << "the stage played stays cleared";
    EXPECT_EQ(prefs.get("1002"), 1) << "the cloud copy was read";
    EXPECT_EQ(prefs.get("Coin"), 57);
    for (int tap = 0; tap < 60 && h.dump("story")["tutorial"]["step"] != 1; ++tap) {
        h.run("tap 270 480");
        h.run("frames 2");
    }
    EXPECT_EQ(Scene(h), "Main");
    EXPECT_EQ(h.dump("story")["tutorial"]["step"], 1);
    EXPECT_FALSE(h.dump("main")["list"]["open"].get<bool>());
}

// --- the cloud copy ------------------------------------------------------------------------

// Leaving a cleared stage for the list writes "GameDB" whole, with its metadata beside it; a
// fresh install pointed at a copy of that folder continues the progress.
TEST(CloudCopy, ClearedStageThenListWritesAGameDbThatReadsBackEqual) {
    fs::path copy;
    {
        GameHarness h;
        PastFirstStart(h, 9);
        ClearStageAndGoToList(h);
        const fs::path cloud = h.save_dir / "cloud";
        const std::string saved = ReadFile(cloud / "GameDB");
        EXPECT_EQ(saved, DataBase::GetInstance()->GameDataToString());
        EXPECT_NE(saved.find("1001,1|"), std::string::npos);
        const Json meta = Json::parse(ReadFile(cloud / "GameDB.json"));
        EXPECT_GT(meta["playedTime"].get<long long>(), 0);
        EXPECT_EQ(meta["description"].get<std::string>().rfind("Saved game at ", 0), 0u);
        for (const auto& entry : fs::directory_iterator(cloud)) {
            EXPECT_EQ(entry.path().extension(), entry.path().filename() == "GameDB" ? "" : ".json")
                << "left behind: " << entry.path();
        }
        copy = fs::temp_directory_path() / ("tessera-cloud-copy-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(cloud, copy);
    }
    GameHarness fresh = WithCloud(
        {{"GameDB", ReadFile(copy / "GameDB")}, {"GameDB.json", ReadFile(copy / "GameDB.json")}});
    fs::remove_all(copy);
    ASSERT_TRUE(WaitForScene(fresh, "Intro", 3));
    EXPECT_EQ(fresh.world.prefs().get("1001"), 1);
    EXPECT_EQ(fresh.world.prefs().get(PrefKey::Coin), 9);
}

// The cloud copy follows the play: a clear writes it at once, the next stage's clear again, and
// every way out of the game scene writes what changed since (a hint bought), cleared or not.
TEST(CloudCopy, EveryClearAndEveryWayOutOfTheGameWriteIt) {
    {
        GameHarness h;
        PastFirstStart(h, 9);
        const fs::path saved = h.save_dir / "cloud" / "GameDB";
        h.run("stage 1001");
        h.run("wait 1.5");
        ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
        h.run("wait 1");
        EXPECT_NE(ReadFile(saved).find("1001,1|"), std::string::npos) << "the first clear";
        h.run("wait 5");
        Tap(h, "ClearNextButton");
        h.run("wait 1.5");
        ASSERT_EQ(h.dump("game")["curMapCode"], "1002");
        ASSERT_EQ(PlayStage(h.driver, h.assets, "1002", Entry::Shown), "");
        h.run("wait 1");
        EXPECT_NE(ReadFile(saved).find("1002,1|"), std::string::npos) << "the next stage's clear";
        h.run("wait 5");
        Tap(h, "ClearHomeButton");
        h.run("wait 0.5");
        ASSERT_EQ(Scene(h), "Main");
        EXPECT_EQ(ReadFile(saved), DataBase::GetInstance()->GameDataToString());
    }
    const struct {
        const char* way;
        bool fromPause;
    } ways[] = {{"HomeButton", false}, {"PauseHomeButton", true}, {"PauseListButton", true}};
    for (const auto& w : ways) {
        GameHarness h;
        PastFirstStart(h, 9);
        h.run("stage 1001");
        h.run("wait 1.5");
        Tap(h, "HintButton");
        h.run("wait 0.5");
        ASSERT_EQ(h.world.prefs().get("Coin"), 8) << w.way;
        if (w.fromPause) {
            h.run("key back");
            h.run("wait 0.4");
        }
        Tap(h, w.way);
        h.run("wait 0.5");
        ASSERT_EQ(Scene(h), "Main") << w.way;
        const std::string saved = ReadFile(h.save_dir / "cloud" / "GameDB");
        EXPECT_EQ(saved, DataBase::GetInstance()->GameDataToString()) << w.way;
        EXPECT_NE(saved.find("Coin,8|"), std::string::npos) << w.way;
    }
}

// Signed out, the way to the list writes nothing and goes on.
TEST(CloudCopy, SignedOutListWritesNothing) {
    GameHarness h;
    PastFirstStart(h, 3);
    GPGSMng::GetInstance()->LogoutGPGS();
    ClearStageAndGoToList(h);
    EXPECT_EQ(Scene(h), "Main");
    EXPECT_FALSE(fs::exists(h.save_dir / "cloud" / "GameDB"));
}

// A sync tool's conflict copy with the longer played time wins; the other copy is kept aside.
TEST(CloudCopy, ConflictKeepsTheCopyWithTheLongestPlayedTime) {
    const struct {
        const char* conflictName;
        long long mainTime, conflictTime;
        const char* winner;
    } cases[] = {
        {"GameDB.sync-conflict-20261224-101010-ABCDEFG", 100, 200, "Coin,2|"},
        {"GameDB.sync-conflict-20261224-101010-ABCDEFG", 300, 200, "Coin,1|"},
        {"GameDB (conflicted copy 2026-12-24 101010)", 100, 200, "Coin,2|"},
    };
    for (const auto& c : cases) {
        const fs::path dir =
            fs::temp_directory_path() / ("tessera-conflict-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const auto meta = [](long long t) {
            return "{\"playedTime\": " + std::to_string(t) + ", \"description\": \"\"}";
        };
        WriteFile(dir / "GameDB", "Coin,1|");
        WriteFile(dir / "GameDB.json", meta(c.mainTime));
        WriteFile(dir / c.conflictName, "Coin,2|");
        WriteFile(dir / (std::string(c.conflictName) + ".json"), meta(c.conflictTime));
        CloudFolderClient client(dir);
        std::string error;
        ASSERT_TRUE(client.Authenticate(&error)) << error;
        EXPECT_EQ(client.OpenAndRead("GameDB", &error).value_or("?"), c.winner) << c.conflictName;
        EXPECT_EQ(ReadFile(dir / "GameDB"), c.winner);
        EXPECT_FALSE(fs::exists(dir / c.conflictName));
        EXPECT_EQ(
            std::distance(fs::directory_iterator(dir / "superseded"), fs::directory_iterator()), 2)
            << "the losing copy and its metadata are kept";
        fs::remove_all(dir);
    }
}

std::string MetaText(long long playedTime) {
    return "{\"playedTime\": " + std::to_string(playedTime) + ", \"description\": \"\"}";
}

// Fault: the winner of a settled conflict was written over at once with this machine's record,
// so its progress was in no file afterwards. Now every whole copy joins this machine's progress
// first: each cleared picture is kept, and the larger coin count.
TEST(CloudCopy, ASettledConflictJoinsThisMachinesProgressBeforeTheWrite) {
    GameHarness h(std::string(TESSERA_TEST_DATA) + "/catalog", 540, 960, "en", {},
                  [](GameSetup&, const fs::path& saveDir) {
                      const fs::path cloud = saveDir / "cloud";
                      WriteFile(cloud / "GameDB", "1002,1|Coin,5|FirstStart,6|");
                      WriteFile(cloud / "GameDB.json", MetaText(100));
                      WriteFile(cloud / "GameDB.sync-conflict-20261224-101010-ABCDEFG",
                                "1003,1|10001_4,1|Coin,40|FirstStart,6|");
                      WriteFile(cloud / "GameDB.sync-conflict-20261224-101010-ABCDEFG.json",
                                MetaText(200));
                  });
    PastFirstStart(h, 5);
    h.run("pref set 1002 1");
    ClearStageAndGoToList(h);
    const std::string saved = ReadFile(h.save_dir / "cloud" / "GameDB");
    for (const char* entry : {"1001,1|", "1002,1|", "1003,1|", "10001_4,1|", "Coin,40|"}) {
        EXPECT_NE(saved.find(entry), std::string::npos) << entry << " in " << saved;
    }
    EXPECT_EQ(h.world.prefs().get("1003"), 1);
    EXPECT_EQ(h.world.prefs().get("Coin"), 40);
}

// Fault: a copy cut short with the longest played time won unread, and the fresh install
// started as a new player. A record that is not whole is no candidate.
TEST(FirstStart, ACopyCutShortNeverWinsOverAWholeSavedGame) {
    GameHarness h =
        WithCloud({{"GameDB", "1001,1|Coin,57|FirstStart,3|"},
                   {"GameDB.json", MetaText(100)},
                   {"GameDB.sync-conflict-20261224-101010-ABCDEFG", "1001,1|10"},
                   {"GameDB.sync-conflict-20261224-101010-ABCDEFG.json", MetaText(200)}});
    ASSERT_TRUE(WaitForScene(h, "Intro", 3));
    EXPECT_EQ(h.world.prefs().get("Coin"), 57);
    EXPECT_EQ(h.world.prefs().get("FirstStart"), 3);
}

// Fault: a saved game of a million keys was restored into a store its file could not hold,
// which was then set aside at every start. The reader now takes at most 1 MB and a record of
// at most as many entries as a game could have: anything more is kept aside unread, said once.
TEST(FirstStart, AHugeCloudRecordIsKeptAsideUnread) {
    const auto record = [](int entries, const char* entry) {
        std::string text;
        for (int i = 0; i < entries; ++i) {
            text += std::to_string(1000000 + i) + entry;
        }
        return text + "Coin,999|FirstStart,3|";
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a million keys", record(1000000, ",1|")},
        {"too many entries in a small file", record(30000, "_1,1|").substr(0, 1000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h = WithCloud({{"GameDB", c.bytes}});
        ASSERT_TRUE(WaitForScene(h, "Intro", 3));
        EXPECT_EQ(h.world.prefs().get("Coin"), 20);
        EXPECT_EQ(h.world.prefs().get("FirstStart"), 1);
        EXPECT_LT(h.world.prefs().all().size(), 100u);
        const fs::path cloud = h.save_dir / "cloud";
        EXPECT_EQ(ReadFile(cloud / "superseded" / "GameDB").size(), c.bytes.size());
        const Json lines = h.run("log")["lines"];
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&cloud](const Json& l) {
                                    return l.get<std::string>().find((cloud / "GameDB").string() +
                                                                     " ") != std::string::npos;
                                }),
                  1)
            << lines.dump();
    }
}

// --- achievements --------------------------------------------------------------------------

// The first clear reports the first step once: a later clear sends nothing, even when the
// folder has forgotten it.
TEST(Achievements, ReportedOnceAndRememberedOnThisInstall) {
    GameHarness h;
    PastFirstStart(h, 5);
    ClearStageAndGoToList(h);
    const fs::path file = h.save_dir / "cloud" / "achievements.json";
    const Json stored = Json::parse(ReadFile(file));
    EXPECT_EQ(stored["achievement_first_step"]["progress"], 100);
    EXPECT_FALSE(stored["achievement_first_step"]["unlockedAt"].get<std::string>().empty());
    EXPECT_EQ(h.world.prefs().get("achievement_first_step"), 1);
    fs::remove(file);
    ClearStageAndGoToList(h);
    EXPECT_FALSE(fs::exists(file));
}

// The achievements screen opens over the scene, pages through the 25 and closes by its button.
TEST(Achievements, ScreenShowsEveryAchievementPageByPage) {
    GameHarness h;
    PastFirstStart(h, 5);
    h.run(
        "restore "
        "1001,1|1002,1|1003,1|1004,1|1005,1|1006,1|1007,1|1008,1|1009,1|1010,1|1011,1|1012,1|");
    // The first visit after the page was completed plays its reward; the next one is quiet.
    for (int visit = 0; visit < 2; ++visit) {
        h.run("load Main");
        h.run("wait 0.2");
    }
    h.run("wait 1.5");  // the option buttons make their entrance
    Tap(h, "AchievementButton");
    h.run("wait 0.1");
    Json screen = Services(h)["screens"]["achievements"];
    ASSERT_TRUE(screen.is_object());
    EXPECT_EQ(Services(h)["achievements"]["achievement_candy_item_1"]["progress"], 100);
    std::vector<std::string> seen;
    for (int page = 0; page < screen["pageCount"]; ++page) {
        screen = Services(h)["screens"]["achievements"];
        EXPECT_EQ(screen["page"], page);
        for (const auto& id : screen["shown"]) {
            seen.push_back(id);
        }
        TapRect(h, screen["nextButton"]);
    }
    EXPECT_EQ(seen.size(), 25u);
    EXPECT_EQ(seen.front(), "achievement_first_step");
    TapRect(h, Services(h)["screens"]["achievements"]["totalsButton"]);
    h.run("frames 2");
    ASSERT_TRUE(Services(h)["screens"]["leaderboard"].is_object());
    TapRect(h, Services(h)["screens"]["leaderboard"]["closeButton"]);
    h.run("frames 2");
    EXPECT_TRUE(Services(h)["screens"]["leaderboard"].is_null());
    TapRect(h, Services(h)["screens"]["achievements"]["closeButton"]);
    h.run("frames 2");
    EXPECT_TRUE(Services(h)["screens"]["achievements"].is_null());
}

// Totals count each planet's zones to play: the zones a big map lists as done from the start
// are neither in the total nor among the cleared, even when a save holds their keys.
TEST(Achievements, TotalsCountTheZonesToPlay) {
    GameHarness h(TESSERA_SOURCE_ASSETS);
    // 10001 lists 21 zones as done from the start, 10102 two and 10108 four.
    for (const char* key : {"10001_1", "10001_2", "10001_3", "10102_1", "10102_2", "10203_7"}) {
        h.run(std::string("pref set ") + key + " 1");
    }
    h.run("load Main");
    h.run("wait 3");  // the option buttons make their entrance
    Tap(h, "AchievementButton");
    h.run("wait 0.1");
    TapRect(h, Services(h)["screens"]["achievements"]["totalsButton"]);
    h.run("frames 2");
    const Json totals = Services(h)["screens"]["leaderboard"];
    ASSERT_TRUE(totals.is_object());
    const char* zones[] = {"Zones: 2 of 279", "Zones: 1 of 294", "Zones: 1 of 300",
                           "Zones: 0 of 300"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(totals["chapters"][c][2], zones[c]) << "chapter " << c;
    }
}

// The back key closes a services screen in front and gives the slot back to what lies below.
TEST(Achievements, BackKeyClosesTheScreensAndGivesTheSlotBack) {
    for (const std::string screen : {"achievements", "leaderboard"}) {
        GameHarness h;
        PastFirstStart(h, 5);
        h.run("load Main");
        h.run("wait 0.2");
        const Json below = h.dump("data")["pupUpDelegate"];
        h.run(screen);
        EXPECT_TRUE(Services(h)["screens"][screen].is_object()) << screen;
        h.run("key back");
        h.run("frames 2");
        EXPECT_TRUE(Services(h)["screens"][screen].is_null()) << screen;
        EXPECT_EQ(h.dump("data")["pupUpDelegate"], below) << screen;
        EXPECT_EQ(Scene(h), "Main") << screen;
    }
}

// Fault: a popup that opened over the totals screen (the rating prompt, the stage list) emptied
// the back-key slot as it closed, so back showed the exit notice and a second press quit with
// the screens still up. Each popup now gives back the slot it found.
TEST(Achievements, BackKeyStillClosesTheScreensAfterAPopupOverThem) {
    for (const std::string popup : {"rate", "bigmap view 0"}) {
        SCOPED_TRACE(popup);
        GameHarness h;
        h.run("load Main");
        h.run("wait 0.2");
        const Json below = h.dump("data")["pupUpDelegate"];
        h.run("achievements");
        h.run("leaderboard");
        h.run(popup);
        h.run("wait 1");
        EXPECT_NE(h.dump("data")["pupUpDelegate"], "LeaderboardScreen.Close");
        h.run("key back");  // closes the popup
        h.run("wait 1");
        EXPECT_EQ(h.dump("data")["pupUpDelegate"], "LeaderboardScreen.Close");
        h.run("key back");
        h.run("frames 2");
        EXPECT_TRUE(Services(h)["screens"]["leaderboard"].is_null());
        EXPECT_EQ(h.dump("data")["pupUpDelegate"], "AchievementScreen.Close");
        h.run("key back");
        h.run("frames 2");
        EXPECT_TRUE(Services(h)["screens"]["achievements"].is_null());
        EXPECT_EQ(h.dump("data")["pupUpDelegate"], below);
        EXPECT_FALSE(h.world.quit_requested());
    }
}

// --- rewarded videos and the offer ---------------------------------------------------------

// Enters the stage, lets the video load and shows the offer as its clock would.
void ShowOffer(GameHarness& h, int coins) {
    PastFirstStart(h, coins);
    h.run("stage 1001");
    h.run("wait 1.5");
    ASSERT_TRUE(h.run("offer")["shown"]);
}

void WatchVideo(GameHarness& h) {
    TapRect(h, Services(h)["offer"]["button"]);
    h.run("frames 2");
    ASSERT_TRUE(Services(h)["ads"]["video"].is_object());
}

// A video watched to the end pays 3 coins once, and the counter rolls to the new balance.
TEST(RewardVideo, FinishedVideoPaysThreeCoinsOnce) {
    GameHarness h;
    ShowOffer(h, 10);
    WatchVideo(h);
    h.run("wait 5.1");
    const Json video = Services(h)["ads"]["video"];
    EXPECT_TRUE(video["rewarded"]);
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 10);
    TapRect(h, video["closeButton"]);
    h.run("frames 3");
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 13);
    EXPECT_EQ(Services(h)["offer"]["state"], "paying");
    h.run("wait 1.7");  // the burst, then the coins fly, then the counter rolls
    EXPECT_EQ(Services(h)["offer"]["counter"]["curCoinNum"], 13);
    EXPECT_EQ(Services(h)["offer"]["counter"]["label"], "+3");
    h.run("wait 1.5");
    EXPECT_EQ(Services(h)["offer"]["state"], "hidden");
    h.run("wait 5");
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 13);
}

// What a finished video pays, however late it is closed: 3 coins, the present's burst, the
// counter rolling to the new balance; the next hint then takes one coin off that balance.
void ExpectPayout(GameHarness& h) {
    const Json video = Services(h)["ads"]["video"];
    ASSERT_TRUE(video.is_object());
    EXPECT_TRUE(video["rewarded"]);
    TapRect(h, video["closeButton"]);
    h.run("frames 3");
    EXPECT_EQ(h.world.prefs().get("Coin"), 13);
    EXPECT_EQ(Services(h)["offer"]["state"], "paying");
    h.run("wait 1.7");
    EXPECT_EQ(Services(h)["offer"]["counter"]["curCoinNum"], 13);
    EXPECT_EQ(Services(h)["offer"]["counter"]["label"], "+3");
    h.run("wait 1.5");
    EXPECT_EQ(Services(h)["offer"]["state"], "hidden");
    Tap(h, "HintButton");
    h.run("frames 2");
    EXPECT_EQ(h.world.prefs().get("Coin"), 12);
    EXPECT_EQ(Services(h)["offer"]["counter"]["label"], "-1");
}

// The game's time stands still while the video shows: the offer stays where it was and its
// clock does not count, however long the video stays open, and the video plays on.
TEST(RewardVideo, TheGameStandsStillWhileTheVideoShows) {
    GameHarness h;
    ShowOffer(h, 10);
    h.run("wait 10");
    WatchVideo(h);
    const Json offer = Services(h)["offer"];
    const Json clock = Services(h)["offerClock"];
    h.run("wait 40");  // past the end of the offer's walk
    EXPECT_EQ(Services(h)["offer"]["state"], "walking");
    EXPECT_EQ(Services(h)["offer"]["button"], offer["button"]);
    EXPECT_EQ(Services(h)["offerClock"], clock);
    ExpectPayout(h);
}

// An offer tapped in the last frame of its walk is gone when the video opens; the video it
// opened still pays with the burst and the counter.
TEST(RewardVideo, AnOfferTappedAsItsWalkEndsStillPaysOnTheCounter) {
    int walkFrames = 0;  // frames from the offer's coming to its going, on the fixed clock
    {
        GameHarness h;
        ShowOffer(h, 10);
        while (Services(h)["offer"]["state"] == "walking" && walkFrames < 60 * 40) {
            h.run("frames 1");
            ++walkFrames;
        }
        ASSERT_EQ(Services(h)["offer"]["state"], "hidden");
    }
    GameHarness h;
    ShowOffer(h, 10);
    h.run("frames " + std::to_string(walkFrames - 2));
    const Json r = Services(h)["offer"]["button"];
    TapRect(h, r);  // its release comes in the walk's last frame
    ASSERT_EQ(Services(h)["offer"]["state"], "hidden");
    h.run("frames 1");
    ASSERT_TRUE(Services(h)["ads"]["video"].is_object()) << "the tap opened the video";
    h.run("wait 5.1");
    ExpectPayout(h);
}

// Closed early: nothing paid, the offer gone a frame later, and a reload 3 s after the close.
TEST(RewardVideo, ClosedVideoPaysNothingAndReloadsAboutThreeSecondsLater) {
    GameHarness h;
    ShowOffer(h, 10);
    WatchVideo(h);
    h.run("wait 2");
    TapRect(h, Services(h)["ads"]["video"]["closeButton"]);
    h.run("frames 3");
    Json s = Services(h);
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 10);
    EXPECT_EQ(s["offer"]["state"], "hidden");
    EXPECT_TRUE(s["ads"]["rewardResetRoutine"]);
    EXPECT_FALSE(s["ads"]["rewardBasedVideoLoad"]);
    EXPECT_EQ(s["ads"]["loadsRequested"], 1);
    h.run("wait 2.85");
    EXPECT_EQ(Services(h)["ads"]["loadsRequested"], 1);
    h.run("wait 0.2");
    s = Services(h);
    EXPECT_EQ(s["ads"]["loadsRequested"], 2);
    EXPECT_FALSE(s["ads"]["rewardResetRoutine"]);
    h.run("wait 0.6");
    EXPECT_TRUE(Services(h)["ads"]["rewardBasedVideoLoad"]);
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 10);
}

// The back key during a video closes it early: nothing paid, the game's own slot back.
TEST(RewardVideo, BackKeyClosesTheVideoEarly) {
    GameHarness h;
    ShowOffer(h, 10);
    const Json below = h.dump("data")["pupUpDelegate"];
    WatchVideo(h);
    EXPECT_EQ(h.dump("data")["pupUpDelegate"], "RewardVideoScreen.Close");
    h.run("wait 1");
    h.run("key back");
    h.run("frames 3");
    EXPECT_TRUE(Services(h)["ads"]["video"].is_null());
    EXPECT_EQ(Services(h)["offer"]["state"], "hidden");
    EXPECT_EQ(h.dump("data")["pupUpDelegate"], below);
    EXPECT_EQ(h.world.prefs().get(PrefKey::Coin), 10);
}

// Asked again and again while no video is loaded, readiness starts one reload, not many.
TEST(RewardVideo, ReadinessAskedManyTimesStartsOneReload) {
    GameHarness h = WithCloud({}, "fail");
    PastFirstStart(h, 5);
    h.run("wait 1");
    GPGSMng& gpgs = *GPGSMng::GetInstance();
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(gpgs.GetRewardVideoReady());
        h.run("frames 1");
    }
    EXPECT_TRUE(Services(h)["ads"]["rewardResetRoutine"]);
    h.run("wait 3.2");
    EXPECT_EQ(Services(h)["ads"]["loadsRequested"], 2);
}

// The three answers of `--ads`: only a loaded video lets the offer walk in.
TEST(RewardVideo, OfferShowsOnlyWhenAVideoHasLoaded) {
    const struct {
        const char* ads;
        bool shown;
    } cases[] = {{"ok", true}, {"fail", false}, {"none", false}};
    for (const auto& c : cases) {
        GameHarness h = WithCloud({}, c.ads);
        PastFirstStart(h, 5);
        h.run("stage 1001");
        h.run("wait 1.5");
        EXPECT_EQ(h.run("offer")["shown"], c.shown) << c.ads;
        EXPECT_EQ(Services(h)["ads"]["mode"], c.ads);
    }
}

// A balance of 29 still gets offers; from 30 on none.
TEST(RewardOffer, NoOfferFromThirtyCoins) {
    for (const int coins : {29, 30, 31}) {
        GameHarness h;
        PastFirstStart(h, coins);
        h.run("stage 1001");
        h.run("wait 1.5");
        EXPECT_EQ(h.run("offer")["shown"], coins < 30) << coins;
    }
}

// Left alone the offer walks 15 s to the right, 15 s back, and vanishes.
TEST(RewardOffer, WalksThereAndBackThenVanishes) {
    GameHarness h;
    ShowOffer(h, 5);
    const auto centreX = [&h] {
        const Json r = Services(h)["offer"]["button"];
        return r[0].get<float>() + r[2].get<float>() / 2;
    };
    const float width = 540;  // the harness's screen
    const float start = centreX();
    h.run("wait 7.5");
    EXPECT_NEAR(centreX(), width / 2, 6);
    EXPECT_LT(start, width / 2);
    h.run("wait 7.6");
    Json offer = Services(h)["offer"];
    EXPECT_TRUE(offer["isLeft"]);
    EXPECT_GT(centreX(), width / 2 + 150);
    h.run("wait 14.8");
    EXPECT_EQ(Services(h)["offer"]["state"], "walking");
    h.run("wait 0.3");
    EXPECT_EQ(Services(h)["offer"]["state"], "hidden");
}

// The offer clock counts seconds of play and tries the offer once its threshold is passed.
TEST(RewardOffer, ClockOffersAfterItsThreshold) {
    GameHarness h;
    PastFirstStart(h, 5);
    h.run("stage 1001");
    const int threshold = Services(h)["offerClock"]["rewardAdObjShowTime"];
    ASSERT_GE(threshold, 30);
    ASSERT_LE(threshold, 119);
    h.run("wait " + std::to_string(threshold) + ".5");
    EXPECT_EQ(Services(h)["offer"]["state"], "hidden");
    h.run("wait 1");
    const Json s = Services(h);
    EXPECT_EQ(s["offer"]["state"], "walking");
    EXPECT_LE(s["offerClock"]["curRewardAdObjShowTime"], 1);
    EXPECT_GE(s["offerClock"]["rewardAdObjShowTime"], 90);
    EXPECT_LE(s["offerClock"]["rewardAdObjShowTime"], 179);
}

// --- the coin counter ----------------------------------------------------------------------

float DigitY(const CoinViewObj& coins, int i) {
    return coins.numRectSet[static_cast<std::size_t>(i)]->anchored_position().y;
}

// The first display rolls from 0 without a label; the same value plays nothing; a gain rolls
// up with units first and the tens 0.05 s later; a loss rolls down with a minus label.
TEST(CoinCounter, DigitsRollAndTheLabelTellsTheChange) {
    GameHarness h;
    PastFirstStart(h, 9);
    h.run("stage 1001");
    CoinViewObj& coins = *GameManager::GetInstance()->coinViewObj;
    EXPECT_EQ(coins.curCoinNum, 9);
    EXPECT_FALSE(coins.coinAnimationObj->active_self());
    h.run("wait 0.5");

    coins.SettingCoinNum(9);
    EXPECT_FALSE(coins.coinAnimationObj->active_self());

    coins.SettingCoinNum(10);
    EXPECT_EQ(coins.numSet, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_EQ(coins.coinAnimationText->text, "+1");
    h.run("frames 2");  // 0.03 s: the units on their way down, the tens not yet
    EXPECT_LT(DigitY(coins, 0), 0);
    EXPECT_EQ(DigitY(coins, 1), 0);
    h.run("frames 4");
    EXPECT_LT(DigitY(coins, 1), 0);
    EXPECT_EQ(DigitY(coins, 2), 0);
    h.run("wait 0.5");
    EXPECT_EQ(DigitY(coins, 0), 0);
    EXPECT_EQ(coins.numImgSet[1]->sprite, coins.numSprSet[1]);

    coins.SettingCoinNum(9);
    EXPECT_EQ(coins.coinAnimationText->text, "-1");
    h.run("frames 2");
    EXPECT_GT(DigitY(coins, 0), 0);
    h.run("wait 1.2");
    EXPECT_FALSE(coins.coinAnimationObj->active_self());
}

// Fault: a stored balance far outside the four digits (a restored record took any value)
// overflowed the counter's change label on every stage entry. It is read clamped, logged once
// and stored back as the value the counter shows.
TEST(CoinCounter, AStoredBalanceOutsideTheCounterIsReadClamped) {
    const struct {
        int stored;
        int kept;
    } cases[] = {{-2147483647 - 1, 0}, {-1, 0}, {10000, 9999}, {2147483647, 9999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GameHarness h;
        PastFirstStart(h, c.stored);
        h.run("log");
        h.run("stage 1001");
        h.run("wait 1");
        EXPECT_EQ(GameManager::GetInstance()->coinViewObj->curCoinNum, c.kept);
        EXPECT_EQ(h.world.prefs().get("Coin"), c.kept);
        const std::string line = "preferences: \"Coin\" " + std::to_string(c.stored) +
                                 " is outside 0..9999; kept as " + std::to_string(c.kept);
        const Json lines = h.run("log")["lines"];
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << lines.dump();
    }
}

}  // namespace
