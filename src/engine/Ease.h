// Easing curves: map a tween's linear progress 0..1 to the eased progress its value follows.
#pragma once

#include <cstdint>

namespace eng {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutBounce,
};

// How far the back curves swing past their ends.
inline constexpr float default_overshoot = 1.70158f;

// The easing used when a tween names none.
inline constexpr Ease default_ease = Ease::OutQuad;

// Eased progress for t in 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float ease(Ease curve, float t, float overshoot = default_overshoot);

}  // namespace eng
