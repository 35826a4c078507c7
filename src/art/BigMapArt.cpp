/*
 * Draws the plates, cards, badges and icons of the big map as images computed from shapes, with no
 * picture files. The helpers build fields, functions giving the signed distance from a point to a
 * shape's edge, negative inside. Each public function makes an image, combines such fields and
 * paints them in turn, so later fills cover earlier ones and the order of the calls matters. Most
 * measures are fractions of the image size; the fixed ones are pixels and do not scale. The y axis
 * points down.
 */
#include "art/BigMapArt.h"

#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/Sdf.h"

namespace art {

namespace {

Field Box(Vec centre, Vec half, float radius) {
    return [=](Vec p) { return SdRoundedBox(p, centre, half, radius); };
}

Field Circle(Vec centre, float radius) {
    return [=](Vec p) { return SdCircle(p, centre, radius); };
}

Field Capsule(Vec a, Vec b, float halfWidth) {
    return [=](Vec p) { return SdCapsule(p, a, b, halfWidth); };
}

// The field owns its corners, so it stays valid after the caller's list is gone.
Field Polygon(std::vector<Vec> corners) {
    return [corners = std::move(corners)](Vec p) { return SdPolygon(p, corners); };
}

// Taking a constant off the distance moves the edge outwards by that much; a negative value
// shrinks the shape.
Field Grown(Field f, float by) {
    return [f = std::move(f), by](Vec p) { return f(p) - by; };
}

constexpr Color kPlate = Hex(0xf3ecfb);
constexpr Color kPlateEdge = Hex(0xc9b8e6);
constexpr Color kPlateMark = Hex(0x9c86c9);
constexpr Color kGold = Hex(0xf5c542);
constexpr Color kGoldDark = Hex(0xc98a1b);

}  // namespace

Image BigMapZonePlate(int px, bool pressed) {
    Image img(px, px);
    const float c = px / 2.f;
    const float inset = px * 0.06f;
    // At px 100 the inset is 6 and the half size 44, which leaves room for the edge grown by 1.5
    // below.
    const Field plate = Box({c, c}, {c - inset, c - inset}, px * 0.14f);
    const Color face = pressed ? Darken(kPlate, 0.16f) : kPlate;
    // Painted before the face, which covers all of it but a thin rim.
    Fill(img, Grown(plate, 1.5f), kPlateEdge);
    Fill(img, plate, face);
    Bevel(img, plate, px * 0.08f, kTowardsLight, WithAlpha(kWhite, 0.7f),
          WithAlpha(kPlateEdge, 0.6f));
    // A small play mark: this zone waits to be played.
    const float s = px * 0.16f;
    // At px 100, s is 16 and the corners are (38.8, 34), (66, 50) and (38.8, 66): a triangle
    // pointing right.
    Fill(img, Polygon({{c - s * 0.7f, c - s}, {c + s, c}, {c - s * 0.7f, c + s}}),
         WithAlpha(kPlateMark, pressed ? 0.9f : 0.7f));
    return img;
}

Image BigMapDisabledPlate(int px) {
    Image img(px, px);
    const float c = px / 2.f;
    const float inset = px * 0.06f;
    const Field plate = Box({c, c}, {c - inset, c - inset}, px * 0.14f);
    Fill(img, plate, Hex(0xd9d3e3));
    const float step = px / 6.f;
    Fill(
        img,
        [&](Vec p) {
            // x + y is constant along a diagonal, so the remainder repeats as slanted stripes. At
            // px 120 the step is 20, d runs from -10 to 10, and the stripe is where |d| is under
            // 3.2. Adding 4 * px keeps the remainder positive near the top left corner.
            const float d = std::fmod(p.x + p.y + 4 * px, step) - step / 2;
            // The larger of two distances is the overlap of the shapes, which keeps the stripes
            // inside the plate.
            return std::max(plate(p), std::abs(d) - step * 0.16f);
        },
        Hex(0xc7bfd4));
    Fill(img, Stroke(plate, 1.2f), Hex(0xb5abc6));
    return img;
}

Image BigMapCard(int w, int h, int margin, Color fill, Color rim) {
    // The margin is the room for the shadow, which falls 12 pixels down and is blurred; a small
    // margin would cut it off.
    Image img(w + 2 * margin, h + 2 * margin);
    const Field card = Box({img.width / 2.f, img.height / 2.f}, {w / 2.f, h / 2.f}, 48);
    DropShadowOfDistance(img, card, {0, 12}, 22, {0.1f, 0.05f, 0.2f, 0.45f});
    FillDistance(img, card, fill);
    // The rim line follows the card's outline 14 pixels inside it.
    FillDistance(img, Stroke(Grown(card, -14), 3.f), rim);
    return img;
}

Image BigMapMysteryPicture(int px) {
    Image img(px, px);
    Fill(img, Box({px / 2.f, px / 2.f}, {px / 2.f - 2, px / 2.f - 2}, px * 0.06f), Hex(0x3b3158));
    // Five cells share the width left by a border of 4 pixels a side: at px 108 a cell is 20 and
    // the centres are 14, 34, 54, 74 and 94.
    const float cell = (px - 8) / 5.f;
    for (int r = 0; r < 5; ++r) {
        for (int col = 0; col < 5; ++col) {
            const Vec centre{4 + cell * (col + 0.5f), 4 + cell * (r + 0.5f)};
            Fill(img, Box(centre, {cell / 2 - 3, cell / 2 - 3}, cell * 0.18f),
                 Hex((r + col) % 2 == 0 ? 0x4d4172 : 0x463a69));
        }
    }
    // A question mark: the top and right of a ring, a stroke back to the middle, and a dot.
    const float c = px / 2.f, s = px * 0.16f;
    // The ring sits above the middle because the tail and dot hang below it; the whole mark then
    // reaches about 1.87 s above the centre and 1.65 s below.
    const float cy = c - 0.63f * s;
    const float w = s * 0.24f;
    const Field hook = [=](Vec p) {
        const float ring = SdRing(p, {c, cy}, s, w);
        // Keeps the upper half of the ring and its right side down to 0.6 s below its centre,
        // about where the stroke takes over.
        const bool kept = p.y <= cy || (p.x >= c && p.y <= cy + 0.6f * s);
        // Elsewhere the distance is at least 50, so neither the fill nor the outline grown by 3
        // paints there.
        return kept ? ring : std::max(ring, 50.f);
    };
    const Field stroke = Capsule({c + 0.78f * s, cy + 0.62f * s}, {c, cy + 1.15f * s}, w);
    const Field stem = Capsule({c, cy + 1.15f * s}, {c, cy + 1.45f * s}, w);
    const Field dot = Circle({c, cy + 2.0f * s}, w * 1.15f);
    const Color mark = Hex(0xe9defc);
    // All the outlines come before the light parts; done part by part, one outline would draw a
    // dark line across its neighbour at the joints.
    for (const Field& f : {hook, stroke, stem, dot}) {
        Fill(img, Grown(f, 3), Hex(0x2a2240));
    }
    for (const Field& f : {hook, stroke, stem, dot}) {
        Fill(img, f, mark);
    }
    return img;
}

Image BigMapCompleteBadge(int px) {
    Image img(px, px);
    const float c = px / 2.f;
    // The ribbons start at mid height, behind the disc painted later, so only their lower ends
    // show.
    const Field ribbonL = Polygon({{c - px * 0.3f, c},
                                   {c - px * 0.12f, c},
                                   {c - px * 0.2f, px * 0.96f},
                                   {c - px * 0.3f, px * 0.86f}});
    const Field ribbonR = Polygon({{c + px * 0.12f, c},
                                   {c + px * 0.3f, c},
                                   {c + px * 0.3f, px * 0.86f},
                                   {c + px * 0.2f, px * 0.96f}});
    Fill(img, ribbonL, Hex(0xe2506a));
    Fill(img, ribbonR, Hex(0xe2506a));
    const Field disc = Circle({c, c * 0.9f}, px * 0.36f);
    Fill(img, Grown(disc, 3), kGoldDark);
    Fill(img, disc, kGold);
    const Field star = [&](Vec p) { return SdStar(p, {c, c * 0.9f}, 5, px * 0.24f, px * 0.11f); };
    Fill(img, star, kWhite);
    return img;
}

Image BigMapSelectFrame(int px) {
    Image img(px, px);
    const float c = px / 2.f;
    const Field frame = Box({c, c}, {c - 6, c - 6}, px * 0.12f);
    // The wider dark stroke goes first, so the gold one leaves a dark line along both its sides.
    Fill(img, Stroke(frame, 5), kGoldDark);
    Fill(img, Stroke(frame, 3), kGold);
    return img;
}

Image BigMapCloseIcon(int px) {
    Image img(px, px);
    const float a = px * 0.26f, b = px * 0.74f, w = px * 0.08f;
    Fill(img, Capsule({a, a}, {b, b}, w), kWhite);
    Fill(img, Capsule({a, b}, {b, a}, w), kWhite);
    return img;
}

Image BigMapPlayIcon(int px) {
    Image img(px, px);
    const float c = px / 2.f;
    // The shrink draws each side in by 2% of the size, so the triangle ends up smaller than its
    // corners say.
    Fill(img,
         Grown(Polygon({{c - px * 0.2f, c - px * 0.28f},
                        {c + px * 0.3f, c},
                        {c - px * 0.2f, c + px * 0.28f}}),
               -px * 0.02f),
         kWhite);
    return img;
}

Image BigMapPauseIcon(int px) {
    Image img(px, px);
    const float c = px / 2.f;
    // At px 100 the bars cover x 29 to 43 and 57 to 71, with a gap as wide as a bar.
    Fill(img, Box({c - px * 0.14f, c}, {px * 0.07f, px * 0.26f}, px * 0.03f), kWhite);
    Fill(img, Box({c + px * 0.14f, c}, {px * 0.07f, px * 0.26f}, px * 0.03f), kWhite);
    return img;
}

Image BigMapReplayIcon(int px) {
    Image img(px, px);
    const float c = px / 2.f, r = px * 0.28f;
    // Three quarters of a ring, open at the top right, with an arrow head at its end.
    Fill(
        img,
        [&](Vec p) {
            const float ring = SdRing(p, {c, c}, r, px * 0.065f);
            // The top right quarter is pushed to a distance of 50 or more, so nothing is painted
            // there until the arrow head.
            const bool gap = p.x > c && p.y < c;
            return gap ? std::max(ring, 50.f) : ring;
        },
        kWhite);
    // The head is centred on the height of the ring's top and points right: at px 100 its tip is
    // at (74, 22).
    Fill(img,
         Polygon({{c + px * 0.06f, c - r - px * 0.16f},
                  {c + px * 0.24f, c - r},
                  {c + px * 0.06f, c - r + px * 0.16f}}),
         kWhite);
    return img;
}

Image BigMapPointerIcon(int px) {
    Image img(px, px);
    const float c = px / 2.f;
    const Field arrow = Polygon({{c - px * 0.12f, px * 0.08f},
                                 {c + px * 0.12f, px * 0.08f},
                                 {c + px * 0.12f, px * 0.5f},
                                 {c + px * 0.3f, px * 0.5f},
                                 {c, px * 0.9f},
                                 {c - px * 0.3f, px * 0.5f},
                                 {c - px * 0.12f, px * 0.5f}});
    // Shadow, outline and white face go from back to front; the arrow points down, with its tip at
    // 0.9 of the height.
    DropShadow(img, arrow, {0, 4}, 6, {0, 0, 0, 0.4f});
    Fill(img, Grown(arrow, 4), Hex(0x5a2d82));
    Fill(img, arrow, kWhite);
    return img;
}

Image BigMapSparkle(int px) {
    Image img(px, px);
    const float c = px / 2.f;
    Fill(
        img,
        [&](Vec p) {
            // The points stop one pixel short of the image edge, and the small inner radius makes
            // them thin.
            return SdStar(p, {c, c}, 4, c - 1, c * 0.28f);
        },
        kWhite);
    return img;
}

}  // namespace art
