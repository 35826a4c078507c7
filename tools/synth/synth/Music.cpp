/*
 * Writes the three loops as data: each function fills a Song with tempo, effects, seed and tracks,
 * whose notes are text in the notation of Pattern.h. Chord lists become such text through comp,
 * and lists of chord tones through arpeggio. A bar is 8 steps throughout, so a chord list needs
 * length_steps / 8 entries: 8 for 64 steps, 12 for 96. Within a song the pitched tracks have roots
 * whole octaves apart, so a degree names the same note of the key in each of them.
 */
#include "synth/Music.h"

#include <string>
#include <vector>

#include "synth/Instruments.h"

namespace synth::music {

namespace {

using Chord = std::string;  // degrees joined by '+', as written in a pattern

// One bar per chord: every "x" of `rhythm` plays the chord, keeping any '!' or '?' after it.
std::string comp(const std::vector<Chord>& chords, const std::string& rhythm) {
    std::string out;
    for (const Chord& chord : chords) {
        for (const char c : rhythm) {
            // Everything but 'x' is copied as it stands, so a mark right after the 'x' lands on
            // the chord: "0+2" with "x? - x -" gives "0+2? - 0+2 -". A space between 'x' and '?'
            // would split them into two tokens.
            out += c == 'x' ? chord : std::string(1, c);
        }
        out += " | ";
    }
    return out;
}

// One step of an arpeggio, free of any particular chord, so one shape can run over a whole
// progression.
struct Pick {
    std::size_t tone;  // index into the chord's tones, low to high
    bool soft;
};

// One bar per chord, one step per pick of its tones.
std::string arpeggio(const std::vector<std::vector<int>>& chords, const std::vector<Pick>& shape) {
    std::string out;
    for (const std::vector<int>& tones : chords) {
        for (const Pick& pick : shape) {
            // The remainder lets a shape made for four tones run on a smaller chord: tone 3 of a
            // three-note chord wraps to its lowest. A chord with no tones would divide by zero, so
            // each needs at least one.
            out += std::to_string(tones[pick.tone % tones.size()]) + (pick.soft ? "? " : " ");
        }
        out += "| ";
    }
    return out;
}

// Fills in what every track here must have; gain, pan, sends and timing keep Track's defaults
// until the caller sets them.
Track track(std::string name, Patch patch, Scale scale, std::string pattern) {
    Track t;
    t.name = std::move(name);
    t.patch = std::move(patch);
    t.scale = std::move(scale);
    t.pattern = std::move(pattern);
    return t;
}

}  // namespace

// F major, 64 bpm, eight bars of slow chords under a music box; the last bar hangs on a
// suspended chord that the first bar resolves.
Song intro_song() {
    Song song;
    song.name = "bgm_Intro";
    song.bpm = 64.0;
    song.steps_per_beat = 2;
    song.length_steps = 64;
    song.seed = 11;
    song.reverb = {0.88, 0.45, 1.0, 0.42};
    // The first echo value follows the tempo in all three songs, at one and a half steps: 60 / 64
    // / 2 ≈ 0.469 s a step, times 1.5, is 0.703. A new bpm needs a new value here to keep that
    // ratio.
    song.echo = {0.703, 0.38, 0.45, 0.3};

    const std::vector<Chord> chords = {"0+2+4+6", "-2+0+2+4", "-4+-2+0+4", "-3+0+1+4",
                                       "0+2+4+6", "-1+1+2+4", "-4+-2+0+2", "-3+0+1+5"};
    Track pad =
        track("pad", instruments::dream_pad(), major_scale(53), comp(chords, "x? - - - - - - -"));
    pad.gate = 1.0;
    pad.gain = 0.26;
    pad.reverb_send = 0.6;

    // Adjacent literals join with nothing between them, so the '|' that ends a line also keeps its
    // last token apart from the next. Without it the closing "-" and the following "0" would read
    // as "-0", a valid note, and the track would come out a step short with no error. In bar 6 the
    // bass takes -5, an A, below the pad's E, G, A and C; in the other bars it doubles the pad's
    // lowest note an octave down.
    Track bass = track("bass", instruments::round_bass(), major_scale(41),
                       "0 - - - - - - - | -2 - - - - - - - | -4 - - - - - - - | -3 - - - - - - - |"
                       "0 - - - - - - - | -5 - - - - - - - | -4 - - - - - - - | -3 - - - - - - -");
    bass.gain = 0.26;
    bass.gate = 0.95;
    bass.reverb_send = 0.25;

    Track melody =
        track("melody", instruments::music_box(), major_scale(77),
              "4 - - 2 - 1 0 - | 2 - - - 5 - 4 - | 1 - - 2 4 - - - | 1 - - - - - . . |"
              "4 - - 2 - 1 0 - | 2 - - 4 - 6? - 4 | 5 - - 4 - 2 - 1 | 1 - - - - - 2? 1?");
    melody.gain = 0.2;
    melody.pan = -0.2;
    melody.jitter = 0.012;
    melody.echo_send = 0.35;
    melody.reverb_send = 0.55;

    Track sparkle = track("sparkle", instruments::celesta(), major_scale(77),
                          ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
                          ". 7? . 9? . 11? . 9? | . 8? . 9? . 11? . 13? |"
                          ". 6? . 8? . 10? . 8? | . 7? . 8? . 11? . . ");
    sparkle.gain = 0.08;
    sparkle.pan = 0.45;
    sparkle.jitter = 0.01;
    sparkle.echo_send = 0.5;
    sparkle.reverb_send = 0.7;

    // The list takes copies, so a track's settings must be complete before this line; later
    // changes to the local variables would not reach the song.
    song.tracks = {pad, bass, melody, sparkle};
    return song;
}

// G major, 80 bpm with a little swing: soft keys on a 3-3-2 rhythm, a plucked bass, a kalimba
// tune and a faint shaker.
Song main_song() {
    Song song;
    song.name = "bgm_Main";
    song.bpm = 80.0;
    song.steps_per_beat = 2;
    song.length_steps = 64;
    song.seed = 23;
    song.reverb = {0.72, 0.5, 0.9, 0.28};
    song.echo = {0.5625, 0.3, 0.5, 0.18};

    const std::vector<Chord> chords = {"0+2+4+6", "-2+0+2+4", "-2+0+2+3", "-3+-1+1+3",
                                       "0+2+4+6", "-1+1+2+4", "-2+0+2+3", "-3+0+1+3"};
    // The first bar expands to "0+2+4+6 - - 0+2+4+6? - - 0+2+4+6? -": one normal stroke, then two
    // soft ones, each held until the next.
    Track keys =
        track("keys", instruments::soft_keys(), major_scale(55), comp(chords, "x - - x? - - x? -"));
    keys.gain = 0.16;
    keys.pan = 0.15;
    // The bass, melody and shaker use the same 0.12, so change the four together or their
    // off-beats will no longer line up. The pad needs none, as it starts notes only on the first
    // step of a bar.
    keys.swing = 0.12;
    keys.jitter = 0.006;
    keys.reverb_send = 0.35;

    // Shares both chords and root with the keys, so it holds the very pitches they strike, and an
    // edit to the list moves both.
    Track pad =
        track("pad", instruments::warm_pad(), major_scale(55), comp(chords, "x? - - - - - - -"));
    pad.gate = 1.0;
    pad.gain = 0.09;
    pad.reverb_send = 0.4;

    // The bass supplies the root where the keys' lowest note is another chord tone. In bars 3 and
    // 7 the keys play E, G, B and C over its C, and in bar 6 F sharp, A, B and D over its B.
    Track bass =
        track("bass", instruments::pluck_bass(), major_scale(43),
              "0 - - - - 4? - - | -2 - - - - 2? - - | -4 - - - - 0? - - | -3 - - - - 1? - - |"
              "0 - - - - 4? - - | 2 - - - - -1? - - | -4 - - - - 0? - - | -3 - - - - 1? - -");
    bass.gain = 0.42;
    bass.swing = 0.12;
    bass.reverb_send = 0.1;

    Track melody = track("melody", instruments::kalimba(), major_scale(67),
                         ". . 4 - 2 - 1 0 | 1 - 2 - - - . . | . . 4 - 5 - 4 2 | 1 - - - - - . . |"
                         ". . 4 - 2 - 1 0 | 2 - 4 - - - 5 4 | 7 - 5 - 4 - 2 - | 1 - - - - - . .");
    melody.gain = 0.24;
    melody.pan = -0.25;
    melody.swing = 0.12;
    melody.jitter = 0.01;
    melody.echo_send = 0.3;
    melody.reverb_send = 0.35;

    Track shaker = track("shaker", instruments::shaker(), major_scale(60), ". 0? . 0 . 0? . 0?");
    shaker.gain = 0.035;
    shaker.pan = 0.35;
    shaker.swing = 0.12;
    shaker.jitter = 0.004;
    shaker.reverb_send = 0.2;

    song.tracks = {keys, pad, bass, melody, shaker};
    return song;
}

// D major, 96 bpm, twelve bars: a quiet marimba figure that keeps moving without asking for
// attention, a low pad, and a few bell notes in the second half.
Song game_song() {
    Song song;
    song.name = "bgm_Game";
    song.bpm = 96.0;
    song.steps_per_beat = 2;
    song.length_steps = 96;
    song.seed = 37;
    song.reverb = {0.7, 0.5, 0.9, 0.24};
    song.echo = {0.469, 0.28, 0.5, 0.16};

    // Chord tones as D-major degrees from D4, low to high.
    const std::vector<std::vector<int>> tones = {
        {0, 4, 8, 9},  {-4, 0, 2, 5}, {-2, 2, 4, 7}, {-3, 1, 4, 7},  {0, 4, 7, 9},  {-4, 0, 2, 5},
        {1, 5, 7, 10}, {-3, 1, 4, 6}, {-4, 0, 2, 5}, {-5, -1, 1, 4}, {1, 5, 7, 10}, {-3, 1, 4, 7}};
    // For the first bar the shape gives "0 4? 8? 9 8? 4? 8 9?". The picks that are not soft fall
    // on steps 0, 3 and 6, which groups the eight steps as 3 + 3 + 2.
    Track mallet = track("mallet", instruments::marimba(), major_scale(62),
                         arpeggio(tones, {{0, false},
                                          {1, true},
                                          {2, true},
                                          {3, false},
                                          {2, true},
                                          {1, true},
                                          {2, false},
                                          {3, true}}));
    mallet.gain = 0.26;
    mallet.pan = -0.2;
    mallet.jitter = 0.006;
    mallet.echo_send = 0.25;
    mallet.reverb_send = 0.3;

    // These run bar for bar beside the mallet's tones and the bass line, so a change of harmony
    // must be made in all three places.
    const std::vector<Chord> chords = {"0+4+8",    "-4+0+2+5",   "-2+0+2+4",  "-3+0+1+4",
                                       "0+2+4+7",  "-4+0+2+5",   "-6+-2+0+3", "-3+-1+1+4",
                                       "-4+0+2+5", "-5+-3+-1+1", "-6+-2+0+3", "-3+0+1+4"};
    Track pad =
        track("pad", instruments::warm_pad(), major_scale(50), comp(chords, "x? - - - - - - -"));
    pad.gate = 1.0;
    pad.gain = 0.07;
    pad.pan = 0.2;
    pad.reverb_send = 0.4;

    // Written from a root an octave below the pad's, so the bass's 3 is the pad's -4: 38 + 5 and
    // 50 + 5 − 12 both give MIDI note 43.
    Track bass =
        track("bass", instruments::round_bass(), major_scale(38),
              "0 - - - 4? - - - | 3 - - - 0? - - - | 5 - - - 2? - - - | 4 - - - 1? - - - |"
              "0 - - - 4? - - - | 3 - - - 0? - - - | 1 - - - 5? - - - | 4 - - - 1? - - - |"
              "3 - - - 0? - - - | 2 - - - -1? - - - | 1 - - - 5? - - - | 4 - - - 1? - - -");
    bass.gain = 0.24;
    bass.gate = 0.9;
    bass.reverb_send = 0.1;

    Track bell = track("bell", instruments::celesta(), major_scale(74),
                       ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
                       "4 - - - 2 - - - | 1 - - - - - . . | 4 - - - 5 - 4 - | 2 - - - - - . . |"
                       "7 - - - 5 - - - | 4 - - - - - . . | 5 - 4 - 1 - - - | 1 - - - - - . .");
    bell.gain = 0.11;
    bell.pan = 0.3;
    bell.jitter = 0.008;
    bell.echo_send = 0.35;
    bell.reverb_send = 0.45;

    Track shaker = track("shaker", instruments::shaker(), major_scale(60), ". 0? . 0? . 0? . 0?");
    shaker.gain = 0.025;
    shaker.pan = 0.4;
    shaker.jitter = 0.003;
    shaker.reverb_send = 0.2;

    song.tracks = {mallet, pad, bass, bell, shaker};
    return song;
}

}  // namespace synth::music
