/*
 * Looks up single pixels and counts those that match a colour within a tolerance. pixel does not
 * check its coordinates; count_near clips its rectangle to the picture before calling it, so x =
 * -5 with w = 10 covers columns 0 to 4.
 */
#include "Pictures.h"

#include <algorithm>
#include <cstdlib>

namespace tessera_test {

eng::Rgba8 pixel(const eng::Texture& picture, int x, int y) {
    return picture.pixels_top_down()[static_cast<std::size_t>(y) * picture.width() + x];
}

bool near(eng::Rgba8 got, eng::Rgba8 want, int tolerance) {
    // Channels are subtracted as int, so 10 - 250 is -240 and does not wrap. Alpha is not
    // compared.
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

int count_near(const eng::Texture& picture, int x, int y, int w, int h, eng::Rgba8 want,
               int tolerance) {
    int n = 0;
    for (int py = std::max(0, y); py < std::min(picture.height(), y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(picture.width(), x + w); ++px) {
            n += near(pixel(picture, px, py), want, tolerance) ? 1 : 0;
        }
    }
    return n;
}

std::string describe(eng::Rgba8 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

}  // namespace tessera_test
