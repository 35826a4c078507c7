// Signed distances of simple shapes, in pixels, negative inside. Shapes built from them are
// filled with one pixel of anti-aliasing and blurred for soft shadows.
#pragma once

#include <span>

#include "art/Geometry.h"

namespace art {

float SdCircle(Vec p, Vec centre, float radius);
// An ellipse with the given radii along x and y (a close approximation of the distance).
float SdEllipse(Vec p, Vec centre, Vec radii);
// A rectangle of half extents `half` around `centre` with corners rounded by `radius`.
float SdRoundedBox(Vec p, Vec centre, Vec half, float radius);
// A line from `a` to `b` with round caps, `halfWidth` either side.
float SdCapsule(Vec p, Vec a, Vec b, float halfWidth);
// A ring around `centre`: radius to the middle of the band and half the band's width.
float SdRing(Vec p, Vec centre, float radius, float halfWidth);
// A convex or concave polygon given by its corners in order.
float SdPolygon(Vec p, std::span<const Vec> corners);
// A star of `points` tips between `inner` and `outer` radius, first tip straight up.
float SdStar(Vec p, Vec centre, int points, float outer, float inner);
// A cog: a disc of `radius` with `teeth` rounded teeth of height `tooth`.
float SdGear(Vec p, Vec centre, float radius, int teeth, float tooth);

// Set operations on distances.
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float a, float b) {
    return a > -b ? a : -b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}

}  // namespace art
