// The last step of every clip: level, DC and edges.
#pragma once

#include "synth/Audio.h"

namespace synth {

// Removes DC, ramps both ends to exact zeros and sets the peak to `peak_db` dBFS.
void master_effect(Audio& audio, double peak_db, double fade_out_seconds);

// Sets the loudness to `rms_db` dBFS unless that would lift the peak above `peak_cap_db`.
// The ends are left alone: they are the loop's seam.
void master_music(Audio& audio, double rms_db, double peak_cap_db);

}  // namespace synth
