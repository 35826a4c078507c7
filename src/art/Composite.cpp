/*
 * Draws one image onto another by going backwards: each target pixel inside the sprite's bounding
 * box is turned back into the sprite's own frame, scaled to source pixels, sampled, tinted and
 * blended. Starting from the target leaves no holes when a sprite is turned or enlarged. Colours
 * enter and leave as straight alpha.
 */
#include "art/Composite.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Premultiplied bilinear sample at a point given in source pixels, edges clamped.
Color Sample(const Image& image, float x, float y) {
    // Pixel centres lie at half coordinates: x = 2.5 gives x0 = 2 and tx = 0, so pixel 2 counts
    // alone, while x = 3 mixes pixels 2 and 3 equally.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    float r = 0, g = 0, b = 0, a = 0;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int sx = std::clamp(x0 + i, 0, image.width - 1);
            const int sy = std::clamp(y0 + j, 0, image.height - 1);
            const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const Color c = ToColor(image.At(sx, sy));
            // Weighting by alpha keeps the hidden colour of transparent pixels from bleeding into
            // the sprite's edges; the division at the end restores straight colour.
            r += c.r * c.a * w;
            g += c.g * c.a * w;
            b += c.b * c.a * w;
            a += c.a * w;
        }
    }
    if (a <= 0) {
        return {0, 0, 0, 0};
    }
    return {r / a, g / a, b / a, a};
}

}  // namespace

void DrawImage(Image& target, const Image& source, const Placement& pl, Color tint) {
    if (source.Empty() || pl.width <= 0 || pl.height <= 0) {
        return;
    }
    // The pivot in the sprite's own frame, measured from its top-left corner.
    const Vec pivot{pl.pivot.x * pl.width, (1 - pl.pivot.y) * pl.height};
    const Vec corners[4] = {Vec{0, 0} - pivot, Vec{pl.width, 0} - pivot, Vec{0, pl.height} - pivot,
                            Vec{pl.width, pl.height} - pivot};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vec& c : corners) {
        const Vec q = pl.at + Turn(c, pl.turn);
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(target.width, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(target.height, static_cast<int>(std::ceil(maxY)));
    const float sx = static_cast<float>(source.width) / pl.width;
    const float sy = static_cast<float>(source.height) / pl.height;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The opposite turn about the pivot undoes the placement, giving a point measured from
            // the unturned sprite's top-left corner.
            const Vec rel =
                Turn(Vec{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - pl.at,
                     -pl.turn) +
                pivot;
            // A turned sprite leaves empty corners in its bounding box; without this test the
            // clamping in Sample would smear edge pixels into them.
            if (rel.x < 0 || rel.y < 0 || rel.x > pl.width || rel.y > pl.height) {
                continue;
            }
            Color c = Sample(source, rel.x * sx, rel.y * sy);
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            target.Blend(x, y, c, 1);
        }
    }
}

}  // namespace art
