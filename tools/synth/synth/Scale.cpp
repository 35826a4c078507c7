/*
 * Maps scale degrees to MIDI notes and then to hertz, repeating the step list every 12 semitones
 * in both directions.
 */
#include "synth/Scale.h"

#include <cmath>

namespace synth {

int Scale::midi(int degree) const {
    const int size = static_cast<int>(steps.size());
    if (size == 0) {
        return root_midi;
    }
    // Floor division, so degree −1 is the top step of the octave below.
    int octave = degree / size;
    int index = degree % size;
    // With seven steps, -3 divides to octave 0 and remainder -3, corrected to octave -1 and index
    // 4: from root 53 that is 53 − 12 + 7 = 48.
    if (index < 0) {
        index += size;
        --octave;
    }
    return root_midi + 12 * octave + steps[static_cast<std::size_t>(index)];
}

double Scale::hz(int degree) const {
    return midi_to_hz(midi(degree));
}

Scale major_scale(int root_midi) {
    return Scale{root_midi, {0, 2, 4, 5, 7, 9, 11}};
}

Scale major_pentatonic(int root_midi) {
    return Scale{root_midi, {0, 2, 4, 7, 9}};
}

double midi_to_hz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

}  // namespace synth
