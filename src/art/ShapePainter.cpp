/*
 * Builds shapes as a distance function, negative inside, paired with a box that encloses them, and
 * paints them into an image. Making, growing or joining shapes only sets up closures; no pixel is
 * touched until a fill runs. Both fills visit just the pixels in and slightly around the box, ask
 * the field how far each is covered and blend the colour in. Stroking and inking go through the
 * fills, so later calls lie over earlier ones.
 */
#include "art/ShapePainter.h"

#include <cmath>
#include <utility>

#include "art/Sdf.h"

namespace art {

Shape CircleShape(Vec c, float r) {
    return {[=](Vec p) { return SdCircle(p, c, r); }, {c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

Shape EllipseShape(Vec c, Vec r) {
    return {
        [=](Vec p) { return SdEllipse(p, c, r); }, {c.x - r.x, c.y - r.y}, {c.x + r.x, c.y + r.y}};
}

Shape BoxShape(Vec c, Vec h, float radius) {
    return {[=](Vec p) { return SdRoundedBox(p, c, h, radius); },
            {c.x - h.x, c.y - h.y},
            {c.x + h.x, c.y + h.y}};
}

Shape CapsuleShape(Vec a, Vec b, float w) {
    return {[=](Vec p) { return SdCapsule(p, a, b, w); },
            {std::min(a.x, b.x) - w, std::min(a.y, b.y) - w},
            {std::max(a.x, b.x) + w, std::max(a.y, b.y) + w}};
}

// Needs at least one corner, because front() of an empty list is undefined.
Shape PolygonShape(std::vector<Vec> corners) {
    Vec lo = corners.front(), hi = corners.front();
    for (const Vec v : corners) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // The bounds are finished before the corners move into the closure, which owns them from here
    // on.
    return {[corners = std::move(corners)](Vec p) { return SdPolygon(p, corners); }, lo, hi};
}

Shape StarShape(Vec c, int points, float outer, float inner) {
    return {[=](Vec p) { return SdStar(p, c, points, outer, inner); },
            {c.x - outer, c.y - outer},
            {c.x + outer, c.y + outer}};
}

Shape Grown(const Shape& s, float by) {
    // Only growth widens the bounds. With by = -3 the old, roomier box still encloses the smaller
    // shape.
    const float m = std::max(by, 0.f);
    return {[f = s.field, by](Vec p) { return f(p) - by; },
            {s.min.x - m, s.min.y - m},
            {s.max.x + m, s.max.y + m}};
}

Shape Combined(const Shape& a, const Shape& b) {
    return {[fa = a.field, fb = b.field](Vec p) { return Union(fa(p), fb(p)); },
            {std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

void FillShape(Image& img, const Shape& s, const Paint& paint) {
    // The box is widened by 2 pixels for the soft edge, then cut to the image. A circle at x = 10
    // with radius 3 visits columns 5 to 14.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.min.x)) - 2);
    // Rows are cut to FirstRow and EndRow rather than to the height, so an image limited to a band
    // of rows gets only those.
    const int y0 = std::max(img.FirstRow(), static_cast<int>(std::floor(s.min.y)) - 2);
    const int x1 = std::min(img.width, static_cast<int>(std::ceil(s.max.x)) + 2);
    const int y1 = std::min(img.EndRow(), static_cast<int>(std::ceil(s.max.y)) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec p{x + 0.5f, y + 0.5f};
            const float cover = Coverage(s.field(p));
            if (cover > 0) {
                img.Blend(x, y, paint(p), cover);
            }
        }
    }
}

void FillShape(Image& img, const Shape& s, Color c) {
    // As with a paint of one colour; an opaque colour wholly covering a pixel replaces it, which
    // is exactly what the blend would give.
    const bool opaque = c.a == 1.f;
    const Pixel solid = ToPixel(c);
    const int x0 = std::max(0, static_cast<int>(std::floor(s.min.x)) - 2);
    const int y0 = std::max(img.FirstRow(), static_cast<int>(std::floor(s.min.y)) - 2);
    const int x1 = std::min(img.width, static_cast<int>(std::ceil(s.max.x)) + 2);
    const int y1 = std::min(img.EndRow(), static_cast<int>(std::ceil(s.max.y)) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cover = Coverage(s.field(Vec{x + 0.5f, y + 0.5f}));
            if (opaque && cover >= 1.f) {
                img.At(x, y) = solid;
            } else if (cover > 0) {
                img.Blend(x, y, c, cover);
            }
        }
    }
}

void StrokeShape(Image& img, const Shape& s, float halfWidth, Color c) {
    // Folding the distance makes both sides of the outline count: with halfWidth 4, a point 3
    // inside gives -1 and is painted, one 5 outside gives 1.
    const Shape band{[f = s.field, halfWidth](Vec p) { return std::fabs(f(p)) - halfWidth; },
                     {s.min.x - halfWidth, s.min.y - halfWidth},
                     {s.max.x + halfWidth, s.max.y + halfWidth}};
    FillShape(img, band, c);
}

void InkShape(Image& img, const Shape& s, Color fill, Color rim, float width) {
    // The rim is a full, larger shape underneath, so a translucent fill would let its colour show
    // through.
    FillShape(img, Grown(s, width), rim);
    FillShape(img, s, fill);
}

}  // namespace art
