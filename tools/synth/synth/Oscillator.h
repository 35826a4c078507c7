// Phase-accumulating oscillators for soft tones: sine, triangle and an anti-aliased saw.
#pragma once

namespace synth {

enum class Wave { Sine, Triangle, SoftSaw };

// sin(2π·cycles) from a polynomial of our own, so renders do not depend on the maths library
// the machine happens to have; accurate to about −140 dB.
double sine_of_cycles(double cycles);

class Oscillator {
  public:
    explicit Oscillator(Wave wave, double start_phase = 0.0);

    // The value at the current phase (shifted by `phase_mod` cycles, for FM), then one step on.
    double next(double freq, double sample_rate, double phase_mod = 0.0);

  private:
    Wave wave_;
    double phase_;  // cycles, kept in [0, 1)
};

}  // namespace synth
