// The game as a player meets it, on the shipped content: a stage loaded into a freshly built
// game scene (a stage not loaded before, and after the catalog text changed), the frames of
// entering the game scene and the story from the main screen, frames on the largest board while
// idle and while dragging (time and heap allocations), and start-up to the first frame.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/World.h"
#include "engine/sdl/ImageFiles.h"
#include "game/Game.h"
#include "game/common/DataBase.h"
#include "game/driver/GameDriver.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"
#include "logic/PrefKeys.h"

#include "AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scratch folder whose catalogs stand in for the shipped ones, so that a benchmark can change
// the stage catalog's text as the editor would.
struct Overlay {
    fs::path dir = fs::temp_directory_path() / ("tessera-path-" + std::to_string(::getpid()));
    Overlay() {
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources");
        fs::copy(fs::path(TESSERA_SOURCE_ASSETS) / "Resources" / "Xml", dir / "Resources" / "Xml",
                 fs::copy_options::recursive);
    }
    ~Overlay() { fs::remove_all(dir); }
    // Appends a comment: the same stages under a text never read before.
    void TouchStageCatalog(int n) const {
        std::ofstream(dir / "Resources" / "Xml" / "stageInfo.xml", std::ios::app)
            << "<!-- " << n << " -->\n";
    }
};

struct Game {
    Overlay overlay;
    eng::World world;
    eng::Driver driver{world};

    // A returning player by default; a first start runs the first-start loading and the story.
    explicit Game(bool firstStart = false) {
        tessera::Setup setup;
        setup.assets = TESSERA_SOURCE_ASSETS;
        setup.overlay = overlay.dir.string();
        setup.save_dir = (overlay.dir / "save").string();
        setup.cloud_dir = (overlay.dir / "cloud").string();
        setup.headless = true;
        setup.lang = "en";
        setup.textureLoader = [](const std::string& f, std::string* e) {
            return eng::sdl::load_texture(f, e);
        };
        std::string error;
        tessera::InstallGame(world, setup, error);
        tessera::InstallDriver(driver, world);
        if (!firstStart) {
            world.prefs().set(PrefKey::FirstStart, 6);
        }
        world.view().screen_width = 1080;
        world.view().screen_height = 1920;
        driver.frames(3);
    }
    void Frame() { world.tick(eng::Time::fixed_step); }
    // Runs that many frames; the longest of them in ms, what the player feels as a stall.
    double LongestOf(int frames) {
        double longest = 0;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            Frame();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        return longest;
    }
    // Main for a second (a player choosing a stage), then the game scene on that stage, settled.
    void EnterStage(const std::string& key) {
        driver.run("load Main");
        driver.frames(60);
        tessera::ChooseStage(key, 0, -1);
        world.scenes().load("Game");
        driver.frames(3);
    }
    // The player's way to a normal stage: its planet brought to the front with the arrows, its
    // chapter's list opened and turned to the stage's page, a second's look, a tap on the stage.
    void EnterStageFromItsList(const std::string& key) {
        driver.run("load Main");
        driver.run("wait 0.5");
        const int chapter = std::stoi(key) / 1000 - 1;
        eng::Driver::Json s = Ask("dump main");
        if (s["list"]["open"].get<bool>() && s["curChapter"] != chapter) {
            Tap(s["list"]["buttons"]["CloseListButton"]);
            driver.run("wait 0.5");
        }
        for (int turns = 0; (s = Ask("dump main"))["curChapter"] != chapter; ++turns) {
            Check(turns < 4, "the planet of " + key + " does not come to the front");
            Tap(s["buttons"][s["curChapter"].get<int>() < chapter ? "NextButton" : "PrevButton"]);
            driver.run("wait 1.5");
        }
        if (!s["list"]["open"].get<bool>()) {
            Tap(s["buttons"]["PlayButton"]);
            driver.run("wait 0.5");
        }
        const eng::Driver::Json* button = nullptr;
        for (int turns = 0;; ++turns) {
            s = Ask("dump main");
            for (const auto& b : s["list"]["stageButtons"]) {
                if (b["key"] == key)
                    button = &b;
            }
            if (button != nullptr)
                break;
            Check(turns < 40, "the list of chapter " + std::to_string(chapter + 1) +
                                  " shows no page with " + key);
            const int first = std::stoi(s["list"]["stageButtons"][0]["key"].get<std::string>());
            Tap(s["list"]["buttons"][first < std::stoi(key) ? "NextButton" : "PrevButton"]);
            driver.run("wait 1");
        }
        driver.frames(60);
        Tap((*button)["rect"]);
        driver.frames(3);
        Check(world.scenes().current() == "Game", "the tap on " + key + " did not start it");
    }

  private:
    static void Check(bool ok, const std::string& what) {
        if (!ok)
            throw std::runtime_error(what);
    }
    eng::Driver::Json Ask(const std::string& line) {
        eng::Driver::Json answer = driver.run(line);
        Check(answer.value("ok", false), line + ": " + answer.dump());
        return answer;
    }
    // Taps the middle of a rectangle the dump reported.
    void Tap(const eng::Driver::Json& r) {
        Check(r.is_array(), "a button to tap is not pressable: " + r.dump());
        Ask("tap " + std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
            std::to_string(r[1].get<float>() + r[3].get<float>() / 2));
    }
};

// From the Story button until the story's first page is up, for a returning player: the
// longest frame is what the player feels as a stall. Registered first, so that the first entry
// of the run finds none of the story's pictures painted by another benchmark; the argument is
// the frames spent on the main screen before the tap.
void EnterIntroFromMain(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    Game game;
    game.world.prefs().set(PrefKey::FirstStart, 6);
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.driver.run("load Main");
        game.driver.frames(frames);
        state.ResumeTiming();
        game.world.scenes().load("Intro");
        longest = std::max(longest, game.LongestOf(10));
    }
    state.counters["longest_frame_ms"] = longest;
}
// After five and after ten seconds on the main screen.
BENCHMARK(EnterIntroFromMain)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(300)->Arg(600);

// The shipped normal pictures of 9 x 9 pixels that have a stage, in catalog order.
std::vector<std::string> NineByNineStages() {
    std::vector<std::string> keys;
    const DataBase* db = DataBase::GetInstance();
    for (const auto& [key, map] : db->mapData) {
        if (!map.bigMap && map.width == 9 && db->stageData.find(key) != nullptr) {
            keys.push_back(key);
        }
    }
    return keys;
}

void LoadStage(benchmark::State& state, bool changeCatalog) {
    Game game;
    const std::vector<std::string> keys = NineByNineStages();
    std::size_t next = 0;
    int touch = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh game scene on one stage chosen from its list, then a stage it has not loaded
        // (the next on the same page: the shipped 9 x 9 stages fill their chapter's last page).
        game.EnterStageFromItsList(keys[next % keys.size()]);
        GameManager* gm = GameManager::GetInstance();
        gm->curMapCode = keys[(next + 1) % keys.size()];
        next += 2;
        if (changeCatalog) {
            game.overlay.TouchStageCatalog(++touch);
        }
        state.ResumeTiming();
        gm->LoadStage();
    }
    state.counters["stages"] = static_cast<double>(keys.size());
}

void LoadStageIntoAFreshGameScene(benchmark::State& state) {
    LoadStage(state, false);
}
BENCHMARK(LoadStageIntoAFreshGameScene)->Unit(benchmark::kMicrosecond)->Iterations(30);

void LoadStageAfterTheCatalogChanged(benchmark::State& state) {
    LoadStage(state, true);
}
BENCHMARK(LoadStageAfterTheCatalogChanged)->Unit(benchmark::kMicrosecond)->Iterations(30);

// From the tap that releases the held game scene until the game scene's first frames are done:
// the longest frame is what the player feels as a stall. The first entry of a run is counted;
// the argument is the frames spent on the main screen before each tap.
void EnterGameFromMain(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    Game game;
    // A returning player: a first start leads into the story, and paints its pictures first.
    game.world.prefs().set(PrefKey::FirstStart, 6);
    const std::vector<std::string> keys = NineByNineStages();
    std::size_t next = 0;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.driver.run("load Main");
        // The player brings the stage's planet to the front and looks at its list a while.
        tessera::ChooseStage(keys[next++ % keys.size()], 0, -1);
        game.driver.frames(frames);
        state.ResumeTiming();
        game.world.scenes().load("Game");
        longest = std::max(longest, game.LongestOf(4));
    }
    state.counters["longest_frame_ms"] = longest;
}
// After half a second and after two seconds on the main screen.
BENCHMARK(EnterGameFromMain)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(30)->Arg(120);

// The main screen while it paints the game scene's pictures ahead, from a fresh run: its longest
// frame must stay far under 16 ms.
void MainScreenFramesWhilePainting(benchmark::State& state) {
    const bool firstStart = state.range(0) != 0;
    double longest = 0, firstRun = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(firstStart);
        state.ResumeTiming();
        const double took = game.LongestOf(300);
        longest = std::max(longest, took);
        if (first) {
            firstRun = took;
        }
        first = false;
    }
    state.counters["longest_frame_ms"] = longest;
    // The run's first main screen, when nothing is painted yet.
    state.counters["first_run_longest_frame_ms"] = firstRun;
}
// A returning player's main screen; a first start (loading, then into the story).
BENCHMARK(MainScreenFramesWhilePainting)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Arg(0)
    ->Arg(1);

// The stage with the most cells and blocks among the shipped ones.
std::string LargestStage() {
    const DataBase* db = DataBase::GetInstance();
    std::string best;
    int bestScore = -1;
    for (const auto& [key, stage] : db->stageData) {
        const MapData* map = db->mapData.find(key);
        if (map == nullptr || map->bigMap) {
            continue;
        }
        const int score = map->width * 100 +
                          (stage.BlockDataSet ? static_cast<int>(stage.BlockDataSet->size()) : 0);
        if (score > bestScore) {
            bestScore = score;
            best = key;
        }
    }
    return best;
}

void FramesOnTheLargestBoard(benchmark::State& state, bool dragging) {
    Game game;
    game.EnterStage(LargestStage());
    game.driver.frames(240);  // the blocks have popped in
    BlockTray* tray = BlockTray::GetInstance();
    if (dragging) {
        eng::Object& block = *tray->gameTileSet.front();
        game.world.events().pointer_down(1,
                                         game.world.view().world_to_screen(block.world_position()));
        game.Frame();
    }
    // Settled: the drag has begun and its landing shadow exists.
    for (int i = 0; i < 10; ++i) {
        if (dragging) {
            game.world.events().pointer_move(1, {540.f + i * 6, 700.f + i * 3});
        }
        game.Frame();
    }
    long frames = 0, allocated = 0;
    int step = 0;
    for (auto _ : state) {
        if (dragging) {
            const float dx = static_cast<float>((step++ % 40) - 20) * 6;
            game.world.events().pointer_move(1, {540 + dx, 700 + dx * 0.5f});
        }
        const long before = bench::allocations.load();
        game.Frame();
        allocated += bench::allocations.load() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(frames);
}

void IdleFrameOnTheLargestBoard(benchmark::State& state) {
    FramesOnTheLargestBoard(state, false);
}
BENCHMARK(IdleFrameOnTheLargestBoard)->Unit(benchmark::kMicrosecond);

void DragFrameOnTheLargestBoard(benchmark::State& state) {
    FramesOnTheLargestBoard(state, true);
}
BENCHMARK(DragFrameOnTheLargestBoard)->Unit(benchmark::kMicrosecond);

// A headless start: the game installed, the catalogs read and the main screen's first frame.
void StartUpToTheFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Overlay overlay;
        state.ResumeTiming();
        eng::World world;
        tessera::Setup setup;
        setup.assets = TESSERA_SOURCE_ASSETS;
        setup.save_dir = (overlay.dir / "save").string();
        setup.headless = true;
        setup.lang = "en";
        setup.textureLoader = [](const std::string& f, std::string* e) {
            return eng::sdl::load_texture(f, e);
        };
        std::string error;
        tessera::InstallGame(world, setup, error);
        world.view().screen_width = 1080;
        world.view().screen_height = 1920;
        world.tick(eng::Time::fixed_step);
        world.tick(eng::Time::fixed_step);
        state.PauseTiming();
        tessera::ShutdownGame(world);
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToTheFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
