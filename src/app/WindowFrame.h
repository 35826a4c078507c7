// The game in a window, one frame at a time: the desktop loop and the browser's frame callback
// both call `frame`, so that both run the same events, tick and drawing.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/WindowHooks.h"
#include "engine/sdl/Renderer.h"

namespace eng {
class World;
}

class WindowFrame {
  public:
    // The window of `world`, with its renderer and sound; null with `error` set when there is
    // none. The world's first scene comes up on the way, before the renderer is made.
    static std::unique_ptr<WindowFrame> open(eng::World& world, int w, int h, int x, int y,
                                             std::string& error);
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Handles the waiting events, ticks the world and draws it unless it looks as shown; false
    // once the game has ended.
    bool frame();
    // How long the frame just run may last in all, in seconds: a window that has looked the
    // same for a second needs ten frames a second, not sixty.
    double frame_budget() const { return still_frames_ > 60 ? 1.0 / 10 : 1.0 / 60; }
    // When the frame just run started, in SDL's performance counter.
    std::uint64_t frame_start() const { return last_; }
    SDL_Window* window() const { return window_; }

  private:
    WindowFrame(eng::World& world, SDL_Window* window);
    void handle(const SDL_Event& e);
    eng::Vec2 to_pixels(float x, float y) const;

    eng::World& world_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<eng::sdl::Renderer> renderer_;
    WindowHooks hooks_;
    StartTimes times_;
    std::uint64_t last_ = 0;
    double freq_ = 1;
    bool running_ = true;
    std::uint64_t shown_ = 0;
    int shown_w_ = 0, shown_h_ = 0;
    long presented_ = 0;
    bool exposed_ = true;    // the window's contents were lost (shown, resized, uncovered)
    long still_frames_ = 0;  // frames in a row that looked like the one shown
};
