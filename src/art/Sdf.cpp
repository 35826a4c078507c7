/*
 * Computes the signed distances that the drawing code fills, strokes and shades. The simple shapes
 * are closed formulas around a centre or a segment; the star builds corners for the polygon test,
 * and the gear folds the plane onto one tooth and joins a rounded box to a disc.
 */
#include "art/Sdf.h"

#include <algorithm>
#include <cmath>

namespace art {

float SdCircle(Vec p, Vec centre, float radius) {
    return Length(p - centre) - radius;
}

float SdEllipse(Vec p, Vec centre, Vec radii) {
    const Vec q = p - centre;
    // k0 is 1 on the outline and k1 scales it back to pixels: with both radii 10 and a point 20
    // away, 2 * (2 - 1) / 0.2 gives 10.
    const float k0 = Length({q.x / radii.x, q.y / radii.y});
    const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    // Only the centre gets here, where the division below would be 0 / 0.
    if (k1 <= 0) {
        return -std::min(radii.x, radii.y);
    }
    // The estimate falls short near the tips of a thin ellipse; its bounding box does not.
    const float box = std::max(std::fabs(q.x) - radii.x, std::fabs(q.y) - radii.y);
    return std::max(k0 * (k0 - 1) / k1, box);
}

float SdRoundedBox(Vec p, Vec centre, Vec half, float radius) {
    const Vec d = p - centre;
    const float qx = std::fabs(d.x) - half.x + radius;
    const float qy = std::fabs(d.y) - half.y + radius;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SdCapsule(Vec p, Vec a, Vec b, float halfWidth) {
    const Vec pa = p - a;
    const Vec ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h) - halfWidth;
}

float SdRing(Vec p, Vec centre, float radius, float halfWidth) {
    return std::fabs(Length(p - centre) - radius) - halfWidth;
}

float SdPolygon(Vec p, std::span<const Vec> v) {
    if (v.size() < 3) {
        return 1e9f;
    }
    // Squared distances are compared in the loop, so one square root at the end is enough.
    float d = Dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec e = v[j] - v[i];
        const Vec w = p - v[i];
        const Vec b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Each edge crossing the point's row on one side flips the state. The half-open tests on y
        // count a shared corner once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            inside = !inside;
        }
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float SdStar(Vec p, Vec centre, int points, float outer, float inner) {
    Vec corners[32];
    // Two corners per tip; the clamp to 16 tips keeps within the 32 slots.
    const int n = std::clamp(points, 2, 16) * 2;
    for (int i = 0; i < n; ++i) {
        const float angle = kPi * static_cast<float>(i) / static_cast<float>(n / 2) - kPi / 2;
        const float r = (i % 2 == 0) ? outer : inner;
        corners[i] = {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
    }
    return SdPolygon(p, std::span<const Vec>(corners, static_cast<std::size_t>(n)));
}

float SdGear(Vec p, Vec centre, float radius, int teeth, float tooth) {
    const Vec d = p - centre;
    const float r = Length(d);
    const float angle = std::atan2(d.y, d.x);
    const float sector = 2 * kPi / static_cast<float>(teeth);
    // Distance to the nearest tooth's axis, along the arc at the tooth's middle height.
    const float local = std::remainder(angle, sector);
    const float mid = radius + tooth * 0.5f;
    const Vec q{r * std::cos(local), r * std::sin(local)};
    // The box starts one pixel inside the disc, which leaves no gap at the tooth's root.
    const float toothBox =
        SdRoundedBox(q, {mid, 0}, {tooth * 0.5f + 1.0f, mid * sector * 0.24f}, tooth * 0.35f);
    return Union(r - radius, toothBox);
}

}  // namespace art
