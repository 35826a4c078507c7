#include "app/Desktop.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Renderer.h"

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
    std::ifstream in(geometry_file());
    if (!in) {
        return g;
    }
    const auto j = nlohmann::json::parse(in, nullptr, false);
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

// Window points to drawable pixels (they differ on HiDPI screens).
eng::Vec2 to_pixels(SDL_Window* window, SDL_Renderer* renderer, float x, float y) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return {x * pw / ww, y * ph / wh};
}

}  // namespace

int run_desktop(eng::World& world, const Options&) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tessera: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    const Geometry g = load_geometry();
    SDL_Window* window =
        SDL_CreateWindow("Tessera", g.x, g.y, g.w, g.h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        std::fprintf(stderr, "tessera: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (sdl == nullptr) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl == nullptr) {
        std::fprintf(stderr, "tessera: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    std::string audio_error;
    if (auto audio = eng::sdl::MixerAudio::open(&audio_error)) {
        world.set_audio(std::move(audio));
    } else {
        std::fprintf(stderr, "tessera: playing without sound (%s)\n", audio_error.c_str());
    }
    {
        eng::sdl::Renderer renderer(sdl);
        if (!renderer.fonts().available()) {
            std::fprintf(stderr, "tessera: %s\n", renderer.fonts().error().c_str());
        }
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        bool running = true;
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                auto& ev = world.events();
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT &&
                            e.button.which != SDL_TOUCH_MOUSEID) {
                            ev.pointer_down(0, to_pixels(window, sdl, e.button.x, e.button.y));
                        }
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT &&
                            e.button.which != SDL_TOUCH_MOUSEID) {
                            ev.pointer_up(0, to_pixels(window, sdl, e.button.x, e.button.y));
                        }
                        break;
                    case SDL_MOUSEMOTION:
                        if (e.motion.which != SDL_TOUCH_MOUSEID) {
                            ev.pointer_move(0, to_pixels(window, sdl, e.motion.x, e.motion.y));
                        }
                        break;
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION:
                    case SDL_FINGERUP: {
                        int pw = 1, ph = 1;
                        SDL_GetRendererOutputSize(sdl, &pw, &ph);
                        const eng::Vec2 p{e.tfinger.x * pw, e.tfinger.y * ph};
                        const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                        if (e.type == SDL_FINGERDOWN)
                            ev.pointer_down(id, p);
                        if (e.type == SDL_FINGERMOTION)
                            ev.pointer_move(id, p);
                        if (e.type == SDL_FINGERUP)
                            ev.pointer_up(id, p);
                        break;
                    }
                    case SDL_KEYDOWN:
                        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                            ev.key_down(eng::Key::Back);
                        } else if (e.key.keysym.sym == SDLK_F11) {
                            const bool full =
                                (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                            SDL_SetWindowFullscreen(window,
                                                    full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        } else if (e.key.keysym.sym == SDLK_RETURN) {
                            ev.key_down(eng::Key::Enter);
                        } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                            ev.key_down(eng::Key::Backspace);
                        }
                        break;
                    case SDL_TEXTINPUT:
                        ev.text_input(e.text.text);
                        break;
                    default:
                        break;
                }
            }
            if (world.events().focus && !SDL_IsTextInputActive()) {
                SDL_StartTextInput();
            } else if (!world.events().focus && SDL_IsTextInputActive()) {
                SDL_StopTextInput();
            }
            int pw = 1, ph = 1;
            SDL_GetRendererOutputSize(sdl, &pw, &ph);
            world.view().screen_width = pw;
            world.view().screen_height = ph;

            const Uint64 now = SDL_GetPerformanceCounter();
            const float dt = static_cast<float>(std::min((now - last) / freq, 0.1));
            last = now;
            world.tick(dt);
            if (world.quit_requested()) {
                running = false;
            }
            renderer.draw(world);
            SDL_RenderPresent(sdl);
            // About 60 frames a second without vertical sync.
            const double spent = (SDL_GetPerformanceCounter() - now) / freq;
            if (spent < 1.0 / 60) {
                SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
            }
        }
        save_geometry(window);
    }
    world.set_audio(nullptr);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
