// Songs as tracks of step patterns through an echo and a room, rendered either as one seamless
// loop (the tails of the last bars ring on over the first) or as a straight performance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "synth/Audio.h"
#include "synth/Echo.h"
#include "synth/Reverb.h"
#include "synth/Scale.h"
#include "synth/Voice.h"

namespace synth {

struct Track {
    std::string name;
    Patch patch;
    Scale scale;
    std::string pattern;  // see Pattern.h; repeated to fill the song
    double gain = 1.0;
    double pan = 0.0;     // −1 left .. +1 right
    double gate = 0.9;    // part of the written length the key is held
    double swing = 0.0;   // lateness of every second step, in steps
    double jitter = 0.0;  // seeded lateness up to this many seconds, for a played feel
    double echo_send = 0.0;
    double reverb_send = 0.0;
};

struct Song {
    std::string name;
    int sample_rate = 22050;
    double bpm = 90.0;
    int steps_per_beat = 2;
    int length_steps = 64;
    std::vector<Track> tracks;
    EchoSettings echo;
    ReverbSettings reverb;
    double echo_to_reverb = 0.5;  // how much of the echo also goes into the room
    std::uint64_t seed = 1;
};

std::size_t step_frames(const Song& song);
std::size_t loop_frames(const Song& song);

// One period that joins its own start seamlessly when played on repeat.
// Throws std::invalid_argument for a pattern that does not fit the song.
Audio render_loop(const Song& song);

// `repeats` periods played from silence, cut at the end of the last one.
Audio render_performance(const Song& song, int repeats);

}  // namespace synth
