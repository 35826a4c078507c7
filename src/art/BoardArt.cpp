/*
 * Paints the cell-sized square pictures of the board from signed distance fields, which are
 * negative inside a shape. Every renderer builds its own image and layers it back to front, so the
 * order of the calls decides what covers what. The chapter picks the corner radius and, where
 * colour is needed, the palette; plain cells and clear tiles use only white, greys and black.
 * Nothing is kept between calls.
 */
#include "art/BoardArt.h"

#include <cmath>

#include "art/Draw.h"
#include "art/FrameArt.h"
#include "art/Sdf.h"

namespace art {

namespace {

constexpr float kCell = static_cast<float>(kCellPixels);
constexpr Vec kMiddle{kCell * 0.5f, kCell * 0.5f};

float CellRadius(Chapter chapter) {
    switch (chapter) {
        case Chapter::Candy:
            return 20;
        case Chapter::Crystal:
            return 12;
        case Chapter::Gear:
            return 13;
        case Chapter::Digital:
            return 10;
    }
    return 16;
}

// A larger inset shrinks the square evenly on all sides. The lambda copies its arguments, so the
// field stays usable after this call returns.
Field Square(float inset, float radius, Vec shift = {0, 0}) {
    return [=](Vec p) {
        return SdRoundedBox(p, kMiddle + shift, {kCell * 0.5f - inset, kCell * 0.5f - inset},
                            radius);
    };
}

}  // namespace

Image RenderCell(Chapter chapter) {
    Image image(kCellPixels, kCellPixels);
    const float r = CellRadius(chapter);
    const Field body = Square(4, r);
    // The shift is built into the field, with a zero offset passed, so the shadow peeks out below
    // the body painted next.
    DropShadow(image, Square(4, r, {0, 1.5f}), {0, 0}, 2.0f, Hex(0x000000, 0.22f));
    Fill(image, body, VerticalGradient(6, Hex(0xffffff), 94, Hex(0xeaeaea)));
    Bevel(image, body, 7, kTowardsLight, Hex(0xffffff, 0.9f), Hex(0xb8b8b8, 0.55f));
    switch (chapter) {
        case Chapter::Candy:
            break;
        case Chapter::Crystal:
            // A glassy glint in the top-left corner.
            Fill(
                image,
                [](Vec p) {
                    return SdCapsule(p, {18, 30}, {30, 18}, 2.2f);
                },
                Hex(0xffffff, 0.9f));
            break;
        case Chapter::Gear:
            // These centres are fixed pixel positions that, unlike Square, do not follow
            // kCellPixels. The light spot moves 0.8 up and left and still fits inside its disc:
            // 1.13 + 1.6 is below 3.2.
            for (const Vec at : {Vec{17, 17}, Vec{83, 17}, Vec{17, 83}, Vec{83, 83}}) {
                Fill(
                    image, [at](Vec p) { return SdCircle(p, at, 3.2f); }, Hex(0xc4c4c4));
                Fill(
                    image,
                    [at](Vec p) {
                        return SdCircle(p, at - Vec{0.8f, 0.8f}, 1.6f);
                    },
                    Hex(0xf4f4f4));
            }
            break;
        case Chapter::Digital:
            Fill(image, Stroke(Square(14, 6), 0.8f), Hex(0xd0d0d0, 0.8f));
            break;
    }
    return image;
}

Image RenderClearTile() {
    // Nearly square and flat, so that the revealed picture reads as its own pixels.
    Image image(kCellPixels, kCellPixels);
    const Field body = Square(1, 9);
    Fill(image, body, VerticalGradient(0, Hex(0xffffff), kCell, Hex(0xf2f2f2)));
    Bevel(image, body, 6, kTowardsLight, Hex(0xffffff, 0.8f), Hex(0xc8c8c8, 0.5f));
    return image;
}

Image RenderFilledBox(Chapter chapter) {
    const Palette& pal = PaletteOf(chapter);
    Image image(kCellPixels, kCellPixels);
    const float r = CellRadius(chapter);
    const Field body = Square(8, r);
    DropShadow(image, body, {0, 2.5f}, 3.5f, pal.shadow);
    Fill(image, body,
         VerticalGradient(6, Lighten(pal.filled, 0.15f), 94, Darken(pal.filled, 0.1f)));
    // Diagonal hatching: the cell is taken.
    const Field stripes = [body](Vec p) {
        const float u = (p.x + p.y) / 14.0f;
        // The distance from u to the nearest whole number repeats every 14 units of x + y;
        // dividing by the square root of 2 turns that into pixels across the stripe. Stripes are
        // thus about 4.4 px wide and 9.9 px apart.
        const float stripe = (std::fabs(u - std::round(u)) - 0.22f) * 14.0f / 1.4142f;
        // Adding 9 pulls the outline inwards, keeping the hatching 9 px clear of the edge.
        return Intersect(body(p) + 9, stripe);
    };
    Fill(image, stripes, WithAlpha(Darken(pal.filled, 0.28f), 0.55f));
    Bevel(image, body, 8, kTowardsLight, Hex(0xffffff, 0.55f),
          WithAlpha(Darken(pal.filled, 0.5f), 0.6f));
    Fill(image, Stroke(body, 0.9f), WithAlpha(Darken(pal.filled, 0.45f), 0.8f));
    return image;
}

Image RenderOverlapMarker(Chapter chapter) {
    const Palette& pal = PaletteOf(chapter);
    Image image(kCellPixels, kCellPixels);
    const Field body = Square(5, CellRadius(chapter));
    Fill(image, body, WithAlpha(pal.alert, 0.30f));
    const Field stripes = [body](Vec p) {
        const float u = (p.x - p.y) / 16.0f;
        const float stripe = (std::fabs(u - std::round(u)) - 0.2f) * 16.0f / 1.4142f;
        return Intersect(body(p) + 5, stripe);
    };
    Fill(image, stripes, WithAlpha(pal.alert, 0.35f));
    // Covers depths 0 to 6 px inside the outline, over the ends of the hatching, which starts at 5
    // px.
    Fill(
        image, [body](Vec p) { return std::fabs(body(p) + 3) - 3; }, pal.alert);
    // A lighter line at depths 3.4 to 5 px, so it lies within the band just painted.
    Fill(
        image, [body](Vec p) { return std::fabs(body(p) + 4.2f) - 0.8f; },
        WithAlpha(Lighten(pal.alert, 0.55f), 0.9f));
    return image;
}

Image RenderOverlapSign(Chapter chapter) {
    const Palette& pal = PaletteOf(chapter);
    Image image(kCellPixels, kCellPixels);
    const float arm = 17;
    const Field cross = [arm](Vec p) {
        return Union(SdCapsule(p, kMiddle - Vec{arm, arm}, kMiddle + Vec{arm, arm}, 7),
                     SdCapsule(p, kMiddle - Vec{arm, -arm}, kMiddle + Vec{arm, -arm}, 7));
    };
    DropShadow(image, cross, {0, 2.5f}, 3, Hex(0x000000, 0.3f));
    // Subtracting 3 grows the cross by 3 px, leaving a coloured rim around the pale one drawn on
    // top.
    Fill(
        image, [cross](Vec p) { return cross(p) - 3; }, pal.alert);
    Fill(image, cross, VerticalGradient(30, Hex(0xffffff), 70, Hex(0xf0e6ea)));
    return image;
}

}  // namespace art
