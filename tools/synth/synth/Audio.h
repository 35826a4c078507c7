// A buffer of float samples with its format: the unit every stage of the synthesiser passes on.
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

struct Audio {
    int sample_rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved frames, full scale is ±1

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const { return static_cast<double>(frames()) / sample_rate; }
};

Audio make_silence(int sample_rate, int channels, std::size_t frames);

double peak(const Audio& audio);
double rms(const Audio& audio);
double mean(const Audio& audio);

double to_db(double gain);
double from_db(double db);

void apply_gain(Audio& audio, double gain);

// Raised-cosine ramps at both ends, so a one-shot starts and stops on an exact zero.
void fade_edges(Audio& audio, double fade_in_seconds, double fade_out_seconds);

}  // namespace synth
