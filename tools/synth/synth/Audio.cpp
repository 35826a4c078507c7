/*
 * Creates, measures and scales sample buffers for the rest of the synthesiser. The measures run
 * over the interleaved samples of all channels together, so a stereo buffer gives one figure, as a
 * linear gain that to_db() turns into decibels. Gains and fades change the buffer in place and
 * leave its length and format alone. Only the fades work by frame, so that the channels of one
 * moment get the same factor.
 */
#include "synth/Audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Audio make_silence(int sample_rate, int channels, std::size_t frames) {
    Audio audio;
    audio.sample_rate = sample_rate;
    audio.channels = channels;
    audio.samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    return audio;
}

double peak(const Audio& audio) {
    double result = 0.0;
    for (const float s : audio.samples) {
        result = std::max(result, static_cast<double>(std::fabs(s)));
    }
    return result;
}

double rms(const Audio& audio) {
    // An empty buffer counts as silence; without this the division below would be 0 / 0.
    if (audio.samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float s : audio.samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(audio.samples.size()));
}

double mean(const Audio& audio) {
    if (audio.samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float s : audio.samples) {
        sum += s;
    }
    return sum / static_cast<double>(audio.samples.size());
}

// The floor keeps silence finite: a gain of 0 becomes 1e-12, which reads as -240 dB instead of
// minus infinity.
double to_db(double gain) {
    return 20.0 * std::log10(std::max(gain, 1e-12));
}

// Amplitude decibels, hence 20 and not 10: -6 dB gives about 0.501 and -20 dB gives 0.1.
double from_db(double db) {
    return std::pow(10.0, db / 20.0);
}

void apply_gain(Audio& audio, double gain) {
    for (float& s : audio.samples) {
        s = static_cast<float>(s * gain);
    }
}

namespace {

// 0 at i = 0, rising smoothly to 1 at i = length.
double ramp(std::size_t i, std::size_t length) {
    // Half a cosine period: a quarter of the way gives about 0.146, halfway 0.5. A length of 0
    // would divide by zero, but the fade loops do not run then.
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / length);
}

}  // namespace

void fade_edges(Audio& audio, double fade_in_seconds, double fade_out_seconds) {
    const std::size_t frames = audio.frames();
    const auto channels = static_cast<std::size_t>(audio.channels);
    // Negative times count as 0 and long ones stop at the buffer's length, which keeps the indices
    // below in range. If the two fades overlap, their factors multiply.
    const auto to_frames = [&](double seconds) {
        const auto n =
            static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * audio.sample_rate));
        return std::min(n, frames);
    };
    const std::size_t in = to_frames(fade_in_seconds);
    const std::size_t out = to_frames(fade_out_seconds);
    for (std::size_t i = 0; i < in; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            audio.samples[i * channels + c] *= static_cast<float>(ramp(i, in));
        }
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Counts back from the last frame, so i = 0 puts the ramp's zero on the very end of the
        // sound.
        const std::size_t frame = frames - 1 - i;
        for (std::size_t c = 0; c < channels; ++c) {
            audio.samples[frame * channels + c] *= static_cast<float>(ramp(i, out));
        }
    }
}

}  // namespace synth
