/*
 * Wraps a copy of the pixels in an SDL surface, saves it as PNG and turns a failure into a message
 * that starts with the path.
 */
#include "artgen/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace artgen {

std::optional<std::string> WritePng(const art::Image& image, const std::string& path) {
    if (image.Empty()) {
        return path + ": nothing to write (empty image)";
    }
    // SDL wants a mutable buffer; the copy keeps the image itself const.
    std::vector<art::Pixel> pixels = image.pixels;
    // The surface borrows `pixels`, so the vector must outlive it. The pitch is 4 bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return path + ": " + SDL_GetError();
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is tested, so both outcomes release it.
    SDL_FreeSurface(surface);
    if (result != 0) {
        return path + ": " + IMG_GetError();
    }
    return std::nullopt;
}

}  // namespace artgen
