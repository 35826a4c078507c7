/*
 * Turns a song into interleaved stereo audio. Each note is rendered once and added into stems of
 * equal length: the dry sound, the echo's input and the room's input. The effects run only after
 * the last note is placed, because they carry state from frame to frame. The seamless loop and the
 * straight performance share this path and differ in whether notes wrap at the end and how many
 * passes the effects make.
 */
#include "synth/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "synth/Filter.h"
#include "synth/Frame.h"
#include "synth/Pattern.h"
#include "synth/Rng.h"

namespace synth {

namespace {

struct Stems {
    std::vector<Frame> dry;
    std::vector<Frame> echo;
    std::vector<Frame> reverb;
};

struct PlacedNote {
    std::size_t start = 0;  // frame within one period
    std::vector<float> sound;
    Frame pan;  // per-channel gain
    double echo_send = 0.0;
    double reverb_send = 0.0;
};

// Maps pan −1..1 to an angle of 0..π/2. As cos² + sin² = 1, the summed power of both channels
// stays the same wherever the track sits; the centre gives each channel about 0.707 × gain.
Frame equal_power(double pan, double gain) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * std::numbers::pi;
    return {std::cos(angle) * gain, std::sin(angle) * gain};
}

Pattern checked_pattern(const Song& song, const Track& track) {
    Pattern pattern;
    try {
        pattern = parse_pattern(track.pattern);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(song.name + "/" + track.name + ": " + error.what());
    }
    // Zero is tested first because the remainder would divide by it. A song of 8 steps takes
    // patterns of 1, 2, 4 or 8 steps; 3 steps leave a remainder of 2 and throw.
    if (pattern.steps == 0 || song.length_steps % pattern.steps != 0) {
        throw std::invalid_argument(
            song.name + "/" + track.name + ": pattern of " + std::to_string(pattern.steps) +
            " steps does not divide a song of " + std::to_string(song.length_steps));
    }
    return pattern;
}

// Renders every note of the song once and hands it to `use`, so that each period of a
// performance repeats it exactly.
template <typename Use>
void each_note(const Song& song, Use&& use) {
    // Taken from the rounded step, not from bpm, so that swing and gate agree with the frame grid
    // the notes start on.
    const double step_seconds = static_cast<double>(step_frames(song)) / song.sample_rate;
    std::uint64_t counter = 0;
    for (const Track& track : song.tracks) {
        const Pattern pattern = checked_pattern(song, track);
        const Frame pan = equal_power(track.pan, track.gain);
        for (int first = 0; first < song.length_steps; first += pattern.steps) {
            for (const PatternNote& note : pattern.notes) {
                const int step = first + note.step;
                const double swing = (step % 2 == 1) ? track.swing * step_seconds : 0.0;
                const double gate = note.length * step_seconds * track.gate;
                for (const int degree : note.degrees) {
                    // Every degree of a chord gets its own generator. The counter runs on across
                    // tracks, so adding a note early in the song reseeds all the notes after it.
                    Rng rng(seed_from(track.name, song.seed * 1000003u + counter++));
                    const double late = swing + track.jitter * rng.uniform();
                    PlacedNote placed;
                    // Lateness can push a start past the end of the period; place() then wraps or
                    // drops those frames.
                    placed.start = static_cast<std::size_t>(step) * step_frames(song) +
                                   static_cast<std::size_t>(std::lround(late * song.sample_rate));
                    placed.sound = render_note(track.patch, track.scale.hz(degree), gate,
                                               note.velocity, song.sample_rate, rng);
                    placed.pan = pan;
                    placed.echo_send = track.echo_send;
                    placed.reverb_send = track.reverb_send;
                    use(placed);
                }
            }
        }
    }
}

// With `wrap`, a sound longer than the loop goes round as often as it needs and adds onto itself.
// Without it, the first frame past the end stops the copy, since `at` only grows.
void place(Stems& stems, const PlacedNote& note, std::size_t offset, bool wrap) {
    const std::size_t size = stems.dry.size();
    for (std::size_t i = 0; i < note.sound.size(); ++i) {
        std::size_t at = note.start + offset + i;
        if (wrap) {
            at %= size;
        } else if (at >= size) {
            break;
        }
        const Frame f = {note.sound[i] * note.pan.left, note.sound[i] * note.pan.right};
        stems.dry[at] = stems.dry[at] + f;
        stems.echo[at] = stems.echo[at] + f * note.echo_send;
        stems.reverb[at] = stems.reverb[at] + f * note.reverb_send;
    }
}

// Runs the stems through echo and room `passes` times and keeps the last pass: a warm-up
// pass fills the room with the loop's own ending, so the loop's start already carries it.
Audio mix_down(const Song& song, const Stems& stems, int passes) {
    // Created outside the pass loop so their state survives into the next pass; each pass
    // overwrites `out`.
    Echo echo(song.echo, song.sample_rate);
    Reverb reverb(song.reverb, song.sample_rate);
    DcBlocker dc_left(song.sample_rate);
    DcBlocker dc_right(song.sample_rate);
    Audio out = make_silence(song.sample_rate, 2, stems.dry.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < stems.dry.size(); ++i) {
            const Frame e = echo.process(stems.echo[i]);
            const Frame r = reverb.process(stems.reverb[i] + e * song.echo_to_reverb);
            const Frame mixed = stems.dry[i] + e + r;
            out.samples[2 * i] = static_cast<float>(dc_left.process(mixed.left));
            out.samples[2 * i + 1] = static_cast<float>(dc_right.process(mixed.right));
        }
    }
    return out;
}

Stems empty_stems(std::size_t frames) {
    return Stems{std::vector<Frame>(frames), std::vector<Frame>(frames),
                 std::vector<Frame>(frames)};
}

}  // namespace

// A step is a whole number of frames, so repeats never drift: 22050 Hz at 110 bpm with 2 steps per
// beat gives 6013.6, rounded to 6014, and 64 steps are exactly 384896 frames.
std::size_t step_frames(const Song& song) {
    return static_cast<std::size_t>(
        std::lround(song.sample_rate * 60.0 / (song.bpm * song.steps_per_beat)));
}

std::size_t loop_frames(const Song& song) {
    return step_frames(song) * static_cast<std::size_t>(song.length_steps);
}

Audio render_loop(const Song& song) {
    Stems stems = empty_stems(loop_frames(song));
    each_note(song, [&](const PlacedNote& note) { place(stems, note, 0, true); });
    return mix_down(song, stems, 2);
}

Audio render_performance(const Song& song, int repeats) {
    const std::size_t period = loop_frames(song);
    // A negative count is raised to 0 before the unsigned conversion and yields empty audio.
    Stems stems = empty_stems(period * static_cast<std::size_t>(std::max(repeats, 0)));
    each_note(song, [&](const PlacedNote& note) {
        for (int r = 0; r < repeats; ++r) {
            place(stems, note, period * static_cast<std::size_t>(r), false);
        }
    });
    return mix_down(song, stems, 1);
}

}  // namespace synth
