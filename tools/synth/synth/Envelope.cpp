/*
 * Works out a note's level from the time alone and keeps no state, so times may be asked for in
 * any order. Past the gate, the fade starts from the level held at that moment, so a key let go
 * mid-attack falls without a jump.
 */
#include "synth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// ln(10^(70/20)): time constants until −70 dB.
constexpr double kTailConstants = 8.06;

double held_level(const Adsr& env, double t) {
    if (t < env.attack) {
        // sin² starts with zero slope: no click even for a 1 ms attack.
        const double s = std::sin(0.5 * std::numbers::pi * t / env.attack);
        return s * s;
    }
    if (env.decay <= 0.0) {
        return env.sustain;
    }
    return env.sustain + (1.0 - env.sustain) * std::exp(-(t - env.attack) / env.decay);
}

}  // namespace

double adsr_level(const Adsr& env, double t, double gate) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t <= gate) {
        return held_level(env, t);
    }
    const double at_release = held_level(env, gate);
    if (env.release <= 0.0) {
        return 0.0;
    }
    return at_release * std::exp(-(t - gate) / env.release);
}

double adsr_tail(const Adsr& env, double gate) {
    const double released = gate + kTailConstants * std::max(env.release, 0.0);
    if (env.sustain > 0.0 || env.decay <= 0.0) {
        return std::max(released, env.attack);
    }
    // Without sustain a long-held note dies by itself: attack 0.003, decay 1.6, release 0.7 and
    // gate 20 give min(25.6, 12.9), so it ends at 12.9 s.
    const double decayed = env.attack + kTailConstants * env.decay;
    return std::max(std::min(released, decayed), env.attack);
}

}  // namespace synth
