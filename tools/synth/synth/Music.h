// The three music loops: intro (dreamy, slow), main (warm, relaxed), game (light, focused).
#pragma once

#include "synth/Sequencer.h"

namespace synth::music {

Song intro_song();
Song main_song();
Song game_song();

}  // namespace synth::music
