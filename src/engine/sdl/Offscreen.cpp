/*
 * Renders a world into a memory surface with SDL's software renderer and copies the pixels out as
 * a Texture; when the surface or the renderer could not be created, capture returns null.
 */
#include "engine/sdl/Offscreen.h"

#include <cstring>

namespace eng::sdl {

Offscreen::Offscreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ != nullptr) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_ != nullptr) {
        drawer_ = std::make_unique<Renderer>(renderer_);
    }
}

Offscreen::~Offscreen() {
    // The drawer's cached textures belong to renderer_, and renderer_ draws into surface_, so they
    // go in this order.
    drawer_.reset();
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr)
        SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Offscreen::capture(const World& world) {
    if (!ok()) {
        return nullptr;
    }
    drawer_->draw(world);
    SDL_RenderPresent(renderer_);
    return read_pixels(renderer_, surface_->w, surface_->h);
}

std::shared_ptr<Texture> read_pixels(SDL_Renderer* renderer, int width, int height) {
    std::vector<Rgba8> pixels(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) !=
        0) {
        return nullptr;
    }
    // Blending may leave other alpha values in the target; the picture is made opaque.
    for (auto& p : pixels) {
        p.a = 255;
    }
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

}  // namespace eng::sdl
