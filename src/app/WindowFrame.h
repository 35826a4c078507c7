// The game in a window, one frame at a time: the desktop loop and the browser's frame callback
// both call `frame`, so that both run the same events, tick and drawing.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/FrameLog.h"
#include "app/WindowHooks.h"
#include "engine/sdl/Input.h"
#include "engine/sdl/Renderer.h"

namespace eng {
class World;
}

class WindowFrame {
  public:
    // The window of `world`, with its renderer and sound; null with `error` set when there is
    // none. The world's first scene comes up on the way, before the renderer is made. `log`
    // (it outlives the frame) gets a line per frame when it is on.
    static std::unique_ptr<WindowFrame> open(eng::World& world, int w, int h, int x, int y,
                                             FrameLog& log, std::string& error);
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Handles the waiting events, ticks the world by dt seconds and draws it unless it looks as
    // shown; false once the game has ended.
    bool frame(float dt);
    // The real clock's time since the last call, at most 0.1 s (a resting window's frame).
    float elapsed();
    bool running() const { return running_; }
    // A script's frames all come at 60 a second, still or not: its waits count frames.
    void keep_full_rate() { full_rate_ = true; }
    // How long the frame just run may last in all, in seconds: a window that has looked the
    // same for a second needs ten frames a second, not sixty, and a resting one one a second.
    double frame_budget() const;
    // When the frame just run started.
    std::chrono::steady_clock::time_point frame_start() const { return begin_; }
    SDL_Window* window() const { return window_; }

  private:
    WindowFrame(eng::World& world, SDL_Window* window, FrameLog& log);
    bool resting() const;
    void take_events();
    void take(const SDL_Event& e);
    bool draw(float dt);
    eng::Vec2 to_pixels(float x, float y) const;

    eng::World& world_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<eng::sdl::Renderer> renderer_;
    FrameLog& log_;
    WindowHooks hooks_;
    StartTimes times_;
    eng::sdl::Controllers controllers_;
    std::uint64_t last_ = 0;
    double freq_ = 1;
    std::chrono::steady_clock::time_point begin_;
    std::chrono::steady_clock::time_point presenting_;
    bool running_ = true;
    bool full_rate_ = false;
    std::uint64_t shown_ = 0;
    int shown_w_ = 0, shown_h_ = 0;
    long presented_ = 0;
    bool exposed_ = true;     // the window's contents were lost (shown, resized, uncovered)
    long still_frames_ = 0;   // frames in a row that looked like the one shown
    long held_ = 0;           // frames in a row that waited for texts or pictures
    double since_input_ = 0;  // seconds without the player's input
};
