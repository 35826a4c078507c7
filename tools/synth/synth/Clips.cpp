/*
 * Ties each clip name to a render function and its mastering figures, and turns a table entry into
 * a finished sound. render_clip() calls the entry's function for the raw sound, then picks the
 * music or the effect mastering by the entry's kind. The table is constant and lives as long as
 * the program, so the span and the pointers handed out stay valid. A new clip needs only a render
 * function and a row here.
 */
#include "synth/Clips.h"

#include <array>

#include "synth/Effects.h"
#include "synth/Master.h"
#include "synth/Music.h"
#include "synth/Sequencer.h"

namespace synth {

namespace {

// Music stays well below the effects (their loudest moments 6 dB or more above its loudness),
// so a click or a chime is always heard over it.
constexpr double kMusicPeakCapDb = -12.0;
constexpr double kMusicRmsDb = -26.0;
// Effects are set by peak and music by RMS, so this figure and the one above are not on the same
// scale; the music's peak cap is the one to compare, 9 dB lower.
constexpr double kEffectPeakDb = -3.0;
// The page swipe can be started twice at the same moment; two plays must not clip.
constexpr double kSwipePeakDb = -6.0;

// The table holds plain functions that take nothing and return Audio, so each song gets a small
// wrapper that renders its loop.
Audio intro() {
    return render_loop(music::intro_song());
}
Audio main_theme() {
    return render_loop(music::main_song());
}
Audio game() {
    return render_loop(music::game_song());
}

constexpr std::array kRecipes = {
    ClipRecipe{"bgm_Intro", ClipKind::Music, intro, kMusicRmsDb, 0.0},
    ClipRecipe{"bgm_Main", ClipKind::Music, main_theme, kMusicRmsDb, 0.0},
    ClipRecipe{"bgm_Game", ClipKind::Music, game, kMusicRmsDb, 0.0},
    ClipRecipe{"ui_Swipe", ClipKind::Effect, effects::swipe, kSwipePeakDb, 0.05},
    ClipRecipe{"game_TouchBlock", ClipKind::Effect, effects::touch_block, kEffectPeakDb, 0.03},
    ClipRecipe{"game_GlassDistroy", ClipKind::Effect, effects::glass_break, kEffectPeakDb, 0.25},
    ClipRecipe{"game_Clear", ClipKind::Effect, effects::stage_clear, kEffectPeakDb, 0.5},
    ClipRecipe{"game_CatPunch", ClipKind::Effect, effects::cat_punch, kEffectPeakDb, 0.06},
    ClipRecipe{"main_GetNewStoryImg", ClipKind::Effect, effects::story_reveal, kEffectPeakDb, 0.3},
    ClipRecipe{"main_GetNewStoryBgSound", ClipKind::Effect, effects::story_swell, kEffectPeakDb,
               0.5},
    ClipRecipe{"main_GetNewObj", ClipKind::Effect, effects::new_object_pop, kEffectPeakDb, 0.1},
    ClipRecipe{"main_GetNewObjEftSound", ClipKind::Effect, effects::new_object_chime, kEffectPeakDb,
               0.35},
    ClipRecipe{"eft_Btn_Click", ClipKind::Effect, effects::button_click, kEffectPeakDb, 0.02},
};

}  // namespace

std::span<const ClipRecipe> clip_recipes() {
    return kRecipes;
}

const ClipRecipe* find_clip(std::string_view name) {
    // Names match exactly, including case and the odd spellings in the table.
    for (const ClipRecipe& recipe : kRecipes) {
        if (recipe.name == name) {
            return &recipe;
        }
    }
    return nullptr;
}

Audio render_clip(const ClipRecipe& recipe) {
    Audio audio = recipe.render();
    // The kind decides how `level_db` is read, as RMS for music and as peak for effects, so a row
    // with the wrong kind would be mastered to the wrong measure.
    if (recipe.kind == ClipKind::Music) {
        master_music(audio, recipe.level_db, kMusicPeakCapDb);
    } else {
        master_effect(audio, recipe.level_db, recipe.fade_out);
    }
    return audio;
}

}  // namespace synth
