// An RGBA8 picture with straight (not premultiplied) alpha, rows stored from the top, as image
// files and the engine's textures keep them.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "art/Color.h"

namespace art {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
}
inline Pixel ToPixel(Color c) {
    if (c.a <= 0) {
        return {};
    }
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
inline Color ToColor(Pixel p) {
    constexpr float k = 1.0f / 255.0f;
    return {p.r * k, p.g * k, p.b * k, p.a * k};
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // width × height, row 0 at the top
    // Painting touches only the rows from `clipTop` up to (not including) `clipBottom`: a large
    // picture can be painted band by band across several frames, each band as it would be whole.
    int clipTop = 0;
    int clipBottom = INT_MAX;

    Image() = default;
    // Fully transparent.
    Image(int w, int h);

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The painted rows: the clip within the image.
    int FirstRow() const { return std::max(clipTop, 0); }
    int EndRow() const { return std::min(clipBottom, height); }
    bool Clipped(int y) const { return y < clipTop || y >= clipBottom; }
    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Draws `c` over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Color c, float coverage);

    // The same picture: the clip is how it is being painted, not what it shows.
    bool operator==(const Image& o) const {
        return width == o.width && height == o.height && pixels == o.pixels;
    }
};

}  // namespace art
