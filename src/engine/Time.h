// Game time: scaled and unscaled clocks advanced by the frame loop, never read from the system.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    double time = 0;           // scaled seconds since start
    double unscaled_time = 0;  // real seconds since start
    float delta = 0;           // scaled seconds of this frame
    float unscaled_delta = 0;
    float time_scale = 1;
    std::uint64_t frame = 0;  // frames run so far

    static constexpr float fixed_step = 1.f / 60.f;  // the clock of tests and the headless driver
};

}  // namespace eng
