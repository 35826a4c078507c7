/*
 * Paints a chapter's planet in layers: a glow, a toothed rim for the gear chapter, the shaded
 * ball, the chapter's own surface, then lighting shared by all four. Each layer is blended over
 * the ones before, so the order matters. Shapes are functions giving a signed distance in pixels,
 * negative inside, and the ball's are measured from one centre and radius. Scattered details take
 * their places from Hash01 with fixed arguments rather than from any stored state.
 */
#include "art/PlanetArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/Draw.h"
#include "art/Sdf.h"

namespace art {

namespace {

constexpr float kSize = static_cast<float>(kPlanetPixels);
constexpr Vec kCentre{kSize * 0.5f, kSize * 0.5f};
// Leaves 11% of the picture on each side of the ball for the glow and the gear chapter's teeth.
constexpr float kRadius = kSize * 0.39f;

float Disc(Vec p) {
    return SdCircle(p, kCentre, kRadius);
}

// Clips a surface feature to the disc.
Field OnDisc(Field feature) {
    // The feature is captured by value because the returned field is used after this call has
    // ended.
    return [feature](Vec p) { return Intersect(feature(p), Disc(p)); };
}

// A point on the visible half of the sphere for a disc position, or none beyond the rim.
bool SpherePoint(Vec p, float& x, float& y, float& z) {
    // Results are in units of the radius, with z pointing at the viewer: 1 in the middle, falling
    // to 0 at the rim. Half a radius to the right gives x = 0.5, y = 0, z = 0.87. On false, z is
    // left unset, so callers must test the result first.
    x = (p.x - kCentre.x) / kRadius;
    y = (p.y - kCentre.y) / kRadius;
    const float zz = 1 - x * x - y * y;
    if (zz <= 0) {
        return false;
    }
    z = std::sqrt(zz);
    return true;
}

void CandySurface(Image& image, const Palette& pal) {
    // Swirled stripes, bent as if wrapped round the sphere.
    const Field stripes = [](Vec p) {
        float x, y, z;
        if (!SpherePoint(p, x, y, z)) {
            return 1e4f;
        }
        // Each whole number of u is the middle of a stripe that reaches 0.2 to both sides: u = 2.1
        // is inside, 2.5 is between two stripes. The arcsine packs stripes closer towards the left
        // and right rim, as on a ball. The scale below makes the result only roughly a pixel
        // distance, enough to smooth the edges.
        const float u = (std::asin(std::clamp(x, -1.0f, 1.0f)) * 1.3f + y * 1.6f) * 3.0f;
        return (std::fabs(u - std::round(u)) - 0.2f) * kRadius / 4.0f;
    };
    Fill(image, OnDisc(stripes), Hex(0xffffff, 0.42f));
    // Sprinkles in the chapter's colours.
    for (int i = 0; i < 34; ++i) {
        const float a = Hash01(i, 1, 11u) * 2 * kPi;
        // The square root spreads the sprinkles evenly over the area; without it they would crowd
        // the middle. A hash of 0.25 gives half the reach, and that inner circle holds a quarter
        // of the area.
        const float r = std::sqrt(Hash01(i, 2, 11u)) * kRadius * 0.86f;
        const Vec at = kCentre + Vec{std::cos(a) * r, std::sin(a) * r};
        const float turn = Hash01(i, 3, 11u) * kPi;
        const Vec half = Vec{std::cos(turn), std::sin(turn)} * 7.0f;
        const Color c = pal.blocks[static_cast<std::size_t>(i) % pal.blocks.size()];
        const Field sprinkle = [at, half](Vec p) {
            return SdCapsule(p, at - half, at + half, 3.2f);
        };
        DropShadow(image, sprinkle, {1, 2}, 1.5f, Hex(0x80304f, 0.25f));
        Fill(image, sprinkle, Lighten(c, 0.1f));
    }
}

void CrystalSurface(Image& image, const Palette& pal) {
    // Facets: the nearest of scattered seeds decides each facet's light; edges between them.
    std::array<Vec, 22> seeds{};
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const float a = Hash01(static_cast<int>(i), 1, 23u) * 2 * kPi;
        const float r = std::sqrt(Hash01(static_cast<int>(i), 2, 23u)) * kRadius * 1.05f;
        seeds[i] = kCentre + Vec{std::cos(a) * r, std::sin(a) * r};
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float inside = Coverage(Disc(p));
            if (inside <= 0) {
                continue;
            }
            float best = 1e9f, second = 1e9f;
            std::size_t bestIndex = 0;
            for (std::size_t i = 0; i < seeds.size(); ++i) {
                const float d = Length(p - seeds[i]);
                // When a nearer seed turns up, the old nearest becomes the second, so it must be
                // saved before it is overwritten.
                if (d < best) {
                    second = best;
                    best = d;
                    bestIndex = i;
                } else if (d < second) {
                    second = d;
                }
            }
            // Lies between -0.25 and 0.25 and depends only on the seed, so a whole facet gets one
            // tone: positive values lighten it with white, negative ones darken it.
            const float lift = (Hash01(static_cast<int>(bestIndex), 5, 23u) - 0.5f) * 0.5f;
            const Color facet =
                lift > 0 ? WithAlpha(kWhite, lift) : WithAlpha(Darken(pal.frame, 0.3f), -lift);
            image.Blend(x, y, facet, inside);
            // Half the difference of the two distances approximates how far the pixel is from the
            // border between facets. It is 0 on the border, so subtracting 1 draws a line about a
            // pixel to each side.
            const float edge = Coverage((second - best) * 0.5f - 1.0f);
            image.Blend(x, y, Hex(0xffffff, 0.65f), inside * edge);
        }
    }
}

void GearSurface(Image& image, const Palette& pal) {
    // Banded metal with a row of rivets along the middle band.
    const Field bands = [](Vec p) {
        float x, y, z;
        if (!SpherePoint(p, x, y, z)) {
            return 1e4f;
        }
        const float u = y * 3.2f;
        // Here u depends on y alone, so dividing by 3.2 gives exact pixels: bands 0.1 of the
        // radius high, centred every 0.3125 of it.
        return (std::fabs(u - std::round(u)) - 0.16f) * kRadius / 3.2f;
    };
    Fill(image, OnDisc(bands), WithAlpha(pal.blocks[1], 0.55f));
    for (int i = -5; i <= 5; ++i) {
        // Equal angles of 0.27 radians become shrinking steps in x, and the cosine shrinks the
        // rivets likewise, from radius 7 in the middle to about 1.5 at the ends. Their height of
        // -0.31 puts them on the first band above the centre.
        const float x = std::sin(static_cast<float>(i) * 0.27f) * kRadius * 0.92f;
        const Vec at = kCentre + Vec{x, -kRadius * 0.31f};
        const float r = 7 * std::cos(static_cast<float>(i) * 0.27f);
        const Field rivet = [at, r](Vec p) { return SdCircle(p, at, r); };
        DropShadow(image, rivet, {1, 2}, 1.5f, Hex(0x3a2410, 0.4f));
        Fill(image, rivet,
             RadialGradient(at - Vec{2, 2}, r * 1.4f, Hex(0xfff0c0), Darken(pal.blocks[0], 0.2f)));
    }
    // A small cog set into the surface.
    const Vec cog = kCentre + Vec{kRadius * 0.32f, kRadius * 0.3f};
    const Field gear = [cog](Vec p) {
        return Subtract(SdGear(p, cog, 34, 10, 12), SdCircle(p, cog, 13));
    };
    DropShadow(image, gear, {2, 3}, 3, Hex(0x3a2410, 0.4f));
    Fill(image, gear,
         VerticalGradient(cog.y - 46, Lighten(pal.blocks[7], 0.3f), cog.y + 46,
                          Darken(pal.blocks[7], 0.2f)));
    Bevel(image, gear, 4, kTowardsLight, Hex(0xffffff, 0.5f), Hex(0x000000, 0.35f));
}

void DigitalSurface(Image& image, const Palette& pal) {
    // A neon latitude and longitude grid on the sphere.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float sx, sy, sz;
            if (!SpherePoint(p, sx, sy, sz)) {
                continue;
            }
            const float lat = std::asin(std::clamp(sy, -1.0f, 1.0f));
            // The added 0.35 turns the globe, so that no meridian runs straight down the middle.
            const float lon = std::atan2(sx, sz) + 0.35f;
            const float step = kPi / 8;
            // Angle to the nearest grid line, times the radius, gives pixels. Lines are 22.5
            // degrees apart, so latitude 30 is 7.5 degrees from one. For meridians the distance
            // also shrinks with the cosine of the latitude, as they meet at the poles, and with
            // the depth, as they crowd towards the rim.
            const float dLat = std::fabs(lat / step - std::round(lat / step)) * step * kRadius;
            const float ring = std::cos(lat);
            const float dLon =
                std::fabs(lon / step - std::round(lon / step)) * step * kRadius * ring * sz;
            const float d = std::min(dLat, dLon);
            const float line = Coverage(d - 0.9f);
            const float glow = 1 - SmoothStep(0, 7, d);
            const float inside = Coverage(Disc(p));
            image.Blend(x, y, WithAlpha(pal.frame, 0.35f), glow * glow * inside * sz);
            image.Blend(x, y, Lighten(pal.frame, 0.3f), line * inside * (0.35f + 0.65f * sz));
        }
    }
}

Color BaseOf(Chapter chapter) {
    switch (chapter) {
        case Chapter::Candy:
            return Hex(0xf7a3c4);
        case Chapter::Crystal:
            return Hex(0x7fc8f0);
        case Chapter::Gear:
            return Hex(0xd3a04a);
        case Chapter::Digital:
            return Hex(0x1a2250);
    }
    return Hex(0xf7a3c4);
}

}  // namespace

Image RenderPlanet(Chapter chapter) {
    const Palette& pal = PaletteOf(chapter);
    const Color base = BaseOf(chapter);
    Image image(kPlanetPixels, kPlanetPixels);
    const Field disc = Disc;
    // The atmosphere glow.
    const Color glow = chapter == Chapter::Digital ? pal.frame : Lighten(pal.accent, 0.3f);
    DropShadow(image, disc, {0, 0}, 26, WithAlpha(glow, 0.5f));
    // The teeth go in before the ball, which then covers their roots.
    if (chapter == Chapter::Gear) {
        const Field teeth = [](Vec p) { return SdGear(p, kCentre, kRadius + 12, 20, 20); };
        DropShadow(image, teeth, {0, 6}, 8, pal.shadow);
        Fill(image, teeth,
             VerticalGradient(kCentre.y - kRadius, Lighten(pal.blocks[2], 0.2f),
                              kCentre.y + kRadius, Darken(pal.blocks[2], 0.35f)));
        Bevel(image, teeth, 5, kTowardsLight, Hex(0xffffff, 0.4f), Hex(0x000000, 0.4f));
    }
    // One light point at the upper left serves the ball's gradient, the night side and the
    // highlight, so that they agree.
    const Vec lit = kCentre + Vec{-kRadius * 0.38f, -kRadius * 0.42f};
    Fill(image, disc,
         RadialGradient(lit, kRadius * 1.55f, Lighten(base, 0.32f), Darken(base, 0.3f)));
    switch (chapter) {
        case Chapter::Candy:
            CandySurface(image, pal);
            break;
        case Chapter::Crystal:
            CrystalSurface(image, pal);
            break;
        case Chapter::Gear:
            GearSurface(image, pal);
            break;
        case Chapter::Digital:
            DigitalSurface(image, pal);
            break;
    }
    // Night side, rim light and a soft highlight: the sphere's own light.
    Fill(image, disc, [lit](Vec p) {
        // Shading starts half a radius from the light. The far rim is about 1.57 radii away, which
        // gives t = 0.76 and an opacity of about 0.29.
        const float t = Clamp01((Length(p - lit) - kRadius * 0.5f) / (kRadius * 1.4f));
        return Color{0.05f, 0.02f, 0.12f, 0.5f * t * t};
    });
    Fill(
        image, [](Vec p) { return std::fabs(Disc(p) + 5) - 3; },
        [](Vec p) {
            const float facing = Clamp01(-Dot(Normalize(p - kCentre), Normalize({1, 1})));
            return Color{1, 1, 1, 0.45f * facing};
        });
    // The highlight fades to nothing at its own edge and is kept at least 8 pixels inside the rim.
    Fill(
        image, [lit](Vec p) { return Intersect(SdCircle(p, lit, kRadius * 0.28f), Disc(p) + 8); },
        [lit](Vec p) {
            return Color{1, 1, 1, 0.28f * (1 - Clamp01(Length(p - lit) / (kRadius * 0.28f)))};
        });
    Fill(image, Stroke(disc, 0.8f), WithAlpha(Darken(base, 0.45f), 0.5f));
    return image;
}

}  // namespace art
