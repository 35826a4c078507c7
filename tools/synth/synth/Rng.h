// Seeded random numbers for noise and small variations, so every render gives the same bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace synth {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // splitmix64: tiny, fast and good enough for audio noise.
    std::uint64_t next_u64() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // [0, 1)
    double uniform() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }
    // [lo, hi)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // [-1, 1)
    double noise() { return range(-1.0, 1.0); }

  private:
    std::uint64_t state_;
};

// Mixes a name and a number into a seed, so each clip, track and note draws its own stream.
constexpr std::uint64_t seed_from(std::string_view text, std::uint64_t salt = 0) {
    std::uint64_t hash = 0xCBF29CE484222325ull ^ (salt * 0x100000001B3ull);
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return hash;
}

}  // namespace synth
