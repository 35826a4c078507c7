// Tessera's program: the desktop game, or the headless driver with --headless. The web build's
// program is app/Web.cpp.
#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Desktop.h"
#include "app/GameSetup.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "app/StageCheck.h"
#include "app/StartClock.h"
#include "app/WindowHooks.h"
#include "engine/Driver.h"
#include "engine/PaintThreads.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveLock.h"
#include "engine/World.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/ImageFiles.h"
#include "game/Game.h"
#include "game/editor/EditorFolder.h"
#include "logic/TextTable.h"

namespace {

bool has_assets(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir + "/Resources/Xml", ec);
}

// An installed program finds its assets beside it (PREFIX/bin or PREFIX/games ->
// PREFIX/share/tessera), even when installed with another prefix and run from elsewhere; a build
// uses the source checkout, which a package's program does not know (TESSERA_SOURCE_ASSETS "").
std::string asset_dir() {
    std::string beside;
    if (char* base = SDL_GetBasePath()) {
        beside = std::string(base) + "../share/tessera";
        SDL_free(base);
    }
    for (const std::string& dir :
         {beside, std::string(TESSERA_SOURCE_ASSETS), std::string(TESSERA_INSTALLED_ASSETS)}) {
        if (has_assets(dir)) {
            return dir;
        }
    }
    const std::string source = TESSERA_SOURCE_ASSETS;
    return source.empty() ? TESSERA_INSTALLED_ASSETS : source;
}

// The windowed game also says it in a message box, when there is a display to show one on.
void tell_player(const std::string& text) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0')) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Tessera", text.c_str(), nullptr);
    }
}

// Holds the editor's catalog folder as the save folder is held: two writers of one catalog
// would each save over the other's stages. False when another program edits it.
bool lock_edit_folder(const std::filesystem::path& folder, std::optional<eng::SaveLock>& lock) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // the editor makes its folder
    lock.emplace(folder, eng::SaveLock::Target::Folder);
    if (lock->state() == eng::SaveLock::State::Taken) {
        std::fprintf(stderr,
                     "tessera: the catalog folder %s is already being edited (by another "
                     "tessera --edit or tessera-stagegen)\n",
                     folder.c_str());
        return false;
    }
    if (lock->state() == eng::SaveLock::State::Unlocked) {
        std::fprintf(stderr, "tessera: editing without a lock on the catalog folder (%s)\n",
                     lock->reason().c_str());
    }
    return true;
}

// TESSERA_TIMING=1: when the headless driver's first frame was done, counted from main().
void report_headless_start(double installed) {
    if (const char* v = std::getenv("TESSERA_TIMING"); v != nullptr && std::string(v) == "1") {
        std::fprintf(stderr, "tessera: first frame after %.1f ms (game installed %.1f)\n",
                     since_start(), installed);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ProgramStart();
    std::string error;
    const auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tessera: %s (tessera --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("Tessera %s: cover the picture with blocks.\n%s", TESSERA_VERSION,
                    usage_text());
        return 0;
    }
    if (options->version) {
        std::printf("tessera %s\n", TESSERA_VERSION);
        return 0;
    }

    const std::string assets = asset_dir();
    if (!options->stage.empty()) {
        const eng::Resources resources(assets, options->assets);
        if (const std::string bad = check_stage(resources, options->stage, options->stage_zone);
            !bad.empty()) {
            std::fprintf(stderr, "tessera: %s\n", bad.c_str());
            return 2;
        }
    }
    // Held until the process ends, however it ends: a second copy on this folder stops here.
    const std::filesystem::path save_dir = options->save_dir.empty()
                                               ? eng::Prefs::default_dir()
                                               : std::filesystem::path(options->save_dir);
    const eng::SaveLock lock(save_dir);
    if (lock.state() == eng::SaveLock::State::Taken) {
        std::fprintf(stderr, "tessera: the game is already running with the save folder %s\n",
                     save_dir.c_str());
        if (!options->headless) {
            const eng::Resources resources(assets, options->assets);
            tell_player(startup_text(resources, options->lang, "saving.already_running",
                                     {save_dir.string()}));
        }
        return 2;
    }
    if (lock.state() == eng::SaveLock::State::Unlocked) {
        std::fprintf(stderr, "tessera: playing without a lock on the save folder (%s)\n",
                     lock.reason().c_str());
    }
    std::optional<eng::SaveLock> edit_lock;
    if (options->edit &&
        !lock_edit_folder(tessera::EditFolderPath(options->assets, save_dir), edit_lock)) {
        return 2;
    }

    eng::World world;
    if (options->headless) {
        world.platform().dpi = options->dpi;  // the density of the pretended screen
        // Nothing uploads the pictures: each is painted when a hit test or a screenshot reads it.
        eng::set_painting_ahead(false);
    }
    const tessera::Setup setup = game_setup(*options, assets);
    if (!tessera::InstallGame(world, setup, error)) {
        std::fprintf(stderr, "tessera: %s\n", error.c_str());
        return 1;
    }
    const double installed = since_start();
    int code = 0;
    if (options->headless) {
        eng::Driver driver(world);
        tessera::InstallDriver(driver, world);
        world.tick(eng::Time::fixed_step);  // the first scene comes up
        report_headless_start(installed);
        code = run_headless(world, driver, *options);
    } else if (!options->script.empty()) {
        eng::Driver driver(world);
        tessera::InstallDriver(driver, world);
        code = run_desktop(world, *options, &driver);
    } else {
        code = run_desktop(world, *options, nullptr);
    }
    tessera::ShutdownGame(world);
    return code;
}

#endif
