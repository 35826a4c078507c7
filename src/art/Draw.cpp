#include "art/Draw.h"

#include <cmath>
#include <utility>

namespace art {

namespace {

template <typename PerPixel>
void ForEachPixel(Image& image, PerPixel&& perPixel) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            perPixel(x, y, Vec{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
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
