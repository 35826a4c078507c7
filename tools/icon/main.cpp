// Draws Tessera's icon: four candy-coloured tetrominoes tiling a 4x4 mosaic on a rounded plate.
// Usage: tessera-icon OUT.png [SIZE]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r, g, b;
};

// Which piece covers each cell, top row first: an L, a T, an S and a T fill the square.
constexpr std::array<const char*, 4> mosaic = {"AAAB", "ACBB", "CCDB", "CDDD"};
constexpr Rgb plate = {0x2a / 255.f, 0x22 / 255.f, 0x3d / 255.f};
constexpr Rgb shadow = {0x17 / 255.f, 0x12 / 255.f, 0x24 / 255.f};
constexpr std::array<Rgb, 4> candy = {{{0xf2 / 255.f, 0x6b / 255.f, 0x8a / 255.f},
                                       {0xb4 / 255.f, 0x9c / 255.f, 0xf0 / 255.f},
                                       {0x7f / 255.f, 0xd6 / 255.f, 0xb5 / 255.f},
                                       {0xff / 255.f, 0xd1 / 255.f, 0x66 / 255.f}}};

// All lengths are in units of a 256-pixel icon.
constexpr float plate_inset = 8, plate_radius = 44;
constexpr float grid_origin = 34, cell = 42, gap = 6, cell_radius = 9;
constexpr float shine = 0.16f;  // how much lighter the top of each block is
constexpr float drop = 4;       // the blocks' shadow offset

// Inside a rectangle whose corners are rounded where `round[i]` says (tl, tr, br, bl).
bool in_rounded(float x, float y, float x0, float y0, float x1, float y1, float r,
                const std::array<bool, 4>& round) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) {
        return false;
    }
    const float cx[4] = {x0 + r, x1 - r, x1 - r, x0 + r};
    const float cy[4] = {y0 + r, y0 + r, y1 - r, y1 - r};
    for (int i = 0; i < 4; ++i) {
        const bool beyond_x = i == 0 || i == 3 ? x < cx[i] : x > cx[i];
        const bool beyond_y = i < 2 ? y < cy[i] : y > cy[i];
        if (round[i] && beyond_x && beyond_y &&
            (x - cx[i]) * (x - cx[i]) + (y - cy[i]) * (y - cy[i]) > r * r) {
            return false;
        }
    }
    return true;
}

char piece_at(int col, int row) {
    if (col < 0 || row < 0 || col > 3 || row > 3) {
        return ' ';
    }
    return mosaic[static_cast<std::size_t>(row)][col];
}

// The piece covering the point, or ' ': each cell reaches over the gap to a neighbour of the
// same piece, and only its free corners are rounded, so a piece reads as one block.
char piece_hit(float x, float y, float offset) {
    x -= grid_origin + offset;
    y -= grid_origin + offset;
    const float pitch = cell + gap;
    const int col = static_cast<int>(std::floor(x / pitch));
    const int row = static_cast<int>(std::floor(y / pitch));
    for (int dr = -1; dr <= 0; ++dr) {
        for (int dc = -1; dc <= 0; ++dc) {
            const int c = col + dc, r = row + dr;
            const char p = piece_at(c, r);
            if (p == ' ') {
                continue;
            }
            const bool left = piece_at(c - 1, r) == p, right = piece_at(c + 1, r) == p;
            const bool up = piece_at(c, r - 1) == p, down = piece_at(c, r + 1) == p;
            const float x0 = c * pitch - (left ? gap : 0), x1 = c * pitch + cell;
            const float y0 = r * pitch - (up ? gap : 0), y1 = r * pitch + cell;
            if (in_rounded(x, y, x0, y0, x1 + (right ? gap : 0), y1 + (down ? gap : 0), cell_radius,
                           {!left && !up, !right && !up, !right && !down, !left && !down})) {
                return p;
            }
        }
    }
    return ' ';
}

// The colour at one point of a 256-unit icon, with its alpha.
std::array<float, 4> sample(float x, float y) {
    const float lo = plate_inset, hi = 256 - plate_inset;
    if (!in_rounded(x, y, lo, lo, hi, hi, plate_radius, {true, true, true, true})) {
        return {0, 0, 0, 0};
    }
    if (const char p = piece_hit(x, y, 0); p != ' ') {
        const Rgb c = candy[static_cast<std::size_t>(p - 'A')];
        const float pitch = cell + gap;
        const float in_cell = std::fmod(y - grid_origin + pitch, pitch) / cell;  // 0 top, 1 bottom
        const float k = in_cell < 0.45f ? shine * (1 - in_cell / 0.45f) : 0;
        return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, 1};
    }
    if (piece_hit(x, y, drop) != ' ') {
        return {shadow.r, shadow.g, shadow.b, 1};
    }
    return {plate.r, plate.g, plate.b, 1};
}

bool draw(const std::string& path, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        std::fprintf(stderr, "tessera-icon: %s\n", SDL_GetError());
        return false;
    }
    constexpr int n = 4;  // n x n samples a pixel
    const float unit = 256.f / size;
    for (int py = 0; py < size; ++py) {
        auto* row = static_cast<Uint8*>(s->pixels) + py * s->pitch;
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const auto c =
                        sample((px + (sx + 0.5f) / n) * unit, (py + (sy + 0.5f) / n) * unit);
                    r += c[0] * c[3], g += c[1] * c[3], b += c[2] * c[3], a += c[3];
                }
            }
            const auto byte = [](float v) {
                return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            };
            Uint8* out = row + px * 4;
            out[0] = byte(a > 0 ? r / a : 0), out[1] = byte(a > 0 ? g / a : 0);
            out[2] = byte(a > 0 ? b / a : 0), out[3] = byte(a / (n * n));
        }
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) {
        std::fprintf(stderr, "tessera-icon: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tessera-icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "tessera-icon: SIZE must be 16 to 4096 pixels\n");
        return 2;
    }
    return draw(argv[1], size) ? 0 : 1;
}
