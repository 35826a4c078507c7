// Tessera's program: the desktop game, or the headless driver with --headless.
#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Desktop.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "engine/Driver.h"
#include "engine/World.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/ImageFiles.h"
#include "scenes/Game.h"

namespace {

bool has_assets(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir + "/Resources/Xml", ec);
}

// An installed program finds its assets beside it (PREFIX/bin -> PREFIX/share/tessera), even
// when installed with another prefix and run from elsewhere; a build uses the source checkout.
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
    return TESSERA_SOURCE_ASSETS;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tessera: %s\n%s", error.c_str(), usage_text());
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

    eng::World world;
    if (options->headless) {
        world.platform().dpi = options->dpi;  // the density of the pretended screen
    }
    tessera::Setup setup;
    setup.assets = asset_dir();
    setup.overlay = options->assets;
    setup.save_dir = options->save_dir;
    setup.lang = options->lang;
    setup.seed = options->seed;
    setup.headless = options->headless;
    setup.stage = options->stage;
    setup.stage_zone = options->stage_zone;
    setup.stage_chapter = options->stage_chapter;
    setup.scene = options->scene;
    setup.textureLoader = [](const std::string& file, std::string* err) {
        return eng::sdl::load_texture(file, err);
    };
    setup.textMeasure = eng::sdl::font_text_measure();
    if (!tessera::InstallGame(world, setup, error)) {
        std::fprintf(stderr, "tessera: %s\n", error.c_str());
        return 1;
    }
    int code = 0;
    if (options->headless) {
        eng::Driver driver(world);
        tessera::InstallDriver(driver, world);
        world.tick(eng::Time::fixed_step);  // the first scene comes up
        code = run_headless(world, driver, *options);
    } else {
        code = run_desktop(world, *options);
    }
    tessera::ShutdownGame(world);
    return code;
}
