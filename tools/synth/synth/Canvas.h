// The workspace of a one-shot effect: a mono buffer of fixed length that notes, noise sweeps
// and a room are laid onto.
#pragma once

#include <vector>

#include "synth/Audio.h"
#include "synth/Echo.h"
#include "synth/Filter.h"
#include "synth/Reverb.h"
#include "synth/Rng.h"
#include "synth/Voice.h"

namespace synth {

// Filtered noise whose band moves from one centre to another while it sounds.
struct NoiseSweep {
    FilterMode mode = FilterMode::BandPass;
    double q = 0.9;
    double centre_from = 800.0;  // Hz
    double centre_to = 800.0;    // Hz
    double sweep_seconds = 0.3;  // time to reach `centre_to`
    Adsr env;
    double gate = 0.0;  // seconds the noise is held before its release
};

class Canvas {
  public:
    Canvas(int sample_rate, double seconds);

    int sample_rate() const { return audio_.sample_rate; }

    // Mixes `sound` in from `at` seconds; whatever runs past the end is cut.
    void add(const std::vector<float>& sound, double at, double gain);
    void add_note(const Patch& patch, double freq, double at, double gate, double velocity,
                  Rng& rng);
    void add_noise(const NoiseSweep& sweep, double at, double gain, Rng& rng);

    // Echo and room over the whole buffer, tails cut at its end.
    void add_room(const ReverbSettings& reverb, const EchoSettings& echo = {});

    Audio take() { return std::move(audio_); }

  private:
    Audio audio_;
};

std::vector<float> render_noise(const NoiseSweep& sweep, int sample_rate, Rng& rng);

}  // namespace synth
