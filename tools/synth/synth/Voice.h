// One note of an instrument: additive or FM partials with their own decays, pitch and filter
// envelopes, vibrato and a breath of band-passed noise, all described by a Patch.
#pragma once

#include <vector>

#include "synth/Envelope.h"
#include "synth/Oscillator.h"
#include "synth/Rng.h"

namespace synth {

struct Partial {
    double ratio = 1.0;  // frequency as a multiple of the note's
    double gain = 1.0;
    double decay = 0.0;  // extra time constant in seconds; 0 leaves the envelope alone
};

struct Patch {
    Wave wave = Wave::Sine;
    std::vector<Partial> partials = std::vector<Partial>(1);  // one plain sine
    Adsr env;
    bool random_phase = false;  // seeded start phases, so detuned layers do not start in unison

    double fm_ratio = 0.0;  // modulator frequency as a multiple of the note's; 0 turns FM off
    double fm_index = 0.0;  // modulation depth in radians at note-on
    double fm_decay = 0.3;  // time constant of the depth, seconds

    double pitch_from = 1.0;   // frequency ratio at note-on, gliding to 1
    double pitch_glide = 0.0;  // time constant of the glide, seconds

    double vibrato_rate = 0.0;   // Hz
    double vibrato_depth = 0.0;  // semitones
    double vibrato_decay = 0.0;  // time constant of the depth, seconds; 0 keeps it steady

    double noise_gain = 0.0;  // strike or breath noise
    double noise_decay = 0.01;
    double noise_centre = 2000.0;  // band-pass centre, Hz
    double noise_q = 1.0;

    double cutoff = 0.0;      // low-pass cutoff, Hz; 0 leaves the sound unfiltered
    double cutoff_env = 1.0;  // cutoff multiplier at note-on, moving to 1
    double cutoff_decay = 0.2;
    double resonance = 0.707;
    double velocity_brightness = 0.0;  // 0..1: how far a soft note closes the filter
};

// The whole note, attack to silence, for a key held `gate` seconds.
std::vector<float> render_note(const Patch& patch, double freq, double gate, double velocity,
                               int sample_rate, Rng& rng);

}  // namespace synth
