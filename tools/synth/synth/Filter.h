// Filters: a resonant state-variable filter that stays stable while its cutoff sweeps,
// and a one-pole high-pass that takes DC out of a mix.
#pragma once

namespace synth {

enum class FilterMode { LowPass, BandPass, HighPass };

class Svf {
  public:
    Svf(FilterMode mode, double q) : mode_(mode), k_(1.0 / q) {}

    // Recomputing the coefficients costs a tangent, so sweeps call this at control rate.
    void set_cutoff(double cutoff_hz, double sample_rate);
    double process(double x);

  private:
    FilterMode mode_;
    double k_;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

class DcBlocker {
  public:
    explicit DcBlocker(double sample_rate, double corner_hz = 18.0);

    double process(double x);

  private:
    double pole_;
    double last_in_ = 0.0;
    double last_out_ = 0.0;
};

}  // namespace synth
