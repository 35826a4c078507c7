#include "art/Draw.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

namespace {

template <typename PerPixel>
void ForEachPixel(Image& image, PerPixel&& perPixel) {
    for (int y = image.FirstRow(); y < image.EndRow(); ++y) {
        for (int x = 0; x < image.width; ++x) {
            perPixel(x, y, Vec{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        }
    }
}

// Tiles of this many pixels a side are tested at their centre first. A distance changes by at
// most one pixel per pixel, so a tile whose centre lies well outside (or inside) the shape's
// soft edge lies wholly outside (or inside) it; the margin of twice the tile's half-diagonal
// also holds for fields that change up to twice as fast (slanted stripes, say).
constexpr int kTile = 8;
constexpr float kTileMargin = 2 * 0.7072f * kTile;

// Visits each pixel a shape covers with its coverage, skipping the field where a whole tile is
// clearly outside (no visit) or inside (coverage 1). `cover` maps a distance to a coverage; it
// is 0 from `outsideFrom` up and 1 from `insideTo` down.
template <typename Cover, typename PerPixel>
void ForEachCoveredPixel(Image& image, const Field& shape, Vec offset, float outsideFrom,
                         float insideTo, Cover&& cover, PerPixel&& perPixel) {
    // Tiles stay on the grid of the whole image, so a clipped fill makes the same decisions.
    const int top = image.FirstRow(), bottom = image.EndRow();
    for (int ty = top - top % kTile; ty < bottom; ty += kTile) {
        const int y1 = std::min(ty + kTile, image.height);
        for (int tx = 0; tx < image.width; tx += kTile) {
            const int x1 = std::min(tx + kTile, image.width);
            const float d = shape(Vec{(tx + x1) * 0.5f, (ty + y1) * 0.5f} - offset);
            if (d > outsideFrom + kTileMargin) {
                continue;
            }
            const bool inside = d < insideTo - kTileMargin;
            for (int y = std::max(ty, top); y < std::min(y1, bottom); ++y) {
                for (int x = tx; x < x1; ++x) {
                    const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    const float c = inside ? 1.f : cover(shape(p - offset));
                    if (c > 0) {
                        perPixel(x, y, p, c);
                    }
                }
            }
        }
    }
}

}  // namespace

Paint Solid(Color c) {
    return [c](Vec) { return c; };
}

Paint VerticalGradient(float y0, Color top, float y1, Color bottom) {
    return [=](Vec p) { return Mix(top, bottom, Clamp01((p.y - y0) / (y1 - y0))); };
}

Paint RadialGradient(Vec centre, float radius, Color inner, Color outer) {
    return [=](Vec p) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

Field Stroke(Field shape, float halfWidth) {
    return [shape = std::move(shape), halfWidth](Vec p) { return std::fabs(shape(p)) - halfWidth; };
}

Field Shifted(Field shape, Vec offset) {
    return [shape = std::move(shape), offset](Vec p) { return shape(p - offset); };
}

void Fill(Image& image, const Field& shape, const Paint& paint) {
    ForEachPixel(image, [&](int x, int y, Vec p) {
        const float cover = Coverage(shape(p));
        if (cover > 0) {
            image.Blend(x, y, paint(p), cover);
        }
    });
}

void Fill(Image& image, const Field& shape, Color c) {
    Fill(image, shape, Solid(c));
}

void FillDistance(Image& image, const Field& distance, Color c) {
    // An opaque colour wholly covering a pixel replaces it: the blend would give exactly that.
    const bool opaque = c.a == 1.f;
    const Pixel solid = ToPixel(c);
    ForEachCoveredPixel(
        image, distance, {0, 0}, 0.5f, -0.5f, [](float d) { return Coverage(d); },
        [&](int x, int y, Vec, float cover) {
            if (opaque && cover >= 1.f) {
                image.At(x, y) = solid;
            } else {
                image.Blend(x, y, c, cover);
            }
        });
}

void DropShadowOfDistance(Image& image, const Field& distance, Vec offset, float blur, Color c) {
    ForEachCoveredPixel(
        image, distance, offset, blur, -blur,
        [blur](float d) { return 1 - SmoothStep(-blur, blur, d); },
        [&](int x, int y, Vec, float cover) { image.Blend(x, y, c, cover); });
}

void DropShadow(Image& image, const Field& shape, Vec offset, float blur, Color c) {
    ForEachPixel(image, [&](int x, int y, Vec p) {
        const float cover = 1 - SmoothStep(-blur, blur, shape(p - offset));
        if (cover > 0) {
            image.Blend(x, y, c, cover);
        }
    });
}

void Bevel(Image& image, const Field& shape, float width, Vec towardsLight, Color light,
           Color dark) {
    const Vec l = Normalize(towardsLight);
    ForEachPixel(image, [&](int x, int y, Vec p) {
        const float d = shape(p);
        const float inside = Coverage(d);
        if (inside <= 0 || d < -width) {
            return;
        }
        const float e = 0.75f;
        const Vec n = Normalize({shape({p.x + e, p.y}) - shape({p.x - e, p.y}),
                                 shape({p.x, p.y + e}) - shape({p.x, p.y - e})});
        const float facing = Dot(n, l);
        const float edge = 1 - Clamp01(-d / width);
        const float weight = inside * edge * edge;
        if (facing > 0) {
            image.Blend(x, y, light, weight * facing);
        } else {
            image.Blend(x, y, dark, weight * -facing);
        }
    });
}

}  // namespace art
