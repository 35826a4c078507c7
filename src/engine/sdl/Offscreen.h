// Draws the world without any window into a software surface, for screenshots and tests.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/Texture.h"
#include "engine/sdl/Renderer.h"

namespace eng::sdl {

class Offscreen {
  public:
    Offscreen(int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Draws the world and returns the picture.
    std::shared_ptr<Texture> capture(const World& world);
    Renderer& renderer() { return *drawer_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> drawer_;
};

// Reads what a renderer has drawn into a texture.
std::shared_ptr<Texture> read_pixels(SDL_Renderer* renderer, int width, int height);

}  // namespace eng::sdl
