#include "synth/Oscillator.h"

#include <cmath>
#include <numbers>

namespace synth {

namespace {

double wrap(double phase) {
    return phase - std::floor(phase);
}

// All three shapes start at 0 and rise, like a sine, so a note begins without a step.
double triangle(double p) {
    if (p < 0.25) {
        return 4.0 * p;
    }
    if (p < 0.75) {
        return 2.0 - 4.0 * p;
    }
    return 4.0 * p - 4.0;
}

// Polynomial correction around the saw's jump; it removes most of the aliasing.
double poly_blep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double soft_saw(double p, double dt) {
    const double t = wrap(p + 0.5);
    return 2.0 * t - 1.0 - poly_blep(t, dt);
}

}  // namespace

double sine_of_cycles(double cycles) {
    // Fold onto a quarter either side of zero, where sine is odd and the series converges fast.
    const double p = (cycles >= 0.0 && cycles < 1.0) ? cycles : wrap(cycles);
    double x = p;
    if (p >= 0.75) {
        x = p - 1.0;
    } else if (p >= 0.25) {
        x = 0.5 - p;
    }
    const double y = 2.0 * std::numbers::pi * x;
    const double y2 = y * y;
    return y * (1.0 + y2 * (-1.0 / 6.0 +
                            y2 * (1.0 / 120.0 +
                                  y2 * (-1.0 / 5040.0 + y2 * (1.0 / 362880.0 - y2 / 39916800.0)))));
}

Oscillator::Oscillator(Wave wave, double start_phase) : wave_(wave), phase_(wrap(start_phase)) {}

double Oscillator::next(double freq, double sample_rate, double phase_mod) {
    const double dt = freq / sample_rate;
    const double p = phase_mod == 0.0 ? phase_ : wrap(phase_ + phase_mod);
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = sine_of_cycles(p);
            break;
        case Wave::Triangle:
            value = triangle(p);
            break;
        case Wave::SoftSaw:
            value = soft_saw(p, dt);
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;  // dt stays far below one cycle, so one step back is enough
    }
    return value;
}

}  // namespace synth
