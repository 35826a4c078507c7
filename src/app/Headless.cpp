/*
 * Feeds command lines from a script or standard input to the driver and prints one answer for
 * each, until the input ends or a quit is requested. Screenshots go through a callback set before
 * the first command, which draws the same world offscreen. Failed answers are counted for the exit
 * code.
 */
#include "app/Headless.h"

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/Driver.h"
#include "engine/World.h"
#include "engine/sdl/ImageFiles.h"
#include "engine/sdl/Offscreen.h"

namespace {

// "$SHOTS/x.png" in a script names a file in the --shots folder.
std::string expand_shots(std::string line, const std::string& shots) {
    // "$SHOTS/x.png" becomes "out/x.png" for the folder "out", and "./x.png" when no folder was
    // given.
    const std::string var = "$SHOTS";
    for (auto at = line.find(var); at != std::string::npos; at = line.find(var)) {
        line.replace(at, var.size(), shots.empty() ? "." : shots);
    }
    return line;
}

}  // namespace

int run_headless(eng::World& world, eng::Driver& driver, const Options& options) {
    world.view().screen_width = options.screen_w;
    world.view().screen_height = options.screen_h;
    std::unique_ptr<eng::sdl::Offscreen> offscreen;
    driver.screenshot = [&](const std::string& path, std::string& error) {
        if (!offscreen) {
            // Made at the first screenshot, so a run without any sets up no drawing, and reused by
            // later ones.
            offscreen = std::make_unique<eng::sdl::Offscreen>(world.view().screen_width,
                                                              world.view().screen_height);
            if (offscreen->ok() && !offscreen->renderer().fonts().available()) {
                std::fprintf(stderr, "tessera: %s\n",
                             offscreen->renderer().fonts().error().c_str());
            }
        }
        if (!offscreen->ok()) {
            error = std::string("cannot draw offscreen: ") + SDL_GetError();
            return false;
        }
        const auto picture = offscreen->capture(world);
        if (!picture) {
            error = std::string("cannot read the drawing: ") + SDL_GetError();
            return false;
        }
        return eng::sdl::save_png(*picture, path, &error);
    };

    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "tessera: cannot read the script %s\n", options.script.c_str());
            return 1;
        }
    }
    std::istream& in = options.script.empty() ? std::cin : file;
    std::string line;
    int failures = 0;
    // The quit requests are tested before reading, so no line is taken after the command that
    // quit.
    while (!driver.quit_requested() && !world.quit_requested() && std::getline(in, line)) {
        const auto answer = driver.run(expand_shots(line, options.shots));
        if (!answer.value("ok", false)) {
            ++failures;
        }
        // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. The
        // flush shows a waiting reader each answer at once.
        std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << std::endl;
    }
    offscreen.reset();
    // Failed commands from standard input leave the exit code at 0; one in a script makes it 1.
    return options.script.empty() || failures == 0 ? 0 : 1;
}
