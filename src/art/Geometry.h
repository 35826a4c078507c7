// Small 2D vector maths for the procedural art: points in pixels, image y growing downwards.
#pragma once

#include <algorithm>
#include <cmath>

namespace art {

struct Vec {
    float x = 0;
    float y = 0;

    friend constexpr Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec operator*(float s, Vec a) { return {a.x * s, a.y * s}; }
};

constexpr float kPi = 3.14159265358979f;

inline float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline Vec Normalize(Vec a) {
    const float len = Length(a);
    return len > 0 ? a * (1.0f / len) : Vec{0, 0};
}
// Turns by `degrees` counter-clockwise as seen on screen (image y points down).
inline Vec Turn(Vec a, float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {a.x * c + a.y * s, -a.x * s + a.y * c};
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}
// Pixel coverage of a shape from its signed distance (negative inside), one pixel of blur.
inline float Coverage(float distance) {
    return Clamp01(0.5f - distance);
}

// Deterministic hash of a lattice point to [0, 1), for grain and scattered details.
inline float Hash01(int x, int y, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 0x8da6b343u ^ static_cast<unsigned>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

}  // namespace art
