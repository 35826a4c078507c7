// Runs the whole game headless on the fixed clock for tests, driven like the headless driver:
// h.run("stage 1001"), h.run("drag 120 765 216 329 10"), h.dump("game").
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/ImageFiles.h"
#include "game/Game.h"
#include "logic/PrefKeys.h"

namespace tessera::testing {

class GameHarness {
  public:
    // Lets a test change the set-up (or fill the save folder) before the game comes up.
    using Prepare = std::function<void(Setup&, const std::filesystem::path& saveDir)>;
    // A returning player is past the first start and its tutorials ("FirstStart" 6), so the
    // main screen stays; a fresh install starts with an empty store and plays its first start.
    enum class Install { Returning, Fresh };

    // Content from `assets` (default: the test catalog); a fresh save folder per harness, or
    // `keptSaveDir`, which outlives the harness (a restart of the game on the same progress).
    explicit GameHarness(const std::string& assets = TESSERA_TEST_DATA "/catalog", int width = 540,
                         int height = 960, const std::string& lang = "en",
                         const std::filesystem::path& keptSaveDir = {}, const Prepare& prepare = {},
                         Install install = Install::Returning)
        : driver(world), assets(assets), keep_save_dir(!keptSaveDir.empty()) {
        save_dir = keep_save_dir ? keptSaveDir
                                 : std::filesystem::temp_directory_path() /
                                       ("tessera-game-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter()++));
        if (!keep_save_dir) {
            std::filesystem::remove_all(save_dir);
        }
        Setup setup;
        setup.assets = TESSERA_SOURCE_ASSETS;
        setup.overlay = assets;
        setup.save_dir = save_dir.string();
        // Never the player's own cloud folder.
        setup.cloud_dir = (save_dir / "cloud").string();
        setup.lang = lang;
        setup.headless = true;
        setup.textureLoader = [](const std::string& f, std::string* e) {
            return eng::sdl::load_texture(f, e);
        };
        setup.textMeasure = eng::sdl::font_text_measure();
        if (prepare) {
            std::filesystem::create_directories(save_dir);
            prepare(setup, save_dir);
        }
        std::string error;
        EXPECT_TRUE(InstallGame(world, setup, error)) << error;
        if (!keep_save_dir) {
            // A player who has met the new-player guidance; the tests of the guidance forget it.
            for (const char* key : kGuidanceKeys) {
                world.prefs().set(key, 1);
            }
        }
        if (install == Install::Returning && !world.prefs().has(PrefKey::FirstStart)) {
            world.prefs().set(PrefKey::FirstStart, 6);  // before the first scene is built
        }
        InstallDriver(driver, world);
        world.view().screen_width = width;
        world.view().screen_height = height;
        world.tick(eng::Time::fixed_step);
        driver.frames(2);
    }
    ~GameHarness() {
        if (keep_save_dir) {
            world.prefs().save();
        } else {
            std::filesystem::remove_all(save_dir);
        }
    }

    // A fresh install on the test catalog.
    static GameHarness FreshInstall(const Prepare& prepare = {}, const std::string& lang = "en") {
        return GameHarness(TESSERA_TEST_DATA "/catalog", 540, 960, lang, {}, prepare,
                           Install::Fresh);
    }

    // Runs a command; a failed command fails the test.
    eng::Driver::Json run(const std::string& line) {
        auto answer = driver.run(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    eng::Driver::Json dump(const std::string& topic) { return run("dump " + topic); }

    // What the new-player guidance stores once it has shown: the easy-mode introduction, the
    // first-drag hand and the two tips.
    static constexpr const char* kGuidanceKeys[] = {PrefKey::EasyModeTuto, PrefKey::FirstDragHint,
                                                    PrefKey::TurnTipShown,
                                                    PrefKey::EmptyCellTipShown};
    void ForgetGuidance() {
        for (const char* key : kGuidanceKeys) {
            world.prefs().remove(key);
        }
    }

    eng::World world;
    eng::Driver driver;
    std::filesystem::path assets;  // the content over the shipped assets
    std::filesystem::path save_dir;
    bool keep_save_dir = false;

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace tessera::testing
