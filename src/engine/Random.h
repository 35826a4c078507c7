// Uniform random numbers from a seeded generator, identical on every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }

    // A whole number from a to b, both included.
    int range_int(int a, int b);
    // A number in [a, b).
    float range_float(float a, float b);
    // A number in [0, 1).
    float value01();
    std::uint32_t next() { return static_cast<std::uint32_t>(gen_()); }

  private:
    std::mt19937 gen_;
};

}  // namespace eng
