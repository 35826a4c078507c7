// A gentle stereo room: parallel damped comb filters into series all-passes, with the right
// channel's delays a little longer than the left's for width.
#pragma once

#include <vector>

#include "synth/Frame.h"

namespace synth {

struct ReverbSettings {
    double room = 0.7;     // 0..1: how long the tail rings
    double damping = 0.4;  // 0..1: how fast the highs fade in the tail
    double width = 1.0;    // 0 mono .. 1 full stereo
    double wet = 0.3;      // level of the tail
};

class Reverb {
  public:
    Reverb(const ReverbSettings& settings, int sample_rate);

    // Returns the tail alone; the caller mixes it with the dry sound.
    Frame process(Frame in);

  private:
    struct Comb {
        std::vector<double> line;
        std::size_t pos = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> line;
        std::size_t pos = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> allpasses;
    };

    double run(Channel& channel, double in);

    ReverbSettings settings_;
    double feedback_;
    Channel left_;
    Channel right_;
};

}  // namespace synth
