// The pictures of the small screens around play, drawn from shapes.
#include "art/OptionArt.h"

#include <cmath>

#include "art/Sdf.h"
#include "art/ShapePainter.h"

namespace art {

namespace {

constexpr Color kInk = Hex(0x3a2a3f);
constexpr Color kCardFill{1, 0.99f, 0.97f, 1};

// Draws two round-ended strokes through `c` towards the corners of a square of half side `r`, so
// the arms reach about 1.41 r from the centre, further than `r` itself. Icon passes a reduced
// radius for this reason.
void Cross(Image& img, Vec c, float r, Color colour) {
    FillShape(img, CapsuleShape(c + Vec{-r, -r}, c + Vec{r, r}, r * 0.16f), colour);
    FillShape(img, CapsuleShape(c + Vec{r, -r}, c + Vec{-r, r}, r * 0.16f), colour);
}

// `r` is half the side of the square the icon is meant to fill, as in the other icon helpers here.
// The gear's field comes from a lambda, so its bounds are given by hand as that square.
void GearIcon(Image& img, Vec c, float r, Color colour) {
    const Shape gear{[=](Vec p) { return SdGear(p, c, r * 0.72f, 8, r * 0.22f); },
                     {c.x - r, c.y - r},
                     {c.x + r, c.y + r}};
    FillShape(img, gear, colour);
    FillShape(img, CircleShape(c, r * 0.3f), Color{0, 0, 0, 0});
}

// Two note heads, two stems and a beam. Both stems stand 0.25 r to the right of their head's
// centre, inside the head's half width of 0.3 r, so they join it.
void MusicIcon(Image& img, Vec c, float r, Color colour) {
    FillShape(img, EllipseShape(c + Vec{-r * 0.45f, r * 0.55f}, {r * 0.3f, r * 0.24f}), colour);
    FillShape(img, EllipseShape(c + Vec{r * 0.45f, r * 0.4f}, {r * 0.3f, r * 0.24f}), colour);
    FillShape(img,
              CapsuleShape(c + Vec{-r * 0.2f, r * 0.5f}, c + Vec{-r * 0.2f, -r * 0.6f}, r * 0.08f),
              colour);
    FillShape(img,
              CapsuleShape(c + Vec{r * 0.7f, r * 0.35f}, c + Vec{r * 0.7f, -r * 0.75f}, r * 0.08f),
              colour);
    // The beam's ends at -0.28 r and 0.78 r are the outer sides of the stems, which stand at -0.2
    // r and 0.7 r with a radius of 0.08 r. Changing a stem means moving these corners too.
    FillShape(img,
              PolygonShape({c + Vec{-r * 0.28f, -r * 0.5f}, c + Vec{r * 0.78f, -r * 0.85f},
                            c + Vec{r * 0.78f, -r * 0.55f}, c + Vec{-r * 0.28f, -r * 0.2f}}),
              colour);
}

// The speaker is one polygon, a small box widening into a cone. `waves` adds two arcs on its
// right; Icon leaves them out when the sound is switched off.
void SoundIcon(Image& img, Vec c, float r, Color colour, bool waves) {
    FillShape(img,
              PolygonShape({c + Vec{-r * 0.8f, -r * 0.28f}, c + Vec{-r * 0.4f, -r * 0.28f},
                            c + Vec{r * 0.1f, -r * 0.7f}, c + Vec{r * 0.1f, r * 0.7f},
                            c + Vec{-r * 0.4f, r * 0.28f}, c + Vec{-r * 0.8f, r * 0.28f}}),
              colour);
    if (!waves) {
        return;
    }
    for (const float k : {0.45f, 0.8f}) {
        const float rad = r * k;
        const Shape arc{[=](Vec p) {
                            const float ring = SdRing(p, c + Vec{r * 0.05f, 0}, rad, r * 0.08f);
                            // Left of c.x + 0.2 r the distance is held at 0.2 r or more, which
                            // counts as outside the shape, so just the right-hand part of the ring
                            // is painted. Without this the full circle would run across the
                            // speaker.
                            return p.x < c.x + r * 0.2f ? std::max(ring, r * 0.2f) : ring;
                        },
                        {c.x - r, c.y - r},
                        {c.x + r, c.y + r}};
        FillShape(img, arc, colour);
    }
}

// A cat's paw: easy mode is the cat placing blocks for you.
void PawIcon(Image& img, Vec c, float r, Color colour) {
    // The large pad sits below the centre to leave room for the toes, whose tops reach 0.58 r +
    // 0.21 r = 0.79 r above it.
    FillShape(img, EllipseShape(c + Vec{0, r * 0.25f}, {r * 0.42f, r * 0.36f}), colour);
    // The toe positions are in units of `r` and are scaled in the loop, mirrored left and right
    // with the inner pair higher.
    for (const Vec toe :
         {Vec{-0.55f, -0.2f}, Vec{-0.2f, -0.58f}, Vec{0.2f, -0.58f}, Vec{0.55f, -0.2f}}) {
        FillShape(img, EllipseShape(c + toe * r, {r * 0.17f, r * 0.21f}), colour);
    }
}

// A framed picture with a play sign: the big maps' stories, watched again.
void ReplayIcon(Image& img, Vec c, float r, Color colour) {
    const Shape frame = BoxShape(c, {r * 0.85f, r * 0.68f}, r * 0.16f);
    // The outline follows a box shrunk by 0.06 r, which draws the stroke inwards from the frame's
    // nominal edge.
    StrokeShape(img, Grown(frame, -r * 0.06f), r * 0.09f, colour);
    // The triangle reaches further right than left so that it looks centred: its corners average
    // (-0.24 - 0.24 + 0.42) / 3 = -0.02 r, almost on the frame's middle.
    FillShape(img,
              PolygonShape({c + Vec{-r * 0.24f, -r * 0.36f}, c + Vec{r * 0.42f, 0},
                            c + Vec{-r * 0.24f, r * 0.36f}}),
              colour);
}

void TrophyIcon(Image& img, Vec c, float r, Color colour) {
    FillShape(img,
              PolygonShape({c + Vec{-r * 0.6f, -r * 0.7f}, c + Vec{r * 0.6f, -r * 0.7f},
                            c + Vec{r * 0.4f, r * 0.05f}, c + Vec{-r * 0.4f, r * 0.05f}}),
              colour);
    // Rounds the cup's underside: the circle reaches down to 0.25 r, below the polygon's flat
    // bottom at 0.05 r, and overlaps the stem, which starts at 0.2 r.
    FillShape(img, CircleShape(c + Vec{0, -r * 0.15f}, r * 0.4f), colour);
    // The handles are full rings whose inner parts merge into the cup in the same colour, leaving
    // the outer loops visible. The bounds are one quarter of the icon: the left ring spans at most
    // -0.92 r to -0.28 r across and -0.67 r to -0.03 r down, so moving or enlarging it may need
    // wider bounds.
    FillShape(img,
              Shape{[=](Vec p) {
                        return SdRing(p, c + Vec{-r * 0.6f, -r * 0.35f}, r * 0.25f, r * 0.07f);
                    },
                    {c.x - r, c.y - r},
                    {c.x, c.y}},
              colour);
    FillShape(img,
              Shape{[=](Vec p) {
                        return SdRing(p, c + Vec{r * 0.6f, -r * 0.35f}, r * 0.25f, r * 0.07f);
                    },
                    {c.x, c.y - r},
                    {c.x + r, c.y}},
              colour);
    FillShape(img, BoxShape(c + Vec{0, r * 0.45f}, {r * 0.1f, r * 0.25f}, 0), colour);
    FillShape(img, BoxShape(c + Vec{0, r * 0.75f}, {r * 0.45f, r * 0.1f}, r * 0.05f), colour);
}

// Draws one icon about `c`, within a radius of about `r`. `base` is the colour behind the icon and
// matters to the gear alone; `off` matters to the sound icon alone. The strike through a
// switched-off button is added by RenderOptionButton, not here.
void Icon(Image& img, OptionIcon icon, Vec c, float r, Color colour, Color base, bool off) {
    switch (icon) {
        case OptionIcon::Gear:
            GearIcon(img, c, r, colour);
            // Paints the gear's hub in the colour behind it, so that with an opaque `base` it
            // looks like a hole. It must come after the gear and keep the 0.3 r of the circle in
            // GearIcon.
            FillShape(img, CircleShape(c, r * 0.3f), base);
            break;
        case OptionIcon::Close:
            // At 0.62 r the arms end 0.88 r from the centre, and the round caps of 0.1 r bring
            // that to about 0.98 r, just inside the icon's radius.
            Cross(img, c, r * 0.62f, colour);
            break;
        case OptionIcon::Music:
            MusicIcon(img, c, r, colour);
            break;
        case OptionIcon::Sound:
            SoundIcon(img, c + Vec{r * 0.1f, 0}, r, colour, !off);
            break;
        case OptionIcon::EasyMode:
            PawIcon(img, c, r, colour);
            break;
        case OptionIcon::Replay:
            ReplayIcon(img, c, r, colour);
            break;
        case OptionIcon::Trophy:
            TrophyIcon(img, c, r, colour);
            break;
    }
}

// A small closed padlock with its body's centre at `c`.
void Padlock(Image& img, Vec c, float r, Color body, Color rim) {
    const Vec hoop = c + Vec{0, -r * 0.55f};
    const Shape shackle{[=](Vec p) {
                            const float ring = SdRing(p, hoop, r * 0.42f, r * 0.11f);
                            // Below the hoop's centre the distance is at least the depth under
                            // that line, which cuts the ring down to its upper half.
                            return p.y > hoop.y ? std::max(ring, p.y - hoop.y) : ring;
                        },
                        {hoop.x - r, hoop.y - r},
                        {hoop.x + r, hoop.y + r}};
    // Both parts are painted twice, first grown by 0.1 r in the rim colour and then at their own
    // size in the body colour. The rim sets the lock off from whatever icon lies beneath it.
    FillShape(img, Grown(shackle, r * 0.1f), rim);
    FillShape(img, shackle, body);
    const Shape box = BoxShape(c + Vec{0, r * 0.1f}, {r * 0.62f, r * 0.48f}, r * 0.14f);
    FillShape(img, Grown(box, r * 0.1f), rim);
    FillShape(img, box, body);
    FillShape(img, CircleShape(c + Vec{0, r * 0.05f}, r * 0.13f), rim);
}

}  // namespace

// A pale, see-through disc with a greyed icon and a padlock at its lower right. The disc's radius
// is half the size less 5 pixels, so `size` has to be well above 10.
Image RenderUnavailableOptionButton(int size, OptionIcon icon) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    const Vec c{s / 2, s / 2};
    const float r = s / 2 - 3;
    const Color muted = Hex(0x9d96a3);
    const Shape disc = CircleShape(c, r - 2);
    FillShape(img, disc, Color{1, 1, 1, 0.35f});
    StrokeShape(img, Grown(disc, -1.5f), s * 0.025f, Color{muted.r, muted.g, muted.b, 0.8f});
    // `off` is passed as false, so the sound icon keeps its waves: the grey colours and the lock
    // mark the button as unavailable, not a strike.
    Icon(img, icon, c, s * 0.24f, Color{muted.r, muted.g, muted.b, 0.75f}, Color{1, 1, 1, 0},
         false);
    Padlock(img, c + Vec{r * 0.55f, r * 0.5f}, s * 0.14f, Hex(0x8a8290), kWhite);
    return img;
}

// Built from the back forwards: a darker disc, the face, a lighter disc, a thin rim, the icon and
// then the strike. The face's centre is raised by 2% of the size and the dark disc lies 4% below
// it, so a crescent shows as the button's thickness. At size 100 the centres are at y 48 and 52,
// and with a radius of 45 the dark disc ends at 97, still inside the picture.
Image RenderOptionButton(int size, Color face, OptionIcon icon, bool off) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    const Vec c{s / 2, s / 2 - s * 0.02f};
    const float r = s / 2 - 3;
    // Switched off, the face moves three quarters of the way to grey; the shade, highlight and
    // strike are derived from `base` and follow it.
    const Color base = off ? Mix(face, Hex(0xb8b2bd), 0.75f) : face;
    FillShape(img, CircleShape(c + Vec{0, s * 0.04f}, r - 2), Darken(base, 0.28f));
    const Shape faceShape = CircleShape(c, r - 2);
    FillShape(img, faceShape, base);
    FillShape(img, CircleShape(c + Vec{0, -s * 0.03f}, r - s * 0.1f), Lighten(base, 0.12f));
    StrokeShape(img, Grown(faceShape, -1.5f), 1.5f, Color{1, 1, 1, 0.55f});
    const Color ic = off ? Color{1, 1, 1, 0.85f} : kWhite;
    const float ir = s * 0.26f;
    Icon(img, icon, c, ir, ic, base, off);
    // The strike is drawn twice along one diagonal, dark and then white at half the radius, which
    // leaves a dark border that parts it from the white icon. The gear and the cross get no
    // strike, even when `off` is set.
    if (off && icon != OptionIcon::Gear && icon != OptionIcon::Close) {
        FillShape(img, CapsuleShape(c + Vec{-ir, -ir}, c + Vec{ir, ir}, s * 0.05f),
                  Darken(base, 0.35f));
        FillShape(img, CapsuleShape(c + Vec{-ir, -ir}, c + Vec{ir, ir}, s * 0.025f), kWhite);
    }
    return img;
}

// `width` and `height` are the card's own size; the picture is larger by `margin` on all sides, to
// hold the shadow. The shadow is shifted 10 pixels down before any blur, so a margin below 10
// would already cut it off. The corner radius, shadow and border are fixed in pixels and don't
// scale with the card.
Image RenderCard(int width, int height, int margin) {
    Image img(width + 2 * margin, height + 2 * margin);
    const Vec c{img.width / 2.f, img.height / 2.f};
    const Shape card = BoxShape(c, {width / 2.f, height / 2.f}, 44);
    const Field shadow = Shifted(card.field, {0, 10});
    DropShadowOfDistance(img, shadow, {0, 0}, 18, {0.2f, 0.1f, 0.2f, 0.35f});
    FillShape(img, card, kCardFill);
    StrokeShape(img, Grown(card, -10), 2, Color{0.95f, 0.82f, 0.86f, 1});
    return img;
}

// Laid out on a 100 by 100 grid that `k` scales to pixels. The fingertip lies near (42, 2), so the
// hand points from the top and left of the middle, not from the picture's centre.
Image RenderPointingHand(int size) {
    Image img(size, size);
    const float k = size / 100.f;
    const auto at = [k](float x, float y) { return Vec{x * k, y * k}; };
    const Color skin = Hex(0xffe1c8);
    const Shape finger = CapsuleShape(at(42, 10), at(42, 52), 8 * k);
    const Shape palm = BoxShape(at(52, 68), {24 * k, 22 * k}, 14 * k);
    const Shape knuckles = Combined(CapsuleShape(at(56, 48), at(56, 58), 7 * k),
                                    Combined(CapsuleShape(at(68, 52), at(68, 60), 7 * k),
                                             CapsuleShape(at(30, 62), at(22, 50), 7 * k)));
    // The parts are joined into one shape before the outline is painted, so the ink runs round the
    // whole hand. Outlining them one by one would draw lines between finger, palm and knuckles.
    const Shape hand = Combined(Combined(finger, palm), knuckles);
    DropShadow(img, Shifted(hand.field, {3 * k, 4 * k}), {0, 0}, 3 * k, {0, 0, 0, 0.25f});
    FillShape(img, Grown(hand, 3.5f * k), kInk);
    FillShape(img, hand, skin);
    FillShape(img, BoxShape(at(52, 93), {20 * k, 5 * k}, 3 * k), Hex(0x7fb6f0));
    FillShape(img, EllipseShape(at(40, 16), {3 * k, 4 * k}), Color{1, 1, 1, 0.7f});
    return img;
}

Image RenderRatingStars(int width, int height) {
    Image img(width, height);
    for (int i = 0; i < 5; ++i) {
        // Runs from -1 to 1 over the five stars. Its square lowers the outer ones into an arch:
        // the middle star is at 0.55 of the height, the end ones at 0.55 + 0.18 = 0.73.
        const float t = (i - 2) / 2.f;
        const Vec c{width / 2.f + t * width * 0.38f, height * 0.55f + t * t * height * 0.18f};
        const float r = height * (i == 2 ? 0.42f : 0.32f);
        const Shape star = StarShape(c, 5, r, r * 0.48f);
        FillShape(img, Grown(star, 4), Hex(0xd98a1e));
        FillShape(img, star, Hex(0xffcc3d));
        FillShape(img, StarShape(c + Vec{-r * 0.12f, -r * 0.15f}, 5, r * 0.45f, r * 0.2f),
                  Hex(0xffe98f));
    }
    return img;
}

// Laid out on a 200 by 200 grid and painted from back to front: the tail before the body, the ears
// before the head that covers their lower ends, the face last. The order hides the inner outlines,
// so moving a line can bring one back.
Image RenderNappingCat(int size) {
    Image img(size, size);
    const float k = size / 200.f;
    const auto at = [k](float x, float y) { return Vec{x * k, y * k}; };
    const Color fur = Hex(0xfbb062), stripe = Hex(0xdb7a33), cream = Hex(0xfffaf2);
    FillShape(img, EllipseShape(at(100, 178), {80 * k, 10 * k}), Color{0, 0, 0, 0.12f});
    InkShape(img, CapsuleShape(at(150, 150), at(60, 170), 12 * k), fur, kInk, 3);
    InkShape(img, EllipseShape(at(110, 135), {70 * k, 42 * k}), fur, kInk, 3);
    for (const float x : {95.f, 115.f, 135.f}) {
        FillShape(img, CapsuleShape(at(x, 98), at(x - 4, 114), 3.5f * k), stripe);
    }
    InkShape(img, PolygonShape({at(38, 100), at(40, 62), at(66, 88)}), fur, kInk, 3);
    InkShape(img, PolygonShape({at(80, 86), at(104, 66), at(102, 104)}), fur, kInk, 3);
    InkShape(img, CircleShape(at(70, 120), 38 * k), fur, kInk, 3);
    FillShape(img, EllipseShape(at(66, 134), {18 * k, 12 * k}), cream);
    FillShape(img, CapsuleShape(at(50, 118), at(62, 121), 2.2f * k), kInk);
    FillShape(img, CapsuleShape(at(76, 121), at(88, 118), 2.2f * k), kInk);
    FillShape(img, PolygonShape({at(64, 128), at(72, 128), at(68, 133)}), Hex(0xff8f9c));
    for (int i = 0; i < 3; ++i) {
        // Three letters Z climb to the right, growing from 1 to 1.35 and 1.7 times the size. They
        // are made of a top bar, a diagonal and a bottom bar, in that order below.
        const float z = 1 + i * 0.35f;
        const Vec p = at(130 + i * 22.f, 60 - i * 22.f);
        FillShape(
            img,
            CapsuleShape(p + Vec{-6 * z * k, -6 * z * k}, p + Vec{6 * z * k, -6 * z * k}, 2.2f * k),
            Hex(0x8d84b0));
        FillShape(
            img,
            CapsuleShape(p + Vec{6 * z * k, -6 * z * k}, p + Vec{-6 * z * k, 6 * z * k}, 2.2f * k),
            Hex(0x8d84b0));
        FillShape(
            img,
            CapsuleShape(p + Vec{-6 * z * k, 6 * z * k}, p + Vec{6 * z * k, 6 * z * k}, 2.2f * k),
            Hex(0x8d84b0));
    }
    return img;
}

Image RenderTurnTip(int size, Color block) {
    Image img(size, size);
    const float k = size / 200.f;
    const Vec c{100 * k, 100 * k};
    const Shape ring{[=](Vec p) { return SdRing(p, c, 78 * k, 9 * k); },
                     {0, 0},
                     {static_cast<float>(size), static_cast<float>(size)}};
    FillShape(img, ring, WithAlpha(Lighten(block, 0.3f), 0.85f));
    // Two arrowheads on opposite sides of the ring. Turn runs counter-clockwise on screen, and
    // straight up is the counter-clockwise direction at the ring's rightmost point, so turning
    // both by `a` gives a point on the ring and its tangent there.
    for (const float a : {40.f, 220.f}) {
        const Vec tip = c + Turn({78 * k, 0}, a);
        const Vec dir = Normalize(Turn({0, -1}, a));
        // The front corner lies 22 units along the tangent and the back two 18 units away at 120
        // degrees either side, a triangle slightly longer than an equilateral one.
        FillShape(img,
                  PolygonShape({tip + dir * (22 * k), tip + Turn(dir, 120) * (18 * k),
                                tip + Turn(dir, -120) * (18 * k)}),
                  Darken(block, 0.1f));
    }
    // Four cells in a T, their centres 34 units apart and turned by 20 degrees about the middle.
    // With a half side of 15 no cell reaches further than 34 + 21.2 = 55.2 units out, clear of the
    // ring at 78.
    for (const Vec cell : {Vec{-1, 0}, Vec{0, 0}, Vec{1, 0}, Vec{0, -1}}) {
        const Vec p = c + Turn(cell * (34 * k), 20);
        InkShape(img, BoxShape(p, {15 * k, 15 * k}, 5 * k), block, Darken(block, 0.35f), 2);
    }
    return img;
}

Image RenderEmptyCellTip(int size, Color cell, Color hatch) {
    Image img(size, size);
    const float k = size / 200.f;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Cells are 54 units wide at a pitch of 60, centred on 40, 100 and 160, so the middle
            // one coincides with the hatched box painted over it below.
            FillShape(img,
                      BoxShape({(40 + c * 60.f) * k, (40 + r * 60.f) * k}, {27 * k, 27 * k}, 7 * k),
                      cell);
        }
    }
    const Vec m{100 * k, 100 * k};
    const Shape box = BoxShape(m, {27 * k, 27 * k}, 7 * k);
    FillShape(img, Grown(box, 3 * k), Darken(hatch, 0.3f));
    FillShape(img, box, Lighten(hatch, 0.5f));
    for (int i = -3; i <= 3; ++i) {
        // Shifts the stripe along x. Neighbours are 13 units apart that way, about 9.2 when
        // measured across the stripes.
        const float d = i * 13 * k;
        const Shape line{[=](Vec p) {
                             const float band =
                                 std::fabs((p.x - m.x) - (p.y - m.y) - d) * 0.7071f - 2.5f * k;
                             // The larger of the two distances keeps the stripe inside the box
                             // shrunk by 3 units. The factor 0.7071 in `band`, one over the root
                             // of two, turns the difference of x and y into a true distance from
                             // the slanting line, so the stripe is 5 units thick.
                             return std::max(band, box.field(p) + 3 * k);
                         },
                         box.min, box.max};
        FillShape(img, line, hatch);
    }
    // An arrow: the cell can be dragged off the board.
    FillShape(img, CapsuleShape({130 * k, 100 * k}, {178 * k, 100 * k}, 5 * k), kInk);
    // The tip at 192 passes the right-hand cell's edge at 160 + 27 = 187, so the arrow visibly
    // leaves the board.
    FillShape(img, PolygonShape({{192 * k, 100 * k}, {172 * k, 86 * k}, {172 * k, 114 * k}}), kInk);
    return img;
}

// Black everywhere except a clear rounded box. The measures share one unit, which `scale` turns
// into pixels, and the picture's size is rounded up so that it covers the whole area. The black is
// fully opaque away from the hole, so a lighter dim has to come from how the picture is shown.
Image RenderCutOutDim(Vec size, Vec centre, Vec half, float radius, float scale) {
    Image img(static_cast<int>(std::ceil(size.x * scale)),
              static_cast<int>(std::ceil(size.y * scale)));
    const Vec c = centre * scale;
    const Vec h = half * scale;
    const float r = radius * scale;
    const float soft = 2.5f;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float d = SdRoundedBox({x + 0.5f, y + 0.5f}, c, h, r);
            // The edge fades over 5 pixels whatever the scale: alpha is 0 from 2.5 pixels inside
            // the hole, 0.5 on its outline and 1 from 2.5 pixels outside. Half sizes under 2.5
            // pixels would leave no fully clear middle.
            const float a = SmoothStep(-soft, soft, d);
            if (a > 0) {
                // Written straight into the pixel without blending, since the new picture starts
                // out transparent and each pixel is visited once.
                img.At(x, y) = ToPixel({0, 0, 0, a});
            }
        }
    }
    return img;
}

}  // namespace art
