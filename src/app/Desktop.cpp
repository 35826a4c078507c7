/*
 * Runs the game in a desktop window from opening to exit code. The saved geometry places the
 * window, then the clipboard and file chooser are hooked into the world's platform before the
 * first frame. Frames then come either from real elapsed time or from a driver script, and both
 * ways go through the same paced pass. The geometry is written back after the last frame, while
 * the window still exists.
 */
#include "app/Desktop.h"
#include "app/WindowFrame.h"
#include "app/ZenityChooser.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/WholeFile.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

struct Geometry {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 540, h = 960;
};

// An empty XDG_CONFIG_HOME counts as unset. With HOME missing too, the path is relative to the
// working directory: ./.config/tessera/window.json.
fs::path geometry_file() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".config";
    return base / "tessera" / "window.json";
}

Geometry load_geometry() {
    Geometry g;
    const auto text = eng::read_whole_file(geometry_file());
    if (!text) {
        return g;
    }
    // Exceptions are turned off, so malformed text gives a discarded value, which is not an
    // object, and the defaults stand.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    // A size under 200 either way drops the whole record, position included: 150 by 900 opens as
    // 540 by 960, centred.
    if (j.is_object() && j.value("w", 0) >= 200 && j.value("h", 0) >= 200) {
        g.w = j.value("w", g.w);
        g.h = j.value("h", g.h);
        g.x = j.value("x", g.x);
        g.y = j.value("y", g.y);
    }
    return g;
}

void save_geometry(SDL_Window* window) {
    // A fullscreen or maximized window is not recorded, so the file keeps the last ordinary size
    // and place.
    if ((SDL_GetWindowFlags(window) &
         (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    Geometry g;
    SDL_GetWindowPosition(window, &g.x, &g.y);
    SDL_GetWindowSize(window, &g.w, &g.h);
    std::error_code ec;
    fs::create_directories(geometry_file().parent_path(), ec);
    // Writing beside the old file and renaming over it keeps a half-written file from taking its
    // place.
    const fs::path tmp = geometry_file().string() + ".tmp";
    {
        std::ofstream out(tmp);
        out << nlohmann::json{{"x", g.x}, {"y", g.y}, {"w", g.w}, {"h", g.h}}.dump() << "\n";
    }
    // The stream's scope has ended, so its text is flushed and closed before the rename. A failed
    // rename is ignored.
    fs::rename(tmp, geometry_file(), ec);
}

// One frame of the desktop loop: the window's frame, then a wait for the next one's turn, about
// 60 frames a second without vertical sync. Input ends the wait at once.
bool pass(WindowFrame& window, float dt) {
    const bool going = window.frame(dt);
    const double budget = window.frame_budget();
    const double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - window.frame_start())
            .count();
    if (spent < budget) {
        // With a 16.7 ms budget and 5 ms spent this waits 11 ms, the fraction being cut off. The
        // null pointer leaves the event queued for the next frame to handle.
        SDL_WaitEventTimeout(nullptr, static_cast<int>((budget - spent) * 1000));
    }
    return going;
}

// Plays a driver script in the window: each of the driver's frames is a frame of the window,
// drawn and shown; "mark LABEL" labels the frame log's frames from there on. Answers go to
// standard output as the headless driver's do. False when a command failed.
bool play_script(WindowFrame& window, eng::Driver& driver, FrameLog& log, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "tessera: cannot read the script %s\n", path.c_str());
        return false;
    }
    window.keep_full_rate();
    // The script's own step is passed on instead of measured time. Once the window has stopped
    // running, further frames of a command do nothing.
    driver.frame = [&window](float dt) {
        if (window.running()) {
            pass(window, dt);
        }
    };
    driver.add_command("mark", [&log](const std::vector<std::string>& a, nlohmann::json&) {
        log.mark(a.empty() ? std::string("-") : a[0]);
    });
    bool ok = true;
    std::string line;
    while (window.running() && !driver.quit_requested() && std::getline(in, line)) {
        const auto answer = driver.run(line);
        // One failed command, or an answer without "ok", makes the result false, but the script
        // plays on.
        ok = ok && answer.value("ok", false);
        // Invalid UTF-8 in an answer is replaced, since the default dump would throw.
        std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << std::endl;
    }
    // The callback refers to the window, which is destroyed before the caller's driver, so it must
    // not stay behind.
    driver.frame = nullptr;
    return ok;
}

}  // namespace

int run_desktop(eng::World& world, const Options& options, eng::Driver* driver) {
    FrameLog log(options.frame_log);
    // An unwritable log is reported but does not stop the game.
    if (!log.error().empty()) {
        std::fprintf(stderr, "tessera: %s\n", log.error().c_str());
    }
    const Geometry g = load_geometry();
    std::string error;
    const std::unique_ptr<WindowFrame> window =
        WindowFrame::open(world, g.w, g.h, g.x, g.y, log, error);
    if (!window) {
        std::fprintf(stderr, "tessera: %s\n", error.c_str());
        return 1;
    }
    // The system clipboard and the desktop's file dialog.
    world.platform().clipboard.set_text = [](const std::string& text) {
        SDL_SetClipboardText(text.c_str());
    };
    world.platform().clipboard.get_text = [] {
        char* text = SDL_GetClipboardText();
        // The text is copied before SDL's buffer is freed.
        std::string out = text != nullptr ? text : "";
        SDL_free(text);
        return out;
    };
    world.platform().file_chooser = std::make_shared<ZenityChooser>();
    int code = 0;
    if (driver != nullptr && !options.script.empty()) {
        code = play_script(*window, *driver, log, options.script) ? 0 : 1;
    } else {
        while (pass(*window, window->elapsed())) {
        }
    }
    save_geometry(window->window());
    return code;
}
