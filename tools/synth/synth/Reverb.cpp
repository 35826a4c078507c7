/*
 * Feeds a quiet mono sum of the input through two separate banks of delay lines, one for each
 * output side, then blends the two results by width. In each bank the combs run side by side and
 * add up to the ringing tail, which the all-passes then smear one after another. The delay lines
 * persist between calls, so frames must arrive in order.
 */
#include "synth/Reverb.h"

#include <array>
#include <cmath>

namespace synth {

namespace {

// Delay times in milliseconds, chosen not to share factors so the echoes do not pile up.
constexpr std::array kCombMs = {25.31, 26.93, 28.96, 30.75, 32.24, 33.81, 35.31, 36.67};
constexpr std::array kAllPassMs = {12.61, 10.0, 7.73, 5.10};
constexpr double kStereoSpreadMs = 0.52;
constexpr double kInputGain = 0.015;
constexpr double kAllPassFeedback = 0.5;

// At 48000 Hz, 25.31 ms becomes 1215 frames, and 1240 with the right side's spread. Each delay
// must round to at least one frame, because run reads a line before checking its length.
std::size_t to_frames(double ms, int sample_rate) {
    return static_cast<std::size_t>(std::lround(ms * 0.001 * sample_rate));
}

}  // namespace

// A room of 0 to 1 maps to a feedback of 0.7 to 0.98, below one, so the tail dies away.
Reverb::Reverb(const ReverbSettings& settings, int sample_rate)
    : settings_(settings), feedback_(0.7 + 0.28 * settings.room) {
    const auto build = [&](Channel& channel, double spread_ms) {
        for (const double ms : kCombMs) {
            channel.combs.push_back(
                Comb{std::vector<double>(to_frames(ms + spread_ms, sample_rate), 0.0)});
        }
        for (const double ms : kAllPassMs) {
            channel.allpasses.push_back(
                AllPass{std::vector<double>(to_frames(ms + spread_ms, sample_rate), 0.0)});
        }
    };
    build(left_, 0.0);
    build(right_, kStereoSpreadMs);
}

double Reverb::run(Channel& channel, double in) {
    double sum = 0.0;
    const double damp = settings_.damping;
    for (Comb& comb : channel.combs) {
        const double out = comb.line[comb.pos];
        // Averages the echo with its past before feeding it back, so highs fade sooner on each
        // pass.
        comb.store = out * (1.0 - damp) + comb.store * damp;
        comb.line[comb.pos] = in + comb.store * feedback_;
        if (++comb.pos == comb.line.size()) {
            comb.pos = 0;
        }
        sum += out;
    }
    for (AllPass& ap : channel.allpasses) {
        const double delayed = ap.line[ap.pos];
        ap.line[ap.pos] = sum + delayed * kAllPassFeedback;
        if (++ap.pos == ap.line.size()) {
            ap.pos = 0;
        }
        // Must follow the write above, which needs the stage's input before it is replaced.
        sum = delayed - sum;
    }
    return sum;
}

Frame Reverb::process(Frame in) {
    const double mono = (in.left + in.right) * kInputGain;
    const double l = run(left_, mono);
    const double r = run(right_, mono);
    // Full width keeps the sides apart; zero width gives both the same equal mix.
    const double direct = settings_.wet * (0.5 + 0.5 * settings_.width);
    const double cross = settings_.wet * (0.5 - 0.5 * settings_.width);
    return {l * direct + r * cross, r * direct + l * cross};
}

}  // namespace synth
