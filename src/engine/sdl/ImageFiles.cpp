/*
 * Converts between image files and Texture pixels, both ways through an SDL surface in RGBA32,
 * whose bytes lie as red, green, blue, alpha on any machine. Loading decodes, converts and copies
 * the rows into a vector that the texture takes over. Saving copies rows the other way, has
 * SDL2_image encode them into a string through a custom stream, and hands the finished bytes to
 * the file writer, so a failed encoding never reaches the file.
 */
#include "engine/sdl/ImageFiles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "logic/SafeWrite.h"

namespace eng::sdl {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// SDL_FreeRW releases the stream's struct alone and does not call close; the string behind it
// stays with its owner.
struct FreeRW {
    void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};

// A write-only stream that appends to the string in its first hidden slot.
std::unique_ptr<SDL_RWops, FreeRW> memory_writer(std::string& bytes) {
    std::unique_ptr<SDL_RWops, FreeRW> rw(SDL_AllocRW());
    if (!rw) {
        return rw;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    // Size and seek report failure, so bytes can only be added at the end, in the order the
    // encoder sends them.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL counts whole objects here, not bytes: 2 objects of 8 bytes append 16 and return 2.
        return count;
    };
    rw->close = [](SDL_RWops*) { return 0; };
    return rw;
}

}  // namespace

std::shared_ptr<Texture> load_texture(const std::string& path, std::string* error) {
    // Decoders may run on painting threads: the PNG reader is set up once, before any of them.
    static const int ready = IMG_Init(IMG_INIT_PNG);
    (void)ready;
    const Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        if (error)
            *error = "cannot read image " + path + ": " + IMG_GetError();
        return nullptr;
    }
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        if (error)
            *error = "cannot convert image " + path + ": " + SDL_GetError();
        return nullptr;
    }
    std::vector<Rgba8> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    // Copied row by row because a surface may pad its rows: pitch is the distance in bytes from
    // one to the next. In an image 3 pixels wide, row 2 goes to pixel index 6 and takes 12 bytes.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    texture->set_name(path);
    return texture;
}

std::optional<std::string> encode_png(const Texture& texture, std::string* error) {
    const Surface s(SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), 32,
                                                   SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        if (error)
            *error = SDL_GetError();
        return std::nullopt;
    }
    for (int y = 0; y < texture.height(); ++y) {
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    &texture.pixels_top_down()[static_cast<std::size_t>(y) * texture.width()],
                    static_cast<std::size_t>(texture.width()) * 4);
    }
    std::string bytes;
    const auto rw = memory_writer(bytes);
    // The 0 leaves the stream for `rw` to free; a 1 would have it freed twice.
    if (!rw || IMG_SavePNG_RW(s.get(), rw.get(), 0) != 0) {
        if (error)
            *error = std::string("cannot encode a PNG: ") + IMG_GetError();
        return std::nullopt;
    }
    return bytes;
}

bool save_png(const Texture& texture, const std::string& path, std::string* error) {
    std::string failed;
    const std::optional<std::string> bytes = encode_png(texture, &failed);
    if (bytes) {
        // The writer's empty string means success, so `failed` alone decides the result, and
        // `error` is left untouched by a good save.
        failed = tessera::editor::WriteFileWhole(path, *bytes);
    } else {
        failed = "cannot write " + path + ": " + failed;
    }
    if (!failed.empty() && error)
        *error = failed;
    return failed.empty();
}

}  // namespace eng::sdl
