/*
 * Renders one note as a sum of decaying oscillator layers plus filtered noise, then applies the
 * low-pass, the velocity and the envelope. Pitch, modulation depth and cutoff are refreshed once
 * per control block, everything else on each frame. All randomness comes from the caller's
 * generator, start phases first and noise after, so the order of the draws is part of the result.
 */
#include "synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/Filter.h"

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Pitch, vibrato and filter move slowly; updating them every 16 frames costs nothing audible.
constexpr std::size_t kControlFrames = 16;
// Frames of linear fade at the very end, in case a partial still sounds at −70 dB.
constexpr std::size_t kEndFadeFrames = 48;

// A value that falls by a constant factor each frame: exp(−t/τ) without an exp per frame.
class Decay {
  public:
    // A time constant of zero or less gives the factor 1, a level that never falls. At 0.01 s and
    // 22050 Hz the factor is about 0.9955, which leaves 37% after some 220 frames.
    Decay(double start, double time_constant, double sample_rate)
        : value_(start),
          factor_(time_constant > 0.0 ? std::exp(-1.0 / (time_constant * sample_rate)) : 1.0) {}

    double next() {
        const double v = value_;
        value_ *= factor_;
        return v;
    }

  private:
    double value_;
    double factor_;
};

struct Layer {
    double ratio;
    Decay gain;
    Oscillator osc;
};

std::vector<Layer> make_layers(const Patch& patch, double freq, double sample_rate, Rng& rng) {
    std::vector<Layer> layers;
    // The highest pitch the glide reaches: its start if that lies above the note, otherwise the
    // note itself. At 22050 Hz the limit is 9922.5 Hz, so ratio 8 on an 880 Hz note (7040 Hz)
    // stays, but is dropped when pitch_from is 1.5 (10560 Hz).
    const double highest_glide = std::max(patch.pitch_from, 1.0);
    for (const Partial& p : patch.partials) {
        // Partials near Nyquist would fold back as out-of-tune whistles.
        if (freq * p.ratio * highest_glide >= 0.45 * sample_rate) {
            continue;
        }
        const double phase = patch.random_phase ? rng.uniform() : 0.0;
        layers.push_back(
            Layer{p.ratio, Decay(p.gain, p.decay, sample_rate), Oscillator(patch.wave, phase)});
    }
    return layers;
}

double decayed(double amount, double t, double time_constant) {
    return time_constant > 0.0 ? amount * std::exp(-t / time_constant) : amount;
}

// Slow-moving values of the note, refreshed at control rate.
struct Control {
    double freq = 0.0;
    double fm_index = 0.0;
};

Control control_at(const Patch& patch, double freq, double t) {
    const double glide = patch.pitch_glide > 0.0
                             ? 1.0 + (patch.pitch_from - 1.0) * std::exp(-t / patch.pitch_glide)
                             : 1.0;
    const double depth = decayed(patch.vibrato_depth, t, patch.vibrato_decay);
    // Depth is in semitones, twelve to a doubling: a depth of 1 at the sine's peak multiplies the
    // pitch by 2^(1/12), about 1.059.
    const double vibrato =
        depth != 0.0 ? std::exp2(depth * sine_of_cycles(patch.vibrato_rate * t) / 12.0) : 1.0;
    return Control{freq * glide * vibrato, decayed(patch.fm_index, t, patch.fm_decay) / kTwoPi};
}

}  // namespace

std::vector<float> render_note(const Patch& patch, double freq, double gate, double velocity,
                               int sample_rate, Rng& rng) {
    const double sr = sample_rate;
    // The extra frame keeps the buffer from being empty even when the tail is zero.
    const auto frames = static_cast<std::size_t>(std::ceil(adsr_tail(patch.env, gate) * sr)) + 1;
    std::vector<float> out(frames, 0.0f);

    std::vector<Layer> layers = make_layers(patch, freq, sr, rng);
    Oscillator modulator(Wave::Sine);
    Decay noise_level(patch.noise_gain, patch.noise_decay, sr);
    Svf noise_filter(FilterMode::BandPass, patch.noise_q);
    noise_filter.set_cutoff(patch.noise_centre, sr);
    Svf tone_filter(FilterMode::LowPass, patch.resonance);
    // Full velocity leaves the cutoff alone. With velocity_brightness 0.5 and velocity 0.6 the
    // factor is 0.8, so a 2000 Hz cutoff drops to 1600 Hz.
    const double brightness = 1.0 - patch.velocity_brightness * (1.0 - velocity);

    Control control;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sr;
        // True on frame 0, so `control` and the tone filter's cutoff are set before their first
        // use.
        if (i % kControlFrames == 0) {
            control = control_at(patch, freq, t);
            if (patch.cutoff > 0.0) {
                const double env =
                    1.0 + (patch.cutoff_env - 1.0) * std::exp(-t / patch.cutoff_decay);
                tone_filter.set_cutoff(patch.cutoff * env * brightness, sr);
            }
        }
        // One modulator drives all layers and follows the note's glide and vibrato.
        const double phase_mod =
            patch.fm_ratio > 0.0
                ? control.fm_index * modulator.next(control.freq * patch.fm_ratio, sr)
                : 0.0;
        double tone = 0.0;
        for (Layer& layer : layers) {
            tone += layer.gain.next() * layer.osc.next(control.freq * layer.ratio, sr, phase_mod);
        }
        // Added ahead of the low-pass, which therefore shapes the noise too.
        if (patch.noise_gain > 0.0) {
            tone += noise_filter.process(noise_level.next() * rng.noise());
        }
        if (patch.cutoff > 0.0) {
            tone = tone_filter.process(tone);
        }
        out[i] = static_cast<float>(tone * velocity * adsr_level(patch.env, t, gate));
    }

    // The last frame is multiplied by 0 and the one before it by 1/48. A note shorter than the
    // fade is faded over its whole length, which keeps the index inside the buffer.
    const std::size_t fade = std::min(kEndFadeFrames, frames);
    for (std::size_t i = 0; i < fade; ++i) {
        out[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

}  // namespace synth
