/*
 * Brings finished audio to its output level in place, with a peak target for effects and a capped
 * loudness target for music. Silence gets no gain, which avoids a division by zero.
 */
#include "synth/Master.h"

#include <algorithm>

#include "synth/Filter.h"

namespace synth {

namespace {

constexpr double kFadeInSeconds = 0.0015;

}  // namespace

void master_effect(Audio& audio, double peak_db, double fade_out_seconds) {
    for (int c = 0; c < audio.channels; ++c) {
        // A fresh filter for each interleaved channel, as its history must not mix left with
        // right.
        DcBlocker dc(audio.sample_rate);
        for (std::size_t i = static_cast<std::size_t>(c); i < audio.samples.size();
             i += static_cast<std::size_t>(audio.channels)) {
            audio.samples[i] = static_cast<float>(dc.process(audio.samples[i]));
        }
    }
    // Fading follows the DC filter, which could move the ends off zero, and precedes the peak
    // reading, which the fades could lower.
    fade_edges(audio, kFadeInSeconds, fade_out_seconds);
    const double p = peak(audio);
    if (p > 0.0) {
        apply_gain(audio, from_db(peak_db) / p);
    }
}

void master_music(Audio& audio, double rms_db, double peak_cap_db) {
    const double r = rms(audio);
    const double p = peak(audio);
    if (r <= 0.0 || p <= 0.0) {
        return;
    }
    apply_gain(audio, std::min(from_db(rms_db) / r, from_db(peak_cap_db) / p));
}

}  // namespace synth
