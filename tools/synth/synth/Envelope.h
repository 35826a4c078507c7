// Amplitude over a note's life: a smooth attack, a decay towards a sustain level, a release.
#pragma once

namespace synth {

struct Adsr {
    double attack = 0.005;  // seconds from silence to full level
    double decay = 0.3;     // time constant of the fall towards `sustain`, seconds
    double sustain = 0.0;   // level held while the key is down
    double release = 0.2;   // time constant of the fall after the key is let go, seconds
};

// Level at `t` seconds after note-on for a key held `gate` seconds.
double adsr_level(const Adsr& env, double t, double gate);

// Seconds after note-on when the level has fallen below −70 dB and the note can end.
double adsr_tail(const Adsr& env, double gate);

}  // namespace synth
