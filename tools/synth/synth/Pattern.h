// A compact text for step patterns, one token a step, tokens apart by spaces or bar lines "|":
//   "4"  a note on scale degree 4     "0+2+4"  a chord     "-3"  a degree below the root
//   "-"  hold the previous note       "."      rest
// A trailing "!" plays a note loud, a trailing "?" soft.
#pragma once

#include <string_view>
#include <vector>

namespace synth {

struct PatternNote {
    int step = 0;    // first step
    int length = 1;  // steps, holds included
    std::vector<int> degrees;
    double velocity = 0.0;
};

struct Pattern {
    int steps = 0;
    std::vector<PatternNote> notes;
};

inline constexpr double kNormalVelocity = 0.75;
inline constexpr double kLoudVelocity = 1.0;
inline constexpr double kSoftVelocity = 0.5;

// Throws std::invalid_argument naming the bad token and its step.
Pattern parse_pattern(std::string_view text);

}  // namespace synth
