/*
 * Renders maps to PNG files in memory, without a window. Both public functions create a surface,
 * let paint_map fill it one output pixel at a time through put, and hand it to save. Errors travel
 * back as text, with an empty text for success, so the caller decides whether to go on. The
 * surface belongs to a smart pointer and is freed on each return path.
 */
#include "preview/Preview.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace bigmap {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr Rgba kBackdrop{46, 42, 58, 255};
constexpr Rgba kCheckLight{214, 214, 220, 255};
constexpr Rgba kCheckDark{186, 186, 196, 255};
constexpr Rgba kZoneLine{255, 64, 160, 255};

// RGBA32 fixes the byte order in memory as red, green, blue, alpha on either endianness, which put
// relies on. The pointer is null on failure, so callers must test it before painting.
SurfacePtr make_surface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32),
                      SDL_FreeSurface);
}

// Points off the surface are ignored. Rows are found through pitch, the byte length of a row,
// which may exceed w * 4. Alpha is written as 255 whatever c holds.
void put(SDL_Surface* surface, int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
        return;
    }
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint8_t* p = row + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
}

// Weighs the two colours by the alpha of the upper one. Red 119 at alpha 204 over 214 gives (119 *
// 204 + 214 * 51) / 255 = 138. The result is opaque.
Rgba blend(Rgba under, Rgba over) {
    const int a = over.a;
    const auto mix = [a](int u, int o) {
        return static_cast<std::uint8_t>((o * a + u * (255 - a)) / 255);
    };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 255};
}

void paint_map(SDL_Surface* surface, const BigMap& map, int left, int top, int scale,
               bool zone_lines) {
    const int size = map.canvas.size();
    for (int y = 0; y < size * scale; ++y) {
        for (int x = 0; x < size * scale; ++x) {
            const int px = x / scale;
            const int py = y / scale;
            // Checks are half a map pixel wide, so at scale 8 a clear pixel shows 2 x 2 squares of
            // 4. The max avoids dividing by zero at scale 1.
            const bool light =
                ((x / std::max(1, scale / 2)) + (y / std::max(1, scale / 2))) % 2 == 0;
            Rgba c = light ? kCheckLight : kCheckDark;
            const char letter = map.canvas.at(px, py);
            if (letter != kClear) {
                // Half-clear colours let the checks show through. A letter missing from the
                // palette turns magenta instead of stopping the preview.
                c = blend(c, map.palette.find(letter).value_or(Rgba{255, 0, 255, 255}));
            }
            // The line takes the first output row or column of the next zone. Zones of 5 at scale
            // 22 give lines at 110, 220, 330 and 440; offset 0 is left out.
            const bool on_line = zone_lines && ((x % (map.zone * scale) == 0 && x > 0) ||
                                                (y % (map.zone * scale) == 0 && y > 0));
            put(surface, left + x, top + y, on_line ? kZoneLine : c);
        }
    }
}

std::string save(SDL_Surface* surface, const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
        return "cannot write " + file.string() + ": " + SDL_GetError();
    }
    return {};
}

}  // namespace

std::string save_preview(const BigMap& map, const std::filesystem::path& file, int scale,
                         bool zone_lines) {
    const int side = map.canvas.size() * scale;
    SurfacePtr surface = make_surface(side, side);
    if (!surface) {
        return std::string("cannot make a surface: ") + SDL_GetError();
    }
    paint_map(surface.get(), map, 0, 0, scale, zone_lines);
    return save(surface.get(), file);
}

std::string save_sheet(const std::vector<const BigMap*>& maps, const std::filesystem::path& file,
                       int scale, int columns) {
    // An empty list must stop here, since it would make cols 0 and the row count divide by it.
    if (maps.empty() || columns < 1) {
        return "nothing to put on the sheet";
    }
    // Cells are as large as the biggest map; smaller maps sit in the top left of theirs.
    int cell = 0;
    for (const BigMap* map : maps) {
        cell = std::max(cell, map->canvas.size() * scale);
    }
    const int gap = scale * 2;
    const int count = static_cast<int>(maps.size());
    // Fewer maps than columns narrow the sheet, and rows round up: 5 maps in 4 columns need (5 +
    // 3) / 4 = 2 rows.
    const int cols = std::min(columns, count);
    const int rows = (count + cols - 1) / cols;
    SurfacePtr surface = make_surface(cols * (cell + gap) + gap, rows * (cell + gap) + gap);
    if (!surface) {
        return std::string("cannot make a surface: ") + SDL_GetError();
    }
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            put(surface.get(), x, y, kBackdrop);
        }
    }
    for (int i = 0; i < count; ++i) {
        // With a cell of 270 and a gap of 12, map 5 of a four-column sheet goes to column 1, row
        // 1, at 12 + 282 = 294 both ways.
        const int left = gap + (i % cols) * (cell + gap);
        const int top = gap + (i / cols) * (cell + gap);
        paint_map(surface.get(), *maps[static_cast<std::size_t>(i)], left, top, scale, false);
    }
    return save(surface.get(), file);
}

}  // namespace bigmap
