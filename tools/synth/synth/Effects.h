// The game's one-shot sound effects, each drawn to fit what happens on screen while it plays.
// They come out unmastered; the clip table sets their level and edges.
#pragma once

#include "synth/Audio.h"

namespace synth::effects {

inline constexpr int kSampleRate = 44100;

Audio button_click();      // a tiny soft tick
Audio touch_block();       // a muted wooden knock as a block lands
Audio swipe();             // an airy whoosh as a page slides
Audio glass_break();       // a shimmer of glassy notes as the blocks fall away
Audio stage_clear();       // a rising arpeggio into a bell chord as the clear popup rises
Audio cat_punch();         // a soft pop and boing as the cat strikes
Audio new_object_pop();    // a bubble and bling as one planet object pops in
Audio new_object_chime();  // a magical glissando as the new object is shown
Audio story_swell();       // a swelling glow before a finished big map appears
Audio story_reveal();      // a bright bloom as the finished picture pops in

}  // namespace synth::effects
