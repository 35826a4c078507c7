/*
 * Builds a one-shot sound by summing notes and noise into a mono buffer whose length is fixed at
 * construction. Notes and noise are first rendered whole into a vector of their own, and add()
 * then mixes them in and cuts them at the buffer's end. add_room() rewrites the buffer in place,
 * so it belongs after the sounds it should colour; whatever is added later stays dry. Nothing here
 * limits the sum, which may pass full scale until the clip is mastered.
 */
#include "synth/Canvas.h"

#include <algorithm>
#include <cmath>

#include "synth/Frame.h"

namespace synth {

namespace {

// The band moves slowly; new filter coefficients every 16 frames are plenty.
constexpr std::size_t kControlFrames = 16;

}  // namespace

Canvas::Canvas(int sample_rate, double seconds)
    : audio_(make_silence(sample_rate, 1,
                          static_cast<std::size_t>(std::lround(seconds * sample_rate)))) {}

void Canvas::add(const std::vector<float>& sound, double at, double gain) {
    // A negative time would wrap around when cast to an unsigned index, so it is moved to 0.
    const auto start = static_cast<std::size_t>(std::lround(std::max(at, 0.0) * sample_rate()));
    for (std::size_t i = 0; i < sound.size() && start + i < audio_.samples.size(); ++i) {
        audio_.samples[start + i] += static_cast<float>(sound[i] * gain);
    }
}

void Canvas::add_note(const Patch& patch, double freq, double at, double gate, double velocity,
                      Rng& rng) {
    add(render_note(patch, freq, gate, velocity, sample_rate(), rng), at, 1.0);
}

void Canvas::add_noise(const NoiseSweep& sweep, double at, double gain, Rng& rng) {
    add(render_noise(sweep, sample_rate(), rng), at, gain);
}

void Canvas::add_room(const ReverbSettings& reverb_settings, const EchoSettings& echo_settings) {
    Reverb reverb(reverb_settings, sample_rate());
    Echo echo(echo_settings, sample_rate());
    for (float& s : audio_.samples) {
        // The mono sample feeds both sides, so halving left plus right at the end gives the dry
        // part back at its own level.
        const Frame dry{s, s};
        const Frame e = echo.process(dry);
        // The room also hears the repeats, at half strength, so they do not sound drier than the
        // notes.
        const Frame r = reverb.process(dry + e * 0.5);
        const Frame mixed = dry + e + r;
        s = static_cast<float>(0.5 * (mixed.left + mixed.right));
    }
}

std::vector<float> render_noise(const NoiseSweep& sweep, int sample_rate, Rng& rng) {
    const double sr = sample_rate;
    // Long enough for the envelope's release to end; rounded up so that the last partial frame is
    // kept.
    const auto frames = static_cast<std::size_t>(std::ceil(adsr_tail(sweep.env, sweep.gate) * sr));
    std::vector<float> out(frames, 0.0f);
    Svf filter(sweep.mode, sweep.q);
    const double ratio = sweep.centre_to / sweep.centre_from;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sr;
        // Frame 0 passes this test, so the filter has its cutoff before the first sample goes
        // through.
        if (i % kControlFrames == 0) {
            const double progress =
                sweep.sweep_seconds > 0.0 ? std::min(t / sweep.sweep_seconds, 1.0) : 1.0;
            // The centre moves by equal ratios, which the ear takes as an even glide: from 400 to
            // 3200 Hz the midpoint is about 1131 Hz, not 1800. A sweep time of 0 sits at the final
            // centre from the start. `centre_from` must not be 0, as the ratio divides by it.
            filter.set_cutoff(sweep.centre_from * std::pow(ratio, progress), sr);
        }
        out[i] =
            static_cast<float>(filter.process(rng.noise()) * adsr_level(sweep.env, t, sweep.gate));
    }
    return out;
}

}  // namespace synth
