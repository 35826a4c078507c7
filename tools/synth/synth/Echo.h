// A soft ping-pong echo: each repeat crosses to the other side and loses some treble.
#pragma once

#include <vector>

#include "synth/Frame.h"

namespace synth {

struct EchoSettings {
    double seconds = 0.0;  // 0 turns the echo off
    double feedback = 0.35;
    double damping = 0.3;  // 0..1: treble lost per repeat
    double wet = 0.3;
};

class Echo {
  public:
    Echo(const EchoSettings& settings, int sample_rate);

    // Returns the repeats alone; the caller mixes them with the dry sound.
    Frame process(Frame in);

  private:
    EchoSettings settings_;
    std::vector<Frame> line_;
    std::size_t pos_ = 0;
    Frame store_;
};

}  // namespace synth
