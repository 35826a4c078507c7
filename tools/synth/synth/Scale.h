// Musical scales: turns a scale degree (any integer, negative below the root) into a pitch.
#pragma once

#include <vector>

namespace synth {

struct Scale {
    int root_midi = 60;
    std::vector<int> steps;  // semitones above the root within one octave, ascending, first 0

    int midi(int degree) const;
    double hz(int degree) const;
};

Scale major_scale(int root_midi);
Scale major_pentatonic(int root_midi);

double midi_to_hz(double midi);

}  // namespace synth
