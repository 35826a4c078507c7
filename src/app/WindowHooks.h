// Hooks of the windowed game for window tests, benchmarks and bug reports, set from the
// environment: a screenshot after some frames, an end after some seconds, start-up timings.
#pragma once

#include <SDL2/SDL.h>

#include <string>

// TESSERA_WINDOW_SHOT=PATH saves the window's drawing as a PNG after TESSERA_SHOT_FRAMES frames
// (default 30); TESSERA_QUIT_AFTER=SECONDS ends the program after that much running time.
struct WindowHooks {
    std::string shot_path;
    long shot_frame = 30;
    bool shot_taken = false;
    double quit_after = -1;
    long frame = 0;
    double elapsed = 0;

    static WindowHooks from_env();
    // Counts a frame, drawn or not, for the frame and time limits.
    void count_frame(float dt, bool& running);
    // Whether the next frame drawn is the one to save (the shot is of the first frame drawn from
    // TESSERA_SHOT_FRAMES on), so that it is drawn.
    bool shot_due() const { return !shot_path.empty() && !shot_taken && frame + 1 >= shot_frame; }
    // Runs after a frame is drawn and before it is shown, while the back buffer holds it.
    void after_draw(SDL_Renderer* sdl, float dt, bool& running);
};

// The moments of a start, in ms from the program's start.
struct StartTimes {
    double window = 0, scene = 0, renderer = 0, drawn = 0;
};

// Milliseconds since the program started.
double since_start();

// TESSERA_TIMING=1 reports on standard error when the first frame reached the screen, counted
// from the program's start, and when the steps before it ended; the start-up benchmark script
// reads it.
void report_first_frame(long presented, const StartTimes& t);
