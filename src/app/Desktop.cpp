#include "app/Desktop.h"
#include "app/StartClock.h"
#include "app/ZenityChooser.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Time.h"
#include "engine/WholeFile.h"
#include "engine/World.h"
#include "engine/sdl/ImageFiles.h"
#include "engine/sdl/Input.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Offscreen.h"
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

// Window points to drawable pixels (they differ on HiDPI screens).
eng::Vec2 to_pixels(SDL_Window* window, SDL_Renderer* renderer, float x, float y) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return {x * pw / ww, y * ph / wh};
}

// Hooks for window tests and bug reports, set from the environment:
// TESSERA_WINDOW_SHOT=PATH saves the window's drawing as a PNG after TESSERA_SHOT_FRAMES frames
// (default 30); TESSERA_QUIT_AFTER=SECONDS ends the program after that much running time.
struct Automation {
    std::string shot_path;
    long shot_frame = 30;
    double quit_after = -1;
    long frame = 0;
    double elapsed = 0;
};

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (*end != '\0' || n < 0) {
        std::fprintf(stderr, "tessera: ignoring %s=%s (not a whole number)\n", name, v);
        return fallback;
    }
    return n;
}

Automation automation_from_env() {
    Automation a;
    if (const char* shot = std::getenv("TESSERA_WINDOW_SHOT")) {
        a.shot_path = shot;
    }
    a.shot_frame = std::max(1L, env_number("TESSERA_SHOT_FRAMES", a.shot_frame));
    a.quit_after = static_cast<double>(env_number("TESSERA_QUIT_AFTER", -1));
    return a;
}

// Counts a frame, drawn or not, for the hooks' frame and time limits.
void count_frame(Automation& a, float dt, bool& running) {
    ++a.frame;
    a.elapsed += dt;
    if (a.quit_after >= 0 && a.elapsed >= a.quit_after) {
        running = false;
    }
}

// Milliseconds since the program started.
double since_start() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     ProgramStart())
        .count();
}

// The moments of a start, in ms from the program's start.
struct StartTimes {
    double window = 0, scene = 0, renderer = 0, drawn = 0;
};

// TESSERA_TIMING=1 reports on standard error when the first frame reached the screen, counted
// from the program's start, and when the steps before it ended; the start-up benchmark script
// reads it.
void report_first_frame(long presented, const StartTimes& t) {
    if (presented != 1) {
        return;
    }
    if (const char* v = std::getenv("TESSERA_TIMING"); v == nullptr || std::string(v) != "1") {
        return;
    }
    std::fprintf(stderr,
                 "tessera: first frame shown after %.1f ms (window %.1f, first scene %.1f, "
                 "renderer %.1f, drawn %.1f)\n",
                 since_start(), t.window, t.scene, t.renderer, t.drawn);
}

// Runs after a frame is drawn and before it is shown, while the back buffer holds it.
void after_draw(Automation& a, SDL_Renderer* sdl, float dt, bool& running) {
    count_frame(a, dt, running);
    if (!a.shot_path.empty() && a.frame == a.shot_frame) {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        std::string error;
        if (const auto picture = eng::sdl::read_pixels(sdl, pw, ph); !picture) {
            error = std::string("cannot read the window: ") + SDL_GetError();
        } else {
            // Whoever waits for the file never sees half of it: it is renamed into place whole.
            eng::sdl::save_png(*picture, a.shot_path, &error);
        }
        if (!error.empty()) {
            std::fprintf(stderr, "tessera: %s\n", error.c_str());
        }
    }
}

}  // namespace

int run_desktop(eng::World& world, const Options&) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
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
    StartTimes times;
    times.window = since_start();
    std::string audio_error;
    if (auto audio = eng::sdl::MixerAudio::open(&audio_error)) {
        world.set_audio(std::move(audio));
    } else {
        std::fprintf(stderr, "tessera: playing without sound (%s)\n", audio_error.c_str());
    }
    // The first scene is built before the renderer is made: making it takes a while (a graphics
    // driver to load), and meanwhile the painting threads paint and decode the scene's pictures.
    SDL_GetWindowSizeInPixels(window, &world.view().screen_width, &world.view().screen_height);
    world.tick(eng::Time::fixed_step);
    times.scene = since_start();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (sdl == nullptr) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl == nullptr) {
        std::fprintf(stderr, "tessera: cannot draw into the window: %s\n", SDL_GetError());
        world.set_audio(nullptr);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    times.renderer = since_start();
    {
        eng::sdl::Renderer renderer(sdl);
        if (!renderer.fonts().available()) {
            std::fprintf(stderr, "tessera: %s\n", renderer.fonts().error().c_str());
        }
        Automation automation = automation_from_env();
        eng::sdl::Controllers controllers;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        bool running = true;
        std::uint64_t shown = 0;
        int shown_w = 0, shown_h = 0;
        long presented = 0;
        bool exposed = true;    // the window's contents were lost (shown, resized, uncovered)
        long still_frames = 0;  // frames in a row that looked like the one shown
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
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                still_frames = 0;
                auto& ev = world.events();
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        exposed = true;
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
                        if (e.button.button == SDL_BUTTON_RIGHT &&
                            e.button.which != SDL_TOUCH_MOUSEID) {
                            ev.secondary_click(to_pixels(window, sdl, e.button.x, e.button.y));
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
                        if (e.key.keysym.sym == SDLK_F11) {
                            const bool full =
                                (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                            SDL_SetWindowFullscreen(window,
                                                    full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        } else {
                            eng::sdl::send_input(ev, controllers, e);
                        }
                        break;
                    case SDL_CONTROLLERDEVICEADDED:
                    case SDL_CONTROLLERDEVICEREMOVED:
                    case SDL_CONTROLLERBUTTONDOWN:
                        eng::sdl::send_input(ev, controllers, e);
                        break;
                    case SDL_DROPFILE:
                        if (e.drop.file != nullptr) {
                            world.platform().dropped_files.push_back(e.drop.file);
                            SDL_free(e.drop.file);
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
            // A frame that would look like the one on the screen is not drawn again: an idle
            // window costs the game's own frame, not the drawing. A shot still gets its frame.
            const std::uint64_t look = renderer.fingerprint(world);
            const bool shot_due =
                !automation.shot_path.empty() && automation.frame + 1 == automation.shot_frame;
            if (look != shown || pw != shown_w || ph != shown_h || shot_due || exposed) {
                renderer.draw(world);
                times.drawn = presented == 0 ? since_start() : times.drawn;
                after_draw(automation, sdl, dt, running);
                SDL_RenderPresent(sdl);
                shown = look, shown_w = pw, shown_h = ph, exposed = false;
                still_frames = 0;
                ++presented;
                report_first_frame(presented, times);
            } else {
                count_frame(automation, dt, running);
                ++still_frames;
            }
            // About 60 frames a second without vertical sync; a window that has looked the same
            // for a second ticks ten times a second until something moves. Input ends the wait
            // at once.
            const double budget = still_frames > 60 ? 1.0 / 10 : 1.0 / 60;
            const double spent = (SDL_GetPerformanceCounter() - now) / freq;
            if (spent < budget) {
                SDL_WaitEventTimeout(nullptr, static_cast<int>((budget - spent) * 1000));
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
