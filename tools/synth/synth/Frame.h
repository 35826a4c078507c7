// A stereo sample pair, the value that flows through the effect units.
#pragma once

namespace synth {

struct Frame {
    double left = 0.0;
    double right = 0.0;
};

inline Frame operator+(Frame a, Frame b) {
    return {a.left + b.left, a.right + b.right};
}
inline Frame operator*(Frame a, double g) {
    return {a.left * g, a.right * g};
}

}  // namespace synth
