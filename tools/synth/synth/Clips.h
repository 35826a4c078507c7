// The table of the game's clips: each name with how it is made and how loud it ends up.
#pragma once

#include <span>
#include <string_view>

#include "synth/Audio.h"

namespace synth {

enum class ClipKind { Effect, Music };

struct ClipRecipe {
    std::string_view name;  // also the file name, without ".wav"
    ClipKind kind;
    Audio (*render)();  // unmastered sound
    double level_db;    // effects: peak; music: loudness (RMS)
    double fade_out;    // effects: seconds of fade at the end
};

std::span<const ClipRecipe> clip_recipes();

// Null when no clip has this name.
const ClipRecipe* find_clip(std::string_view name);

// Rendered and mastered, ready to be written.
Audio render_clip(const ClipRecipe& recipe);

}  // namespace synth
