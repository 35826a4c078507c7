/*
 * Computes tween values from a record and an eased progress, without changing the record. sample
 * gives the value inside a loop by adding a scaled change, a punch wave, a jump arc or a shake
 * offset to the start value; final_value gives the resting value after the last loop. Shakes need
 * their path built by shake_path beforehand and stored in the tween's extra, since sample only
 * interpolates along it.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float two_pi = 2 * std::numbers::pi_v<float>;
constexpr float degree = std::numbers::pi_v<float> / 180;

// A uniform draw in [0, 1) that is the same with every standard library.
float unit(std::mt19937& random) {
    // The shift leaves 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24
    // and never rounds up to 1.
    return static_cast<float>(random() >> 8) * 0x1p-24f;
}

Channels add_scaled(const Channels& base, const Channels& step, float k) {
    return {base[0] + step[0] * k, base[1] + step[1] * k, base[2] + step[2] * k,
            base[3] + step[3] * k};
}

Channels shake_offset(const std::vector<Channels>& path, float e) {
    const int segments = static_cast<int>(path.size()) - 1;
    if (segments < 1) {
        return {};
    }
    const float at = std::clamp(e, 0.f, 1.f) * static_cast<float>(segments);
    // Five points make four segments, so e = 0.6 gives at = 2.4: segment 2, fraction 0.4. The cap
    // keeps e = 1 on the last segment with fraction 1 instead of reading past the path.
    const int i = std::min(static_cast<int>(at), segments - 1);
    const float f = at - static_cast<float>(i);
    Channels out{};
    for (int c = 0; c < 4; ++c) {
        out[c] = path[i][c] + (path[i + 1][c] - path[i][c]) * f;
    }
    return out;
}

}  // namespace

int vibrations(float vibrato, float duration) {
    // Also bounds what a strange vibrato (NaN, huge) can make a shake allocate.
    const float n = vibrato * duration;
    // Written as a negation so that NaN, which fails every comparison, also ends up as 1.
    if (!(n >= 1)) {
        return 1;
    }
    return static_cast<int>(std::lround(std::min(n, 10000.f)));
}

float punch_wave(float e, int count, float elasticity) {
    if (e >= 1) {
        return 0;
    }
    const float swing = std::sin(two_pi * static_cast<float>(count) * e);
    const float shaped = swing >= 0 ? swing : swing * std::clamp(elasticity, 0.f, 1.f);
    // With count 1 and elasticity 0.5, e = 0.25 gives 0.75 and e = 0.75 gives 0.25 * -0.5 =
    // -0.125.
    return (1 - e) * shaped;
}

float jump_arc(float e, int count) {
    if (e <= 0 || e >= 1) {
        return 0;
    }
    const float x = e * static_cast<float>(std::max(count, 1));
    const float l = x - std::floor(x);
    return 4 * l * (1 - l);
}

float shortest_turn(float from, float to) {
    float d = std::remainder(to - from, 360.f);
    // remainder can return -180 for a half turn, as for 0 to 540; it is moved to +180 to keep the
    // range half open.
    if (d <= -180) {
        d += 360;
    }
    return d;
}

std::vector<Channels> shake_path(std::mt19937& random, const Channels& strength, int dims,
                                 int count, float randomness, bool fade_out) {
    // At least two segments, so there is a point between the two zero ends that moves. The loop
    // below skips both ends, and with n = 4 the fade runs 0.75, 0.5, 0.25.
    const int n = std::max(2, count);
    const float spread = std::clamp(randomness, 0.f, 180.f);
    const auto turn = [&](float angle) { return angle + 180 + (unit(random) * 2 - 1) * spread; };
    // A single axis starts along its positive direction, so randomness 0 still moves it fully.
    float a = dims >= 2 ? unit(random) * 360 : 0;
    float b = 0;
    std::vector<Channels> path(static_cast<std::size_t>(n) + 1, Channels{});
    for (int i = 1; i < n; ++i) {
        const float fade = fade_out ? static_cast<float>(n - i) / static_cast<float>(n) : 1.f;
        Channels& p = path[static_cast<std::size_t>(i)];
        p[0] = std::cos(a * degree) * strength[0] * fade;
        if (dims >= 2) {
            p[1] = std::sin(a * degree) * strength[1] * fade;
        }
        if (dims >= 3) {
            p[2] = std::cos(b * degree) * strength[2] * fade;
            b = turn(b);
        }
        a = turn(a);
    }
    return path;
}

Channels sample(const Tween& t, int loop, float e) {
    switch (t.kind) {
        case TweenKind::Value:
        case TweenKind::Rotate:
        case TweenKind::Jump: {
            // Incremental loops start where the previous one ended: from 10, change 5, loop 2 and
            // e 0.5 give 22.5.
            const float done_loops =
                t.loop_type == LoopType::Incremental ? static_cast<float>(loop) : 0.f;
            Channels v = add_scaled(t.from, t.change, done_loops + e);
            if (t.kind == TweenKind::Jump) {
                v[1] += t.param_a * jump_arc(e, static_cast<int>(t.param_b));
            }
            return v;
        }
        case TweenKind::Punch:
            return add_scaled(t.from, t.change,
                              punch_wave(e, vibrations(t.param_a, t.duration), t.param_b));
        case TweenKind::Shake: {
            const auto* path =
                t.extra ? std::get_if<std::vector<Channels>>(t.extra.get()) : nullptr;
            return path ? add_scaled(t.from, shake_offset(*path, e), 1) : t.from;
        }
        case TweenKind::Text:
        case TweenKind::Sequence:
            break;
    }
    return t.from;
}

Channels final_value(const Tween& t, int last_loop) {
    if (t.kind == TweenKind::Punch || t.kind == TweenKind::Shake) {
        return t.from;
    }
    switch (t.loop_type) {
        case LoopType::Yoyo:
            // Loops count from 0, so two yoyo loops end with last_loop 1, back at the start value.
            return last_loop % 2 == 1 ? t.from : t.to;
        case LoopType::Incremental:
            // The first loop returns the target itself, free of the rounding in from + change;
            // last_loop 2 rests at from plus three changes.
            return last_loop == 0 ? t.to
                                  : add_scaled(t.from, t.change, static_cast<float>(last_loop + 1));
        case LoopType::Restart:
            break;
    }
    return t.to;
}

}  // namespace eng
