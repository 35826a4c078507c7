/*
 * Filters one sample at a time, with each object carrying its own history, so every signal needs
 * its own. An Svf needs set_cutoff before process, since its coefficients start at zero.
 */
#include "synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void Svf::set_cutoff(double cutoff_hz, double sample_rate) {
    // The upper limit keeps the tangent's argument below π/2, where it would shoot to infinity.
    const double fc = std::clamp(cutoff_hz, 10.0, 0.45 * sample_rate);
    const double g = std::tan(std::numbers::pi * fc / sample_rate);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

double Svf::process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both states step only after v1 and v2 are worked out from the old ones.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case FilterMode::LowPass:
            return v2;
        case FilterMode::BandPass:
            return v1;
        case FilterMode::HighPass:
            return x - k_ * v1 - v2;
    }
    return v2;
}

DcBlocker::DcBlocker(double sample_rate, double corner_hz)
    : pole_(std::exp(-2.0 * std::numbers::pi * corner_hz / sample_rate)) {}

double DcBlocker::process(double x) {
    last_out_ = x - last_in_ + pole_ * last_out_;
    last_in_ = x;
    return last_out_;
}

}  // namespace synth
