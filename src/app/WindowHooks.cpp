/*
 * Steers a windowed run from environment settings: it can save one drawn frame as a picture, stop
 * the run after a time and print start-up timings. from_env fills the hooks, and their counters
 * then advance through after_draw or count_frame. after_draw calls count_frame itself, so a frame
 * passed to both would count twice.
 */
#include "app/WindowHooks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/StartClock.h"
#include "engine/sdl/ImageFiles.h"
#include "engine/sdl/Offscreen.h"

namespace {

// The whole text must be a number of zero or more: "30" gives 30, while "30s" and "-5" are
// reported and give the fallback. Unset or empty falls back silently.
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

}  // namespace

WindowHooks WindowHooks::from_env() {
    WindowHooks a;
    if (const char* shot = std::getenv("TESSERA_WINDOW_SHOT")) {
        a.shot_path = shot;
    }
    a.shot_frame = std::max(1L, env_number("TESSERA_SHOT_FRAMES", a.shot_frame));
    // The fallback -1 leaves the limit off, since count_frame acts only from 0 up.
    a.quit_after = static_cast<double>(env_number("TESSERA_QUIT_AFTER", -1));
    return a;
}

void WindowHooks::count_frame(float dt, bool& running) {
    ++frame;
    elapsed += dt;
    if (quit_after >= 0 && elapsed >= quit_after) {
        running = false;
    }
}

void WindowHooks::after_draw(SDL_Renderer* sdl, float dt, bool& running) {
    count_frame(dt, running);
    // Undrawn frames count too, so the exact number may pass without a drawing: with shot_frame 30
    // and frame 30 undrawn, a drawn frame 31 is saved.
    if (!shot_path.empty() && !shot_taken && frame >= shot_frame) {
        // Set before the attempt, so a failure is reported once and not on later frames.
        shot_taken = true;
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        std::string error;
        if (const auto picture = eng::sdl::read_pixels(sdl, pw, ph); !picture) {
            error = std::string("cannot read the window: ") + SDL_GetError();
        } else {
            // Whoever waits for the file never sees half of it: it is renamed into place whole.
            eng::sdl::save_png(*picture, shot_path, &error);
        }
        if (!error.empty()) {
            std::fprintf(stderr, "tessera: %s\n", error.c_str());
        }
    }
}

double since_start() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     ProgramStart())
        .count();
}

// Acts on a count of exactly 1; the total is taken at this call.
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
