/*
 * Builds each instrument as a fresh Patch holding just the settings that differ from the defaults,
 * so a change to Patch's defaults reaches every sound that leaves that field alone. The four env
 * numbers follow Adsr's order: attack, decay, sustain, release. A zero sustain lets a note ring
 * out under a held key, while the pads, basses and soft keys keep a level until release.
 */
#include "synth/Instruments.h"

namespace synth::instruments {

Patch music_box() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {2.0, 0.18, 0.45}, {3.0, 0.05, 0.2}, {5.93, 0.04, 0.06}};
    p.env = {0.003, 1.6, 0.0, 0.7};
    return p;
}

Patch celesta() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {2.0, 0.3, 0.35}, {3.0, 0.1, 0.15}, {4.07, 0.06, 0.08}};
    p.env = {0.002, 0.9, 0.0, 0.5};
    return p;
}

Patch glass() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {2.32, 0.35, 0.09}, {4.25, 0.15, 0.04}};
    p.env = {0.001, 0.22, 0.0, 0.2};
    return p;
}

Patch kalimba() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {2.0, 0.1, 0.25}, {5.9, 0.16, 0.05}};
    p.env = {0.002, 0.8, 0.0, 0.25};
    p.noise_gain = 0.25;
    p.noise_decay = 0.004;
    p.noise_centre = 1200.0;
    p.noise_q = 1.5;
    return p;
}

Patch marimba() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {3.93, 0.22, 0.07}, {9.2, 0.05, 0.02}};
    p.env = {0.003, 0.45, 0.0, 0.15};
    p.noise_gain = 0.12;
    p.noise_decay = 0.003;
    p.noise_centre = 1500.0;
    p.velocity_brightness = 0.5;
    p.cutoff = 4500.0;
    return p;
}

Patch wood_tok() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {0.5, 0.35, 0.02}, {2.57, 0.3, 0.014}, {4.1, 0.12, 0.007}};
    // By adsr_tail's measure this is over after 0.0015 + 8.06 × 0.032 ≈ 0.26 s, however long the
    // key is held.
    p.env = {0.0015, 0.032, 0.0, 0.02};
    p.pitch_from = 1.06;
    p.pitch_glide = 0.01;
    p.noise_gain = 0.5;
    p.noise_decay = 0.004;
    p.noise_centre = 1800.0;
    p.noise_q = 1.2;
    p.cutoff = 3200.0;
    p.cutoff_env = 1.6;
    p.cutoff_decay = 0.02;
    return p;
}

Patch soft_keys() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {2.0, 0.08, 0.4}};
    p.env = {0.004, 1.4, 0.2, 0.35};
    p.fm_ratio = 1.0;
    p.fm_index = 1.3;
    p.fm_decay = 0.45;
    p.velocity_brightness = 0.4;
    p.cutoff = 3000.0;
    return p;
}

Patch dream_pad() {
    Patch p;
    p.wave = Wave::Triangle;
    // The two close neighbours lie about 7 cents either side of the first partial. On a 174.6 Hz
    // note the upper one beats against it 0.0042 × 174.6 ≈ 0.73 times a second, which gives the
    // slow movement.
    p.partials = {{1.0, 0.5, 0.0}, {1.0042, 0.4, 0.0}, {0.9961, 0.4, 0.0}, {2.0, 0.08, 0.0}};
    p.random_phase = true;
    p.env = {1.1, 1.5, 0.75, 1.4};
    p.cutoff = 1400.0;
    p.vibrato_rate = 0.3;
    p.vibrato_depth = 0.04;
    return p;
}

Patch warm_pad() {
    Patch p;
    p.wave = Wave::SoftSaw;
    p.partials = {{1.0, 0.5, 0.0}, {1.0035, 0.4, 0.0}, {0.9972, 0.4, 0.0}};
    p.random_phase = true;
    p.env = {0.6, 1.0, 0.7, 0.9};
    p.cutoff = 900.0;
    p.cutoff_env = 0.5;
    p.cutoff_decay = 0.8;
    p.resonance = 0.6;
    return p;
}

Patch round_bass() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {2.0, 0.25, 0.6}, {3.0, 0.05, 0.3}};
    p.env = {0.012, 1.2, 0.35, 0.35};
    return p;
}

Patch pluck_bass() {
    Patch p;
    p.wave = Wave::Triangle;
    p.env = {0.006, 0.7, 0.15, 0.18};
    p.cutoff = 700.0;
    p.cutoff_env = 2.0;
    p.cutoff_decay = 0.12;
    return p;
}

Patch shaker() {
    Patch p;
    // Emptied on purpose so that no default partial sounds under the noise; pluck_bass, by
    // contrast, leaves the field untouched.
    p.partials.clear();
    p.env = {0.004, 0.035, 0.0, 0.02};
    p.noise_gain = 1.0;
    p.noise_decay = 0.0;
    p.noise_centre = 7000.0;
    p.noise_q = 0.8;
    return p;
}

}  // namespace synth::instruments
