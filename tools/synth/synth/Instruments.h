// The instrument patches the game's clips are played on: mallets, bells, soft keys and pads.
#pragma once

#include "synth/Voice.h"

namespace synth::instruments {

Patch music_box();   // thin bright tine, long ring: the intro's melody
Patch celesta();     // rounder bell for chimes and sparkles
Patch glass();       // short, slightly inharmonic tinkle
Patch kalimba();     // plucked tine with a wooden knock
Patch marimba();     // soft mallet on a wooden bar
Patch wood_tok();    // muted wooden knock, no ring
Patch soft_keys();   // warm electric-piano-like FM tone
Patch dream_pad();   // slow detuned triangles
Patch warm_pad();    // filtered detuned saws, opening slowly
Patch round_bass();  // sine bass with a little second harmonic
Patch pluck_bass();  // triangle bass with a closing filter
Patch shaker();      // pure noise tick for light rhythm

}  // namespace synth::instruments
