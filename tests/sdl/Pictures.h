// Reading screenshots in tests: pixels by screen coordinates and colour matches with a tolerance.
#pragma once

#include <memory>
#include <string>

#include "engine/Texture.h"

namespace tessera_test {

// A pixel counted from the top left, as on the screen.
eng::Rgba8 pixel(const eng::Texture& picture, int x, int y);
// Whether every colour channel is within `tolerance` of the wanted one.
bool near(eng::Rgba8 got, eng::Rgba8 want, int tolerance);
// How many pixels of the screen rectangle (x, y from the top left) match the colour.
int count_near(const eng::Texture& picture, int x, int y, int w, int h, eng::Rgba8 want,
               int tolerance);
std::string describe(eng::Rgba8 c);  // "(r, g, b)" for failure messages

constexpr eng::Rgba8 rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b), 255};
}

}  // namespace tessera_test
