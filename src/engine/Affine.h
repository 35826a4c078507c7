// 2D affine transform (rotation, scale, translation) used to place objects in the world.
#pragma once

#include <cmath>
#include <numbers>

#include "engine/Math.h"

namespace eng {

// Holds a 2x2 matrix and an offset, applied to column vectors. apply uses both, while apply_vector
// leaves the offset out, as suits directions. In A * B, B acts first and A acts on its result.
struct Affine {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves: 90 degrees with scale (2, 1) and no offset takes (1,
    // 0) to (0, 2).
    static Affine trs(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // A determinant of 0, as from a zero scale, has no inverse; the identity is returned instead.
    Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0) {
            return {};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace eng
