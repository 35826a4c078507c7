#include "synth/Echo.h"

#include <algorithm>
#include <cmath>

namespace synth {

Echo::Echo(const EchoSettings& settings, int sample_rate)
    : settings_(settings),
      line_(std::max<std::size_t>(
          1, static_cast<std::size_t>(std::lround(settings.seconds * sample_rate)))) {}

Frame Echo::process(Frame in) {
    if (settings_.seconds <= 0.0) {
        return {};
    }
    const Frame out = line_[pos_];
    const double d = settings_.damping;
    store_ = {out.left * (1.0 - d) + store_.left * d, out.right * (1.0 - d) + store_.right * d};
    // Crossed feedback: what came out on the left goes back in on the right.
    line_[pos_] = {in.left + store_.right * settings_.feedback,
                   in.right + store_.left * settings_.feedback};
    if (++pos_ == line_.size()) {
        pos_ = 0;
    }
    return out * settings_.wet;
}

}  // namespace synth
