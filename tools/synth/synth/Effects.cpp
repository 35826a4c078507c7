/*
 * Draws the one-shot effects, each on a canvas of its own: notes and noise sweeps are laid down at
 * chosen times, the room comes last where there is one, and the buffer is moved out. Pitches are
 * scale degrees, so a sound changes key with its scale. Each effect seeds its own random source
 * from a fixed text equal to its clip name, so effects do not disturb one another's draws. Within
 * an effect the calls share that source, so adding or reordering them can change the random
 * details of later ones.
 */
#include "synth/Effects.h"

#include <cmath>

#include "synth/Canvas.h"
#include "synth/Instruments.h"
#include "synth/Rng.h"
#include "synth/Scale.h"

namespace synth::effects {

namespace {

// Effects heard over the game music sit in its key, D major; those of the main screen in G.
const Scale kGameKey = major_scale(74);           // D5
// Seven degrees to the octave: degree 0 is the root, 7 the octave above it and -7 the octave
// below.
const Scale kMainKey = major_scale(79);           // G5
// Pentatonic scales have five degrees to the octave, so degree 5 is the octave here, where the
// major scales need 7. With no semitone steps, randomly chosen notes do not clash.
const Scale kGameSparkle = major_pentatonic(86);  // D6
const Scale kMainSparkle = major_pentatonic(91);  // G6

// `count` short glassy notes from `first` to `last` seconds, thinning out and fading as they go.
void sparkle(Canvas& canvas, const Scale& scale, int low, int high, int count, double first,
             double last, double loudness, Rng& rng) {
    const Patch tinkle = instruments::glass();
    // Lies outside the range, so the first note is never taken for a repeat.
    int previous = low - 1;
    for (int i = 0; i < count; ++i) {
        const double progress = static_cast<double>(i) / count;
        // Spreads the draw over both ends of the range: with low 3 and high 9 there are seven
        // choices, and a draw of 0.5 gives 3 + 3 = 6.
        int degree = low + static_cast<int>(rng.uniform() * (high - low + 1));
        // A repeat moves up one degree, or back to the lowest from the top, so neighbouring notes
        // differ as long as the range has more than one degree.
        if (degree == previous) {
            degree = degree < high ? degree + 1 : low;
        }
        previous = degree;
        // The power above 1 crowds the notes at the start and widens the gaps later. With 20 notes
        // from 0.02 to 0.6 s, note 10 falls at about 0.21 s rather than 0.31, before up to 15 ms
        // of random delay. Progress stays below 1, so `last` itself is not reached by the curve.
        const double at = first + (last - first) * std::pow(progress, 1.6) + rng.range(0.0, 0.015);
        // The fade takes the loudness down towards 45 percent, and the random factor keeps the
        // notes from sounding mechanical.
        const double velocity = loudness * (1.0 - 0.55 * progress) * rng.range(0.7, 1.0);
        canvas.add_note(tinkle, scale.hz(degree), at, 0.05, velocity, rng);
    }
}

}  // namespace

Audio button_click() {
    Rng rng(seed_from("eft_Btn_Click"));
    // The canvas length is the clip's length: 0.07 s is 3087 frames, and anything still ringing
    // then is cut.
    Canvas canvas(kSampleRate, 0.07);
    Patch tick;
    tick.partials = {{1.0, 1.0, 0.012}, {0.5, 0.35, 0.01}, {2.0, 0.15, 0.006}};
    tick.env = {0.0008, 0.02, 0.0, 0.01};
    tick.pitch_from = 1.2;
    tick.pitch_glide = 0.004;
    tick.noise_gain = 0.2;
    tick.noise_decay = 0.002;
    tick.noise_centre = 5000.0;
    canvas.add_note(tick, kGameKey.hz(7), 0.0, 0.01, 1.0, rng);  // D6
    return canvas.take();
}

Audio touch_block() {
    Rng rng(seed_from("game_TouchBlock"));
    Canvas canvas(kSampleRate, 0.16);
    // Negative degrees walk down the scale from the root: D5, C#5, B4, A4.
    canvas.add_note(instruments::wood_tok(), kGameKey.hz(-3), 0.0, 0.02, 1.0, rng);  // A4
    // With no echo settings given, the echo keeps its default time of 0 and adds nothing.
    canvas.add_room({0.3, 0.6, 1.0, 0.12});
    return canvas.take();
}

Audio swipe() {
    Rng rng(seed_from("ui_Swipe"));
    Canvas canvas(kSampleRate, 0.42);
    // The main layer is a band of noise climbing three octaves, from 400 to 3200 Hz, in 0.3 s.
    NoiseSweep air;
    air.q = 1.4;
    air.centre_from = 400.0;
    air.centre_to = 3200.0;
    air.sweep_seconds = 0.3;
    air.env = {0.16, 0.09, 0.0, 0.05};
    air.gate = 0.25;
    canvas.add_noise(air, 0.0, 1.0, rng);
    // Starts as a copy, so the envelope, gate and sweep time stay those of `air` and both layers
    // swell and fade together. Later changes to `air` above this line reach this layer too.
    NoiseSweep body = air;
    body.mode = FilterMode::LowPass;
    body.q = 0.6;
    body.centre_from = 700.0;
    body.centre_to = 1200.0;
    // A quarter of the other layer's gain: it adds weight below the moving band without hiding it.
    canvas.add_noise(body, 0.0, 0.25, rng);
    canvas.add_room({0.4, 0.5, 1.0, 0.15});
    return canvas.take();
}

Audio glass_break() {
    Rng rng(seed_from("game_GlassDistroy"));
    Canvas canvas(kSampleRate, 1.4);
    // The impact itself: a burst held for 20 ms, with its whole downward sweep inside that time.
    NoiseSweep crack;
    crack.q = 1.8;
    crack.centre_from = 3200.0;
    crack.centre_to = 2400.0;
    crack.sweep_seconds = 0.02;
    crack.env = {0.001, 0.012, 0.0, 0.01};
    crack.gate = 0.02;
    canvas.add_noise(crack, 0.0, 0.6, rng);
    // Sets no sweep time, so the default of 0.3 s applies, which matches the gate below.
    NoiseSweep hiss;
    hiss.mode = FilterMode::HighPass;
    hiss.q = 0.7;
    hiss.centre_from = 5500.0;
    hiss.centre_to = 7500.0;
    hiss.env = {0.004, 0.16, 0.0, 0.1};
    hiss.gate = 0.3;
    canvas.add_noise(hiss, 0.0, 0.25, rng);
    // The notes start 20 ms in, as the crack's gate ends, and stop being struck by about 0.6 s,
    // which leaves the rest of the 1.4 s for ringing and room.
    sparkle(canvas, kGameSparkle, 3, 9, 20, 0.02, 0.6, 0.8, rng);
    canvas.add_room({0.45, 0.25, 1.0, 0.3});
    return canvas.take();
}

Audio stage_clear() {
    Rng rng(seed_from("game_Clear"));
    Canvas canvas(kSampleRate, 1.5);
    const Patch mallet = instruments::marimba();
    const Patch bell = instruments::celesta();
    const int rising[] = {0, 2, 4, 7};  // D5 F#5 A5 D6
    for (int i = 0; i < 4; ++i) {
        // The four notes start at 0, 0.075, 0.15 and 0.225 s, each a little stronger than the
        // last, from 0.7 to 0.85, with the bell doubling the mallet at half velocity.
        const double at = 0.075 * i;
        const double velocity = 0.7 + 0.05 * i;
        canvas.add_note(mallet, kGameKey.hz(rising[i]), at, 0.05, velocity, rng);
        canvas.add_note(bell, kGameKey.hz(rising[i]), at, 0.05, 0.5 * velocity, rng);
    }
    // The chord enters at 0.3 s, exactly one arpeggio step after the last rising note, so changing
    // the 0.075 spacing means moving this time as well.
    for (const int degree : {9, 11, 14}) {  // F#6 A6 D7
        canvas.add_note(bell, kGameKey.hz(degree), 0.3, 0.6, 0.75, rng);
    }
    canvas.add_note(mallet, kGameKey.hz(0), 0.3, 0.3, 0.6, rng);
    sparkle(canvas, kGameSparkle, 6, 9, 3, 0.38, 0.55, 0.35, rng);
    // The echo time of 0.15 s is two arpeggio steps, so the repeats fall in the rhythm.
    canvas.add_room({0.65, 0.35, 1.0, 0.3}, {0.15, 0.25, 0.4, 0.15});
    return canvas.take();
}

Audio cat_punch() {
    Rng rng(seed_from("game_CatPunch"));
    Canvas canvas(kSampleRate, 0.45);
    Patch pop;
    pop.partials = {{1.0, 1.0, 0.0}, {2.0, 0.15, 0.02}};
    pop.env = {0.001, 0.025, 0.0, 0.02};
    pop.pitch_from = 0.35;
    pop.pitch_glide = 0.012;
    canvas.add_note(pop, kGameKey.hz(2), 0.0, 0.03, 0.8, rng);  // rises to F#5

    Patch boing;
    boing.wave = Wave::Triangle;
    boing.env = {0.004, 0.14, 0.0, 0.08};
    boing.pitch_from = 0.6;
    boing.pitch_glide = 0.03;
    boing.vibrato_rate = 11.0;
    boing.vibrato_depth = 2.2;
    boing.vibrato_decay = 0.18;
    boing.cutoff = 1600.0;
    // Starts 12 ms in, when the pop's glide time has run out, so the two read as a strike and its
    // rebound rather than one blurred onset.
    canvas.add_note(boing, kGameKey.hz(-7), 0.012, 0.2, 1.0, rng);  // D4
    canvas.add_room({0.35, 0.5, 1.0, 0.12});
    return canvas.take();
}

Audio new_object_pop() {
    Rng rng(seed_from("main_GetNewObj"));
    Canvas canvas(kSampleRate, 0.35);
    Patch bubble;
    bubble.partials = {{1.0, 1.0, 0.0}, {2.0, 0.1, 0.02}};
    bubble.env = {0.002, 0.05, 0.0, 0.03};
    bubble.pitch_from = 0.55;
    bubble.pitch_glide = 0.03;
    canvas.add_note(bubble, kMainKey.hz(0), 0.0, 0.05, 0.9, rng);  // G5
    const Patch bling = instruments::glass();
    // The first glassy note waits until just after the bubble's 30 ms glide, and the second
    // follows 15 ms later and softer, so the pop is heard first.
    canvas.add_note(bling, kMainKey.hz(7), 0.035, 0.05, 0.55, rng);  // G6
    canvas.add_note(bling, kMainKey.hz(11), 0.05, 0.05, 0.35, rng);  // D7
    canvas.add_room({0.45, 0.4, 1.0, 0.2});
    return canvas.take();
}

Audio new_object_chime() {
    Rng rng(seed_from("main_GetNewObjEftSound"));
    Canvas canvas(kSampleRate, 1.5);
    const Patch bell = instruments::celesta();
    const Scale run = major_pentatonic(79);  // G5 upwards
    // Eleven notes 30 ms apart cover two pentatonic octaves, G5 to G7, ending at 0.3 s. The
    // velocity grows from 0.45 to 0.85, leading into the chord.
    for (int i = 0; i <= 10; ++i) {
        canvas.add_note(bell, run.hz(i), 0.03 * i, 0.05, 0.45 + 0.04 * i, rng);
    }
    // Enters at 0.36 s, two steps of the run after its last note, and tops out on the same G7 the
    // run reached.
    for (const int degree : {7, 9, 11, 14}) {  // G6 B6 D7 G7
        canvas.add_note(bell, kMainKey.hz(degree), 0.36, 0.5, 0.7, rng);
    }
    const Patch keys = instruments::soft_keys();
    canvas.add_note(keys, kMainKey.hz(-7), 0.36, 0.5, 0.5, rng);   // G4
    canvas.add_note(keys, kMainKey.hz(-3), 0.36, 0.5, 0.45, rng);  // D5
    // Starts after the chord has been struck and thins out towards 1.0 s, leaving half a second
    // for the tail.
    sparkle(canvas, kMainSparkle, 2, 8, 6, 0.45, 1.0, 0.4, rng);
    canvas.add_room({0.8, 0.35, 1.0, 0.35}, {0.18, 0.3, 0.4, 0.2});
    return canvas.take();
}

Audio story_swell() {
    Rng rng(seed_from("main_GetNewStoryBgSound"));
    Canvas canvas(kSampleRate, 1.5);
    // Takes the pad instrument for its tone but replaces the envelope and filter figures, since
    // the swell has to fit into 1.5 s.
    Patch pad = instruments::warm_pad();
    pad.env = {0.38, 0.5, 0.5, 0.45};
    pad.cutoff = 1500.0;
    pad.cutoff_env = 0.35;
    pad.cutoff_decay = 0.25;
    for (const int degree : {-14, -10, -6, -5}) {  // G3 D4 A4 B4
        canvas.add_note(pad, kMainKey.hz(degree), 0.0, 0.45, 0.6, rng);
    }
    NoiseSweep rise;
    rise.q = 1.2;
    rise.centre_from = 600.0;
    rise.centre_to = 5000.0;
    // The sweep reaches its top at 0.4 s, the moment the gate ends, so the noise stops climbing
    // just as it is released.
    rise.sweep_seconds = 0.4;
    rise.env = {0.35, 0.25, 0.0, 0.2};
    rise.gate = 0.4;
    canvas.add_noise(rise, 0.0, 0.25, rng);
    Patch shimmer;
    shimmer.partials = {{1.0, 1.0, 0.0}, {2.0, 0.1, 0.0}};
    // With the start at 0.05 s, the attack of 0.3 s tops out at 0.35 s, close to the 0.35 s of the
    // noise and the 0.38 s of the pad, so the layers crest together.
    shimmer.env = {0.3, 0.6, 0.3, 0.4};
    shimmer.vibrato_rate = 6.0;
    shimmer.vibrato_depth = 0.12;
    for (const int degree : {4, 7}) {  // D6 G6
        canvas.add_note(shimmer, kMainKey.hz(degree), 0.05, 0.5, 0.25, rng);
    }
    canvas.add_room({0.85, 0.3, 1.0, 0.4});
    return canvas.take();
}

Audio story_reveal() {
    Rng rng(seed_from("main_GetNewStoryImg"));
    Canvas canvas(kSampleRate, 1.3);
    const Patch bell = instruments::celesta();
    const int chord[] = {0, 2, 4, 7};  // G5 B5 D6 G6, strummed
    // The chord notes start 12 ms apart, the last at 0.036 s: close enough to be heard as one
    // strummed chord.
    for (int i = 0; i < 4; ++i) {
        canvas.add_note(bell, kMainKey.hz(chord[i]), 0.012 * i, 0.3, 0.8, rng);
    }
    Patch bloom = instruments::round_bass();
    // A sustain of 0 lets the bass die away by itself after the hit instead of holding under the
    // chord.
    bloom.env = {0.01, 0.4, 0.0, 0.3};
    canvas.add_note(bloom, kMainKey.hz(-14), 0.0, 0.2, 0.6, rng);  // G3
    const Patch keys = instruments::soft_keys();
    canvas.add_note(keys, kMainKey.hz(-7), 0.0, 0.3, 0.5, rng);   // G4
    canvas.add_note(keys, kMainKey.hz(-3), 0.0, 0.3, 0.45, rng);  // D5
    // Begins at 0.08 s, once the strum is complete, so the random notes do not blur the chord's
    // attack.
    sparkle(canvas, kMainSparkle, 2, 8, 6, 0.08, 0.5, 0.45, rng);
    canvas.add_room({0.75, 0.35, 1.0, 0.32}, {0.12, 0.25, 0.4, 0.15});
    return canvas.take();
}

}  // namespace synth::effects
