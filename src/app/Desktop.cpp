#include "app/Desktop.h"
#include "app/WindowFrame.h"
#include "app/ZenityChooser.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/WholeFile.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

struct Geometry {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 540, h = 960;
};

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
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.value("w", 0) >= 200 && j.value("h", 0) >= 200) {
        g.w = j.value("w", g.w);
        g.h = j.value("h", g.h);
        g.x = j.value("x", g.x);
        g.y = j.value("y", g.y);
    }
    return g;
}

void save_geometry(SDL_Window* window) {
    if ((SDL_GetWindowFlags(window) &
         (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    Geometry g;
    SDL_GetWindowPosition(window, &g.x, &g.y);
    SDL_GetWindowSize(window, &g.w, &g.h);
    std::error_code ec;
    fs::create_directories(geometry_file().parent_path(), ec);
    const fs::path tmp = geometry_file().string() + ".tmp";
    {
        std::ofstream out(tmp);
        out << nlohmann::json{{"x", g.x}, {"y", g.y}, {"w", g.w}, {"h", g.h}}.dump() << "\n";
    }
    fs::rename(tmp, geometry_file(), ec);
}

}  // namespace

int run_desktop(eng::World& world, const Options&) {
    const Geometry g = load_geometry();
    std::string error;
    const std::unique_ptr<WindowFrame> window = WindowFrame::open(world, g.w, g.h, g.x, g.y, error);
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
        std::string out = text != nullptr ? text : "";
        SDL_free(text);
        return out;
    };
    world.platform().file_chooser = std::make_shared<ZenityChooser>();
    // About 60 frames a second without vertical sync; a window that has looked the same for a
    // second ticks ten times a second until something moves. Input ends the wait at once.
    while (window->frame()) {
        const double budget = window->frame_budget();
        const double spent = (SDL_GetPerformanceCounter() - window->frame_start()) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < budget) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>((budget - spent) * 1000));
        }
    }
    save_geometry(window->window());
    return 0;
}
