/*
 * Moves pixels between Pixmap and PNG files through SDL surfaces held in a 32-bit RGBA format.
 * Saving fills a new surface row by row; loading converts whatever the image held to that format
 * first, so both directions share one byte layout. Surfaces are owned by unique_ptr and freed on
 * every return path.
 */
#include "piccompile/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace pic {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::uint8_t* row_of(SDL_Surface* s, int y) {
    // Rows are pitch bytes apart, which may exceed 4 * width, so the offset cannot come from the
    // width.
    return static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
}

}  // namespace

std::optional<std::string> save_png(const Pixmap& pixels, const std::string& path) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, pixels.width(), pixels.height(), 32,
                                                   SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return std::string("cannot make a surface: ") + SDL_GetError();
    }
    for (int y = 0; y < pixels.height(); ++y) {
        std::uint8_t* out = row_of(surface.get(), y);
        for (int x = 0; x < pixels.width(); ++x) {
            const Rgba& c = pixels.at(x, y);
            // RGBA32 means the bytes lie in memory as r, g, b, a on either endianness.
            out[4 * x + 0] = c.r;
            out[4 * x + 1] = c.g;
            out[4 * x + 2] = c.b;
            out[4 * x + 3] = c.a;
        }
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        return path + ": cannot write PNG: " + SDL_GetError();
    }
    return std::nullopt;
}

std::optional<Pixmap> load_png(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        return std::nullopt;
    }
    // Palette or RGB images have another pixel size, and the four-byte reads below would misread
    // them without this step.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return std::nullopt;
    }
    Pixmap pixels(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* in = row_of(rgba.get(), y);
        for (int x = 0; x < rgba->w; ++x) {
            pixels.at(x, y) = Rgba{in[4 * x], in[4 * x + 1], in[4 * x + 2], in[4 * x + 3]};
        }
    }
    return pixels;
}

}  // namespace pic
