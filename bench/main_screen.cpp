// The main screen with the shipped content: entering "Main" from the game scene until its
// first frame is drawn (in software, as headless screenshots are), and one frame of the main
// screen with every planet, ornament and falling particle running.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

#include "engine/Driver.h"
#include "engine/World.h"
#include "engine/sdl/ImageFiles.h"
#include "engine/sdl/Offscreen.h"
#include "game/Game.h"
#include "logic/PrefKeys.h"

namespace {

namespace fs = std::filesystem;

struct Headless {
    eng::World world;
    eng::Driver driver{world};
    fs::path save =
        fs::temp_directory_path() / ("tessera-bench-main-" + std::to_string(::getpid()));

    Headless() {
        fs::remove_all(save);
        tessera::Setup setup;
        setup.assets = TESSERA_SOURCE_ASSETS;
        setup.save_dir = save.string();
        setup.headless = true;
        setup.lang = "en";
        setup.textureLoader = [](const std::string& f, std::string* e) {
            return eng::sdl::load_texture(f, e);
        };
        std::string error;
        tessera::InstallGame(world, setup, error);
        tessera::InstallDriver(driver, world);
        world.view().screen_width = 1080;
        world.view().screen_height = 1920;
        world.tick(eng::Time::fixed_step);
        // Some progress, so that planets carry object groups and the list has pictures.
        for (int k = 1001; k <= 1024; ++k) {
            world.prefs().set(std::to_string(k), 1);
        }
        world.prefs().set(PrefKey::FirstStart, 6);
        driver.run("frames 2");
    }
    ~Headless() { fs::remove_all(save); }
};

void EnterMainFromTheGameScene(benchmark::State& state) {
    Headless h;
    eng::sdl::Offscreen screen(1080, 1920);
    double building = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.driver.run("stage 1005");
        h.driver.run("frames 2");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // The game scene's held load of "Main", released as the home button does.
        h.world.scenes().load("Main");
        while (h.world.scenes().current() != "Main") {
            h.world.tick(eng::Time::fixed_step);
        }
        h.world.tick(eng::Time::fixed_step);  // the main screen's first frame
        building +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (screen.ok()) {
            screen.renderer().draw(h.world);
        }
    }
    state.counters["drawn"] = screen.ok() ? 1 : 0;
    // Milliseconds of each entry spent building and running the scene, before drawing.
    state.counters["build_ms"] = building / static_cast<double>(state.iterations());
}
BENCHMARK(EnterMainFromTheGameScene)->Unit(benchmark::kMillisecond);

void MainScreenFrame(benchmark::State& state) {
    Headless h;
    h.driver.run("load Main");
    h.driver.run("wait 3");
    for (auto _ : state) {
        h.world.tick(eng::Time::fixed_step);
    }
}
BENCHMARK(MainScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The software drawing of one main-screen frame alone, the larger part of entering it.
void DrawMainScreenInSoftware(benchmark::State& state) {
    Headless h;
    h.driver.run("load Main");
    h.driver.run("wait 3");
    eng::sdl::Offscreen screen(1080, 1920);
    for (auto _ : state) {
        screen.renderer().draw(h.world);
    }
}
BENCHMARK(DrawMainScreenInSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
