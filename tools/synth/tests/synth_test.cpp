// The synthesiser's promises: clips never clip or click, loops join their own start, the same
// bytes come out every time, and pattern texts and WAV files are read and written correctly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth/Audio.h"
#include "synth/Clips.h"
#include "synth/Instruments.h"
#include "synth/Pattern.h"
#include "synth/Sequencer.h"
#include "synth/WavWriter.h"

namespace synth {

// Names the clip in test output instead of dumping its bytes.
void PrintTo(const ClipRecipe& recipe, std::ostream* os) {
    *os << recipe.name;
}

namespace {

float sample(const Audio& a, std::size_t frame, int channel) {
    return a
        .samples[frame * static_cast<std::size_t>(a.channels) + static_cast<std::size_t>(channel)];
}

double max_abs(const Audio& a, std::size_t first, std::size_t last) {
    double m = 0.0;
    for (std::size_t f = first; f < last; ++f) {
        for (int c = 0; c < a.channels; ++c) {
            m = std::max(m, static_cast<double>(std::fabs(sample(a, f, c))));
        }
    }
    return m;
}

class EveryClip : public ::testing::TestWithParam<ClipRecipe> {};

// Guards against clipping, DC, clicks at the ends, cut-off tails and lengths that do not fit.
TEST_P(EveryClip, IsCleanAndFitsItsRole) {
    const ClipRecipe recipe = GetParam();
    const Audio audio = render_clip(recipe);
    ASSERT_GT(audio.frames(), 0u);
    const double p = peak(audio);
    EXPECT_LT(p, 0.95) << "too close to full scale";
    EXPECT_GT(p, 0.1) << "nearly silent";
    EXPECT_LT(std::fabs(mean(audio)), 1e-3) << "DC offset";

    const std::size_t n = audio.frames();
    const auto ms = [&](double m) {
        return static_cast<std::size_t>(m * 0.001 * audio.sample_rate);
    };
    if (recipe.kind == ClipKind::Effect) {
        EXPECT_EQ(audio.channels, 1);
        EXPECT_GE(audio.seconds(), 0.05);
        EXPECT_LE(audio.seconds(), 1.5);
        EXPECT_NEAR(p, from_db(recipe.level_db), 1e-3);
        EXPECT_EQ(to_pcm16(sample(audio, 0, 0)), 0);
        EXPECT_EQ(to_pcm16(sample(audio, n - 1, 0)), 0);
        EXPECT_LT(max_abs(audio, 0, ms(0.25)), 0.1 * p) << "abrupt start";
        EXPECT_LT(max_abs(audio, n - ms(1.0), n), 0.05 * p) << "abrupt end";
    } else {
        EXPECT_GE(audio.seconds(), 20.0);
        EXPECT_LE(audio.seconds(), 40.0);
        // The seam, last frame to first, must be no bigger a step than any inside the loop.
        for (int c = 0; c < audio.channels; ++c) {
            double largest = 0.0;
            for (std::size_t f = 1; f < n; ++f) {
                largest = std::max(
                    largest,
                    static_cast<double>(std::fabs(sample(audio, f, c) - sample(audio, f - 1, c))));
            }
            EXPECT_LE(std::fabs(sample(audio, 0, c) - sample(audio, n - 1, c)), largest);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, EveryClip,
                         ::testing::ValuesIn(clip_recipes().begin(), clip_recipes().end()),
                         [](const ::testing::TestParamInfo<ClipRecipe>& info) {
                             return std::string(info.param.name);
                         });

// The loudness of the loudest 50 ms of a clip (RMS over every channel), in dBFS.
double loudest_window_db(const Audio& a) {
    const std::size_t window = static_cast<std::size_t>(0.05 * a.sample_rate);
    double best = 0.0;
    for (std::size_t first = 0; first + window <= a.frames(); first += window / 2) {
        double sum = 0.0;
        for (std::size_t f = first; f < first + window; ++f) {
            for (int c = 0; c < a.channels; ++c) {
                sum += static_cast<double>(sample(a, f, c)) * sample(a, f, c);
            }
        }
        best = std::max(best, std::sqrt(sum / static_cast<double>(window * a.channels)));
    }
    return to_db(best);
}

// Fault: the effects sat about 2.5 dB under the game music, so a button click was lost in it.
// Every effect's loudest moment stands at least 6 dB above the loudness of every tune.
TEST(Mix, EveryEffectStandsAboveEveryTune) {
    double loudestTune = -200.0;
    for (const ClipRecipe& recipe : clip_recipes()) {
        if (recipe.kind == ClipKind::Music) {
            loudestTune = std::max(loudestTune, to_db(rms(render_clip(recipe))));
        }
    }
    for (const ClipRecipe& recipe : clip_recipes()) {
        if (recipe.kind == ClipKind::Effect) {
            EXPECT_GE(loudest_window_db(render_clip(recipe)), loudestTune + 6.0) << recipe.name;
        }
    }
}

// A short song whose notes all come late, so the loop's start holds nothing but the
// wrapped-around ends of its own notes, echo and room.
Song seam_fixture() {
    Song song;
    song.name = "fixture";
    song.sample_rate = 8000;
    song.bpm = 120.0;
    song.steps_per_beat = 2;
    song.length_steps = 8;  // 2 s
    song.reverb = {0.5, 0.4, 1.0, 0.4};
    song.echo = {0.3, 0.3, 0.3, 0.3};
    Track bell;
    bell.name = "bell";
    bell.patch = instruments::celesta();
    bell.scale = major_scale(72);
    bell.pattern = ". . . . . 0 2 4+7!";
    bell.echo_send = 0.5;
    bell.reverb_send = 0.6;
    bell.jitter = 0.01;
    song.tracks = {bell};
    return song;
}

// Guards against a loop whose last bars' tails, echoes or room are dropped or land at the
// wrong place: one loop period must equal a period of an endless performance.
TEST(Loop, EqualsAPeriodOfAnEndlessPerformance) {
    const Song song = seam_fixture();
    const Audio loop = render_loop(song);
    const Audio played = render_performance(song, 3);
    const std::size_t period = loop_frames(song);
    ASSERT_EQ(loop.frames(), period);
    ASSERT_EQ(played.frames(), 3 * period);

    const double p = peak(loop);
    ASSERT_GT(p, 0.0);
    EXPECT_GT(max_abs(loop, 0, period / 8), 0.05 * p) << "nothing rings over the seam";
    double worst = 0.0;
    for (std::size_t i = 0; i < loop.samples.size(); ++i) {
        worst = std::max(worst, static_cast<double>(std::fabs(loop.samples[i] -
                                                              played.samples[2 * period * 2 + i])));
    }
    EXPECT_LT(worst, 2e-3 * p);
}

// Guards against shared random state: a clip must not depend on what was rendered before it.
TEST(Determinism, AClipIsTheSameBytesWhateverCameBefore) {
    const ClipRecipe& glass = *find_clip("game_GlassDistroy");
    const std::vector<std::uint8_t> first = encode_wav(render_clip(glass));
    for (const ClipRecipe& other : clip_recipes()) {
        if (other.kind == ClipKind::Effect) {
            (void)render_clip(other);
        }
    }
    (void)render_loop(seam_fixture());
    EXPECT_EQ(encode_wav(render_clip(glass)), first);
}

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

// Guards against wrong header fields (players reject or mis-speed the file), byte order and
// overflow at full scale.
TEST(Wav, HeaderAndSamplesAreWhatPlayersExpect) {
    struct Row {
        int rate;
        int channels;
        std::vector<float> samples;
        std::vector<std::int16_t> pcm;
    };
    const std::vector<Row> rows = {
        {44100, 1, {0.0f, 0.5f, -0.25f, 1.0f, -1.0f}, {0, 16384, -8192, 32767, -32767}},
        {22050, 2, {2.0f, -2.0f, 1e-6f, -1e-6f}, {32767, -32767, 0, 0}},
    };
    for (const Row& row : rows) {
        Audio audio{row.rate, row.channels, row.samples};
        const std::vector<std::uint8_t> b = encode_wav(audio);
        const auto data = static_cast<std::uint32_t>(row.samples.size() * 2);
        ASSERT_EQ(b.size(), 44 + data);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(le(b, 4, 4), 36 + data);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le(b, 16, 4), 16u);
        EXPECT_EQ(le(b, 20, 2), 1u);
        EXPECT_EQ(le(b, 22, 2), static_cast<std::uint32_t>(row.channels));
        EXPECT_EQ(le(b, 24, 4), static_cast<std::uint32_t>(row.rate));
        EXPECT_EQ(le(b, 28, 4), static_cast<std::uint32_t>(row.rate * row.channels * 2));
        EXPECT_EQ(le(b, 32, 2), static_cast<std::uint32_t>(row.channels * 2));
        EXPECT_EQ(le(b, 34, 2), 16u);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(le(b, 40, 4), data);
        for (std::size_t i = 0; i < row.pcm.size(); ++i) {
            EXPECT_EQ(static_cast<std::int16_t>(le(b, 44 + 2 * i, 2)), row.pcm[i])
                << "sample " << i;
        }
    }
}

// Guards the pattern text: holds, rests, chords, negative degrees and accents, and a clear
// error naming the step for anything malformed.
TEST(Pattern, ReadsStepsAndRejectsMalformedTokens) {
    const Pattern p = parse_pattern("0 - . -3+2! | 4? - -\n.");
    EXPECT_EQ(p.steps, 8);
    ASSERT_EQ(p.notes.size(), 3u);
    const struct {
        int step;
        int length;
        std::vector<int> degrees;
        double velocity;
    } expected[] = {
        {0, 2, {0}, kNormalVelocity}, {3, 1, {-3, 2}, kLoudVelocity}, {4, 3, {4}, kSoftVelocity}};
    for (std::size_t i = 0; i < p.notes.size(); ++i) {
        EXPECT_EQ(p.notes[i].step, expected[i].step) << i;
        EXPECT_EQ(p.notes[i].length, expected[i].length) << i;
        EXPECT_EQ(p.notes[i].degrees, expected[i].degrees) << i;
        EXPECT_EQ(p.notes[i].velocity, expected[i].velocity) << i;
    }

    const struct {
        const char* text;
        const char* message;
    } bad[] = {{"- 0", "at step 0"},  {"0 . -", "at step 2"}, {"0 x", "'x' at step 1"},
               {"1+ 2", "at step 0"}, {"3!? 0", "at step 0"}, {"2 +4", "at step 1"}};
    for (const auto& row : bad) {
        try {
            (void)parse_pattern(row.text);
            ADD_FAILURE() << "accepted '" << row.text << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos)
                << error.what();
        }
    }

    Song song = seam_fixture();
    song.tracks[0].pattern = "0 - 2";  // 3 steps cannot fill 8
    EXPECT_THROW((void)render_loop(song), std::invalid_argument);
}

}  // namespace
}  // namespace synth
