// Colours of the procedural art: straight (not premultiplied) RGBA in 0..1, sRGB values.
#pragma once

#include <cstdint>

namespace art {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    bool operator==(const Color&) const = default;
};

// 0xRRGGBB with a separate alpha.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Inline: the block renderer calls these several times for every pixel.
constexpr Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Towards white or black by `t`, keeping alpha.
constexpr Color Lighten(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
constexpr Color Darken(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}
constexpr Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
// Straight-alpha "over": `top` drawn on `bottom`.
constexpr Color Over(Color top, Color bottom) {
    const float wb = bottom.a * (1 - top.a);
    const float a = top.a + wb;
    if (a <= 0) {
        return {0, 0, 0, 0};
    }
    const float inv = 1 / a;
    return {(top.r * top.a + bottom.r * wb) * inv, (top.g * top.a + bottom.g * wb) * inv,
            (top.b * top.a + bottom.b * wb) * inv, a};
}
}  // namespace art
