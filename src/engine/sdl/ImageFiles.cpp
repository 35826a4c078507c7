/*
 * Carries images between disk files and engine textures, passing through an RGBA32 surface in both
 * directions so that pixel bytes are copied unchanged. Failures come back as null or false, with
 * the reason written only when the caller passed an error string.
 */
#include "engine/sdl/ImageFiles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace eng::sdl {

std::shared_ptr<Texture> load_texture(const std::string& path, std::string* error) {
    // Decoders may run on painting threads: the PNG reader is set up once, before any of them.
    static const int ready = IMG_Init(IMG_INIT_PNG);
    (void)ready;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        if (error)
            *error = "cannot read image " + path + ": " + IMG_GetError();
        return nullptr;
    }
    // Whatever layout the file had, four bytes per pixel result, as the row copy below assumes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        if (error)
            *error = "cannot convert image " + path + ": " + SDL_GetError();
        return nullptr;
    }
    std::vector<Rgba8> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied singly because a surface's pitch may include padding, while the vector
        // is packed: at width 3, row 2 starts at pixel 6 but at byte 2 * pitch.
        std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    texture->set_name(path);
    SDL_FreeSurface(rgba);
    return texture;
}

bool save_png(const Texture& texture, const std::string& path, std::string* error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    // Surface row 0 is the top one, matching the top-down pixels, so no flip is needed.
    for (int y = 0; y < texture.height(); ++y) {
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    &texture.pixels_top_down()[static_cast<std::size_t>(y) * texture.width()],
                    static_cast<std::size_t>(texture.width()) * 4);
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error)
        *error = "cannot write " + path + ": " + IMG_GetError();
    // Freed on success and failure alike, after the error text has been copied.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng::sdl
