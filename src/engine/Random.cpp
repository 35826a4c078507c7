#include "engine/Random.h"

namespace eng {

int Random::range_int(int a, int b) {
    if (b < a) {
        std::swap(a, b);
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection keeps every value equally likely (std's distributions differ between libraries).
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t v;
    do {
        v = next();
    } while (v >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(v % span));
}

float Random::value01() {
    // 24 bits make every float in [0, 1) reachable without rounding up to 1.
    return static_cast<float>(next() >> 8) / 16777216.f;
}

float Random::range_float(float a, float b) {
    const float v = a + (b - a) * value01();
    return v < b ? v : a;
}

}  // namespace eng
