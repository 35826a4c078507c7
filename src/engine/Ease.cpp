/*
 * Computes eased progress from closed formulas and keeps no state. ease() settles the two ends
 * itself and passes what lies between to eased(), which picks the formula; only the bounce needs a
 * helper. The back curves may return values outside 0..1.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float half_pi = std::numbers::pi_v<float> / 2;

float out_bounce(float t) {
    // Four falling arcs, each a quarter as high as the one before.
    constexpr float k = 7.5625f;
    // k is w squared, so the first arc, k * t * t, reaches 1 at t = 1 / w.
    constexpr float w = 2.75f;
    if (t < 1 / w) {
        return k * t * t;
    }
    if (t < 2 / w) {
        // Measures t from the arc's lowest point: t = 1 / w becomes -0.5 / w, giving 0.25 + 0.75 =
        // 1, so the arcs join without a jump.
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

float eased(Ease curve, float t, float s) {
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * half_pi);
        case Ease::OutSine:
            return std::sin(t * half_pi);
        case Ease::InOutSine:
            return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4 * t * t * t;
            }
            const float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InBack:
            // Negative until t passes s / (s + 1): with s = 1.70158, t = 0.5 gives about -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
        case Ease::OutBounce:
            return out_bounce(t);
    }
    return t;
}

}  // namespace

float ease(Ease curve, float t, float overshoot) {
    // The ends are pinned so that a finished tween lands exactly on its target.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return eased(curve, t, overshoot);
}

}  // namespace eng
