/*
 * Paints the story's pictures, each at a fixed size and in hand-placed pixel coordinates.
 * PaintStoryPicture picks the painter for a picture; the painters layer shapes from back to front,
 * using shared helpers for the sky, the girl, the cat, the ship, the planets and the falling
 * pieces, and the framed ones end with Frame. Scattered details take their places from Hash01 with
 * an index and a fixed seed, not from a running generator. The canvas is made separately, so that
 * painting can also be limited to a band of its rows, and Flight takes special care of that case.
 */
#include "art/StoryArt.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "art/Palette.h"
#include "art/ShapePainter.h"

namespace art {

namespace {

// --- colours ------------------------------------------------------------------------------------

constexpr Color kInk = Hex(0x3a2a3f);
constexpr Color kNightTop = Hex(0x1d2350);
constexpr Color kNightBottom = Hex(0x4a3f7e);
constexpr Color kSkin = Hex(0xffd9bd);
constexpr Color kCheek = Hex(0xff8f9c, 0.55f);
constexpr Color kHair = Hex(0x5a3426);
constexpr Color kPyjama = Hex(0x8fc8f0);
constexpr Color kPyjamaDot = Hex(0xfff3b0);
constexpr Color kScarf = Hex(0xf2566f);
constexpr Color kFur = Hex(0xfbb062);
constexpr Color kFurStripe = Hex(0xdb7a33);
constexpr Color kCream = Hex(0xfffaf2);
constexpr Color kWood = Hex(0xb77b52);
constexpr Color kWoodDark = Hex(0x8a5636);
constexpr Color kWarmLight = Hex(0xffe7a0);
constexpr Color kShipBody = Hex(0xfff6ea);
constexpr Color kShipRed = Hex(0xf2566f);
constexpr Color kGlass = Hex(0x7fd3f7);

// The pieces of the broken sky picture take the block colours of the four chapters.
Color PieceColor(int i) {
    // Neighbouring numbers move to the next chapter's palette and jump five colours on, so pieces
    // side by side differ. For i = 6 with four chapters that is palette 2 and colour 32 %
    // kBlockColorCount. i must not be negative, as the remainder would be too.
    const Palette& p = PaletteOf(i % kChapterCount);
    return p.blocks[(i * 5 + 2) % kBlockColorCount];
}

// --- building blocks -----------------------------------------------------------------------------

Paint Gradient(float h, Color top, Color bottom) {
    // The gradient is measured from the top of the picture, not of the shape filled with it: a
    // shape starting at y = 250 with h = 560 begins with a colour already well on its way to
    // `bottom`.
    return VerticalGradient(0, top, h, bottom);
}

void Background(Image& img, Color top, Color bottom) {
    FillShape(img,
              BoxShape({img.width / 2.f, img.height / 2.f}, {img.width / 2.f, img.height / 2.f}, 0),
              Gradient(static_cast<float>(img.height), top, bottom));
}

void Stars(Image& img, int count, unsigned seed, float maxY) {
    for (int i = 0; i < count; ++i) {
        // Place, size and kind use separate channels, 1 to 4, of the same index, so they do not
        // follow one another. A count of 0 paints nothing.
        const float x = Hash01(i, 1, seed) * img.width;
        const float y = Hash01(i, 2, seed) * maxY;
        // With hashes from 0 to 1, r lies between 1.5 and 4.5. About a quarter of the stars get
        // four points and reach up to 11.7 pixels; the others are dots of at most 3.15.
        const float r = 1.5f + Hash01(i, 3, seed) * 3.f;
        if (Hash01(i, 4, seed) < 0.25f) {
            FillShape(img, StarShape({x, y}, 4, r * 2.6f, r * 0.7f), Hex(0xfff8d8));
        } else {
            FillShape(img, CircleShape({x, y}, r * 0.7f), Hex(0xfff8d8, 0.85f));
        }
    }
}

// A polyomino piece of the sky picture: a few rounded cells with a light rim.
void Piece(Image& img, Vec at, float cell, int kind, Color c, float tilt) {
    // Constant tables only: pictures are painted on painting threads, which may still be at
    // work while the program's other statics are taken down.
    struct PieceCells {
        // Tells how many of the four cells are real. The unused ones are zero and would otherwise
        // paint the first cell again.
        int count;
        Vec cells[4];
    };
    static constexpr PieceCells kShapes[] = {
        {3, {{0, 0}, {1, 0}, {1, 1}}},         {4, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
        {4, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}}, {2, {{0, 0}, {1, 0}}},
        {4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {4, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
    };
    // Callers pass running numbers, which wrap round the table: kind 8 of 6 shapes gives shape 2.
    const PieceCells& shape = kShapes[kind % std::size(kShapes)];
    for (int i = 0; i < shape.count; ++i) {
        const Vec v = shape.cells[i];
        // The cell centres turn about the first cell, which stays on `at`, while the boxes
        // themselves remain upright.
        const Vec centre = at + Turn(v * cell, tilt);
        // Half sides of 0.46 leave a gap of 0.08 cell between untilted neighbours. At a cell of 22
        // pixels that is under 2, so the 2.5 pixel rims close it into a dark seam.
        const Shape s = BoxShape(centre, {cell * 0.46f, cell * 0.46f}, cell * 0.18f);
        InkShape(img, s, c, Darken(c, 0.35f), 2.5f);
        FillShape(img,
                  BoxShape(centre + Vec{-cell * 0.1f, -cell * 0.12f}, {cell * 0.2f, cell * 0.12f},
                           cell * 0.1f),
                  Lighten(c, 0.45f));
    }
}

// The sky picture: a little glowing mosaic of a star, made of the pieces' colours.
void SkyPicture(Image& img, Vec centre, float cell, float crack) {
    // Row and column 2 are the middle of the star, so the offsets below run from -2 to 2 cells.
    static const char* kRows[] = {"..#..", ".###.", "#####", ".#.#.", "#...#"};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (kRows[r][c] != '#') {
                continue;
            }
            const float dx = (c - 2) * cell, dy = (r - 2) * cell;
            // With crack 0 the star is whole. Otherwise each cell moves outwards by 0.6 of crack
            // and also falls, further in lower rows and one step more in odd columns. For crack
            // 0.55 and cell 44, the bottom right cell moves about 29 right and 29 + 97 = 126 down.
            const Vec drift{dx * crack * 0.6f, dy * crack * 0.6f + crack * cell * (r + c % 2)};
            const Vec p = centre + Vec{dx, dy} + drift;
            const Color col = PieceColor(r * 5 + c);
            FillShape(img, CircleShape(p, cell * 0.9f), WithAlpha(Lighten(col, 0.6f), 0.18f));
            InkShape(img, BoxShape(p, {cell * 0.44f, cell * 0.44f}, cell * 0.15f), col,
                     Darken(col, 0.3f), 2);
        }
    }
}

// The girl's head, centred on `c`; `s` = 1 is a head of about 90 pixels.
enum class Face { Asleep, Surprised, Happy, Determined };

void Head(Image& img, Vec c, float s, Face face) {
    // Turns head units into picture pixels: with s = 0.65 and c = (110, 80), at(30, -30) is
    // (129.5, 60.5). Sizes have to be multiplied by s separately, and the ink rims keep their 3
    // pixels at every scale.
    const auto at = [&](float x, float y) { return c + Vec{x * s, y * s}; };
    // The hair is a block behind the face; the face covers its middle and the fringe then comes
    // down over the forehead.
    InkShape(img, BoxShape(at(0, 8), {50 * s, 44 * s}, 30 * s), kHair, kInk, 3);
    InkShape(img, CircleShape(c, 40 * s), kSkin, kInk, 3);
    // A fringe, and a star clip.
    FillShape(img,
              PolygonShape({at(-42, -6), at(-36, -34), at(-8, -46), at(30, -40), at(42, -10),
                            at(24, -22), at(2, -16), at(-18, -24)}),
              kHair);
    FillShape(img, StarShape(at(30, -30), 5, 11 * s, 5 * s), Hex(0xffd34d));
    FillShape(img, CircleShape(at(-22, 14), 7 * s), kCheek);
    FillShape(img, CircleShape(at(22, 14), 7 * s), kCheek);
    // Only the eyes, brows and mouth differ between the faces, so they go on last, over the
    // finished head.
    switch (face) {
        case Face::Asleep:
            FillShape(img, CapsuleShape(at(-22, 2), at(-10, 4), 2.2f * s), kInk);
            FillShape(img, CapsuleShape(at(10, 4), at(22, 2), 2.2f * s), kInk);
            FillShape(img, CapsuleShape(at(-4, 22), at(4, 22), 2 * s), kInk);
            break;
        case Face::Surprised:
            for (const float x : {-15.f, 15.f}) {
                FillShape(img, CircleShape(at(x, 2), 6.5f * s), kInk);
                // The glint sits up and to the left of each pupil, and must follow it or the pupil
                // would hide it.
                FillShape(img, CircleShape(at(x - 2, 0), 2 * s), kCream);
            }
            FillShape(img, EllipseShape(at(0, 24), {5 * s, 7 * s}), kInk);
            break;
        case Face::Happy:
        case Face::Determined:
            for (const float x : {-15.f, 15.f}) {
                FillShape(img, CircleShape(at(x, 2), 6 * s), kInk);
                FillShape(img, CircleShape(at(x - 2, 0), 2 * s), kCream);
            }
            if (face == Face::Happy) {
                FillShape(img, EllipseShape(at(0, 22), {9 * s, 6 * s}), kInk);
                // Both ellipses end at y = 28, so the tongue rests on the lower edge of the mouth.
                FillShape(img, EllipseShape(at(0, 25), {5 * s, 3 * s}), Hex(0xff7f8e));
            } else {
                FillShape(img, CapsuleShape(at(-6, 22), at(6, 20), 2.2f * s), kInk);
                FillShape(img, CapsuleShape(at(-22, -12), at(-9, -9), 2 * s), kHair);
                FillShape(img, CapsuleShape(at(9, -9), at(22, -12), 2 * s), kHair);
            }
            break;
    }
}

// Miso the cat, sitting, facing the viewer; `s` = 1 is a cat about 120 pixels tall.
void Cat(Image& img, Vec c, float s, bool asleep) {
    const auto at = [&](float x, float y) { return c + Vec{x * s, y * s}; };
    // The tail goes first so that the body hides its root. In the same way the ears come before
    // the head, which covers their lower corners.
    InkShape(img, CapsuleShape(at(34, 40), at(62, -4), 9 * s), kFur, kInk, 3);
    InkShape(img, EllipseShape(at(0, 34), {40 * s, 34 * s}), kFur, kInk, 3);
    FillShape(img, EllipseShape(at(0, 42), {20 * s, 22 * s}), kCream);
    InkShape(img, PolygonShape({at(-34, -16), at(-30, -62), at(-6, -34)}), kFur, kInk, 3);
    InkShape(img, PolygonShape({at(6, -34), at(30, -62), at(34, -16)}), kFur, kInk, 3);
    InkShape(img, CircleShape(at(0, -14), 34 * s), kFur, kInk, 3);
    for (const float x : {-10.f, 0.f, 10.f}) {
        // The lower ends are drawn in to 0.8 of x, so the outer stripes lean towards the middle
        // one.
        FillShape(img, CapsuleShape(at(x, -44), at(x * 0.8f, -34), 2.5f * s), kFurStripe);
    }
    FillShape(img, EllipseShape(at(0, -2), {16 * s, 11 * s}), kCream);
    if (asleep) {
        FillShape(img, CapsuleShape(at(-20, -16), at(-8, -14), 2 * s), kInk);
        FillShape(img, CapsuleShape(at(8, -14), at(20, -16), 2 * s), kInk);
    } else {
        for (const float x : {-14.f, 14.f}) {
            FillShape(img, EllipseShape(at(x, -16), {5 * s, 6.5f * s}), kInk);
            FillShape(img, CircleShape(at(x - 1.5f, -18), 1.8f * s), kCream);
        }
    }
    FillShape(img, PolygonShape({at(-4, -6), at(4, -6), at(0, -1)}), Hex(0xff8f9c));
    for (const float dy : {-2.f, 5.f}) {
        // The outer ends spread apart: for dy = -2 the tip is at -5.6 and for dy = 5 at 3.5, which
        // makes 9.1 units between them against 7 at the muzzle.
        FillShape(img, CapsuleShape(at(-22, dy), at(-44, dy - 3 + dy * 0.3f), 1.2f * s), kInk);
        FillShape(img, CapsuleShape(at(22, dy), at(44, dy - 3 + dy * 0.3f), 1.2f * s), kInk);
    }
}

// The little ship, upright, its nose at the top; `s` = 1 is about 260 pixels tall.
void ShipAt(Image& img, Vec c, float s, bool flame) {
    const auto at = [&](float x, float y) { return c + Vec{x * s, y * s}; };
    // The flame spans y = 72 to 152 and is painted before the hull and the nozzle, which cover its
    // upper part so that it seems to come out from below.
    if (flame) {
        FillShape(img, EllipseShape(at(0, 112), {20 * s, 40 * s}), Hex(0xffb347, 0.9f));
        FillShape(img, EllipseShape(at(0, 102), {10 * s, 24 * s}), Hex(0xfff3b0));
    }
    // The fins come before the hull, which hides their inner corners.
    InkShape(img, PolygonShape({at(-42, 40), at(-78, 96), at(-30, 84)}), kShipRed, kInk, 3);
    InkShape(img, PolygonShape({at(42, 40), at(78, 96), at(30, 84)}), kShipRed, kInk, 3);
    InkShape(img, EllipseShape(at(0, 10), {50 * s, 98 * s}), kShipBody, kInk, 3.5f);
    FillShape(img, EllipseShape(at(-18, 10), {16 * s, 70 * s}), Hex(0xffffff, 0.6f));
    InkShape(img, BoxShape(at(0, 92), {30 * s, 10 * s}, 6 * s), Hex(0xb9b3c9), kInk, 3);
    // The nose is a red cap; a band of the four chapters' colours runs round the middle.
    FillShape(img, PolygonShape({at(-30, -58), at(0, -88), at(30, -58), at(0, -66)}), kShipRed);
    for (int i = 0; i < 4; ++i) {
        // The centres are -27, -9, 9 and 27 with half widths of 8, which leaves 2 units between
        // the colours.
        FillShape(img, BoxShape(at(-27 + i * 18, 50), {8 * s, 6 * s}, 3 * s), PaletteOf(i).accent);
    }
    InkShape(img, CircleShape(at(0, -8), 24 * s), kGlass, kInk, 4);
    FillShape(img, CircleShape(at(-8, -16), 7 * s), Hex(0xffffff, 0.8f));
}

// A comic panel: the drawing clipped to a rounded frame with an ink border.
void Frame(Image& content) {
    // The outline lies 6 pixels in from the edge and the border reaches 4 to either side, so the
    // ink ends 2 pixels short of the picture's edge.
    const Shape frame = BoxShape({content.width / 2.f, content.height / 2.f},
                                 {content.width / 2.f - 6, content.height / 2.f - 6}, 26);
    // Has to run after everything else in the panel: it cuts the alpha of what is already there,
    // and anything painted later could spill outside the rounded corners.
    for (int y = content.FirstRow(); y < content.EndRow(); ++y) {
        for (int x = 0; x < content.width; ++x) {
            const float inside = Coverage(frame.field({x + 0.5f, y + 0.5f}));
            Pixel& p = content.At(x, y);
            // The cast drops the fraction, so 0.5 is added to round: alpha 255 at half coverage is
            // 127.5 and becomes 128.
            p.a = static_cast<std::uint8_t>(p.a * inside + 0.5f);
        }
    }
    // Stroked after the cut and centred on it, so the ink hides the soft edge and is not thinned
    // itself.
    StrokeShape(content, frame, 4, kInk);
}

// --- the pictures --------------------------------------------------------------------------------

void Bedroom(Image& img) {
    Background(img, Hex(0x2c2a5c), Hex(0x463b73));
    // The round window with the sky picture shining in it.
    const Shape window = CircleShape({690, 220}, 150);
    // The frame is the window grown by 18 pixels; painting the glass over it leaves just the ring.
    InkShape(img, Grown(window, 18), kWood, kInk, 3);
    FillShape(img, window, Gradient(560, kNightTop, Hex(0x35407e)));
    Stars(img, 0, 1, 0);
    for (int i = 0; i < 18; ++i) {
        const Vec p{560 + Hash01(i, 5, 9) * 260, 90 + Hash01(i, 6, 9) * 250};
        // The glass has a radius of 150, so dots of 2.5 pixels within 140 of its centre cannot
        // touch the frame. Places that fail are dropped, not drawn again, so fewer than 18 may
        // show.
        if (Length(p - Vec{690, 220}) < 140)
            FillShape(img, CircleShape(p, 2.5f), Hex(0xfff8d8));
    }
    SkyPicture(img, {700, 210}, 26, 0);
    // The bars come after the sky picture so that they cross in front of it.
    FillShape(img, CapsuleShape({540, 220}, {840, 220}, 7), kWood);
    FillShape(img, CapsuleShape({690, 70}, {690, 370}, 7), kWood);
    // Moonlight across the floor.
    FillShape(img, PolygonShape({{560, 330}, {820, 330}, {620, 560}, {280, 560}}),
              Hex(0xbfc8ff, 0.12f));
    // The bed, the girl asleep, Miso curled at the foot.
    InkShape(img, BoxShape({250, 420}, {220, 70}, 24), kWood, kInk, 3);
    InkShape(img, BoxShape({70, 330}, {26, 140}, 18), kWoodDark, kInk, 3);
    InkShape(img, BoxShape({150, 340}, {70, 36}, 30), kCream, kInk, 3);
    Head(img, {160, 310}, 0.95f, Face::Asleep);
    // The blanket follows the head and covers it below its top edge at y = 326, which tucks the
    // girl in.
    InkShape(img, BoxShape({290, 378}, {180, 52}, 40), Hex(0xf7a8c0), kInk, 3);
    for (int i = 0; i < 6; ++i)
        FillShape(img, CircleShape({150 + i * 56.f, 370 + (i % 2) * 22.f}, 9), Hex(0xffd6e2));
    Cat(img, {400, 300}, 0.55f, true);
    // Zz.
    for (int i = 0; i < 3; ++i) {
        // Each letter is larger than the last, with half sizes of 8, 11.2 and 14.4, and sits 34
        // further right and 40 higher. The three strokes are the top bar, the diagonal and the
        // bottom bar.
        const float k = 1 + i * 0.4f;
        const Vec z{220 + i * 34.f, 230 - i * 40.f};
        FillShape(img, CapsuleShape(z + Vec{-8 * k, -8 * k}, z + Vec{8 * k, -8 * k}, 2.5f), kCream);
        FillShape(img, CapsuleShape(z + Vec{8 * k, -8 * k}, z + Vec{-8 * k, 8 * k}, 2.5f), kCream);
        FillShape(img, CapsuleShape(z + Vec{-8 * k, 8 * k}, z + Vec{8 * k, 8 * k}, 2.5f), kCream);
    }
    Frame(img);
}

void BrokenSky(Image& img) {
    Background(img, kNightTop, kNightBottom);
    Stars(img, 70, 2, 520);
    // The same star as in the bedroom window, with the crack value that drives its cells apart.
    SkyPicture(img, {300, 230}, 44, 0.55f);
    // Cracks of light, and the pieces tumbling away to the right.
    for (int i = 0; i < 5; ++i) {
        const Vec a{300, 230};
        // Five rays of 190 pixels, 68 degrees apart, at 20, 88, 156, 224 and 292 degrees.
        const Vec b = a + Turn({190, 0}, 20.f + i * 68);
        FillShape(img, CapsuleShape(a, b, 2.5f), Hex(0xfff3b0, 0.7f));
    }
    for (int i = 0; i < 9; ++i) {
        const Vec p{560 + i * 42.f, 90 + Hash01(i, 7, 3) * 340};
        // The streak points back up and to the left, where the piece came from, and is painted
        // first so that the piece covers its near end.
        FillShape(img, CapsuleShape(p, p + Vec{-70, -24}, 6), Hex(0xfff3b0, 0.25f));
        // The cells cycle through 22, 28 and 34 pixels, and each piece is tilted 37 degrees more
        // than the one before.
        Piece(img, p, 22 + (i % 3) * 6, i, PieceColor(i + 3), i * 37.f);
    }
    Frame(img);
}

void Telescope(Image& img) {
    Background(img, Hex(0x33306a), Hex(0x5b4a86));
    Stars(img, 40, 3, 300);
    for (int i = 0; i < 7; ++i) {
        Piece(img, {520 + i * 60.f, 60 + Hash01(i, 8, 4) * 180}, 18, i + 2, PieceColor(i + 5),
              i * 50.f);
    }
    // The windowsill and the brass telescope on its tripod.
    InkShape(img, BoxShape({480, 470}, {470, 30}, 8), kWood, kInk, 3);
    FillShape(img, CapsuleShape({540, 450}, {470, 560}, 8), kWoodDark);
    FillShape(img, CapsuleShape({540, 450}, {610, 560}, 8), kWoodDark);
    InkShape(img, CapsuleShape({430, 400}, {690, 250}, 26), Hex(0xe0a84a), kInk, 3);
    // The front of the tube is a wider capsule, 34 against 26, laid over the far end of the first.
    InkShape(img, CapsuleShape({660, 266}, {720, 232}, 34), Hex(0xf4c76a), kInk, 3);
    // The girl looks through it, in her pyjamas; Miso watches from her shoulder.
    InkShape(img, BoxShape({330, 480}, {90, 100}, 46), kPyjama, kInk, 3);
    for (int i = 0; i < 5; ++i)
        FillShape(img, CircleShape({280 + i * 26.f, 440 + (i % 2) * 40.f}, 7), kPyjamaDot);
    Head(img, {360, 350}, 1.1f, Face::Surprised);
    // The arm goes on after the body and the telescope, so that the hand rests on the brass.
    FillShape(img, CapsuleShape({400, 430}, {450, 398}, 14), kSkin);
    Cat(img, {210, 300}, 0.7f, false);
    Frame(img);
}

void Planet(Image& img, Vec c, float r, int chapter) {
    const Palette& pal = PaletteOf(chapter);
    FillShape(img, CircleShape(c, r * 1.25f), WithAlpha(pal.accent, 0.18f));
    InkShape(img, CircleShape(c, r), pal.accent, kInk, 3);
    // A translucent light laid over the flat colour, brightest up and to the left. The far side of
    // the disc is about 1.57 r from that point, just within the 1.6 r at which the gradient ends.
    FillShape(img, CircleShape(c, r),
              RadialGradient(c + Vec{-r * 0.4f, -r * 0.4f}, r * 1.6f, WithAlpha(kCream, 0.55f),
                             WithAlpha(pal.accentDark, 0.5f)));
    switch (chapter) {
        case 0:  // candy stripes
            for (int i = -2; i <= 2; ++i) {
                const float y = c.y + i * r * 0.38f;
                // Half the width of the disc at this height, by Pythagoras, less 6 pixels at each
                // end. For r = 38 and i = 2 the stripe lies 28.9 from the centre, the half width
                // is 24.7 and 18.7 remain. The max keeps rounding from putting a negative number
                // under the root.
                const float half = std::sqrt(std::max(0.f, r * r - (y - c.y) * (y - c.y))) - 6;
                if (half > 0)
                    FillShape(img, CapsuleShape({c.x - half, y}, {c.x + half, y}, r * 0.07f),
                              Hex(0xfff0f5, 0.8f));
            }
            break;
        case 1:  // crystal facets
            for (int i = 0; i < 5; ++i) {
                // The facets stand 72 degrees apart at 0.45 r from the centre, and being 0.22 r
                // tall they stay well within the disc.
                const Vec p = c + Turn({r * 0.45f, 0}, i * 72.f);
                FillShape(img,
                          PolygonShape({p + Vec{0, -r * 0.22f}, p + Vec{r * 0.14f, 0},
                                        p + Vec{0, r * 0.22f}, p + Vec{-r * 0.14f, 0}}),
                          Hex(0xffffff, 0.55f));
            }
            break;
        case 2:  // a brass gear
            FillShape(img, CircleShape(c, r * 0.42f), Hex(0xf4d28a, 0.8f));
            FillShape(img, CircleShape(c, r * 0.18f), pal.accentDark);
            break;
        // Any chapter other than 0, 1 or 2 gets the grid.
        default:  // a pixel grid
            for (int i = -2; i <= 2; ++i) {
                const float d = i * r * 0.36f;
                FillShape(img, CapsuleShape(c + Vec{d, -r * 0.85f}, c + Vec{d, r * 0.85f}, 1.5f),
                          Hex(0xbff6ff, 0.7f));
                FillShape(img, CapsuleShape(c + Vec{-r * 0.85f, d}, c + Vec{r * 0.85f, d}, 1.5f),
                          Hex(0xbff6ff, 0.7f));
            }
            break;
    }
}

void StarMap(Image& img) {
    Background(img, Hex(0xffe9c9), Hex(0xf6c89c));
    FillShape(img, CircleShape({480, 40}, 300), Hex(0xfff4d2, 0.6f));
    // The map, weighted by a cup, with the four planets and a dotted way between them.
    InkShape(img, BoxShape({560, 380}, {300, 150}, 14), Hex(0xfdf3dc), kInk, 3);
    // The planets zigzag across the map: x is 340, 485, 630 and 775, while y alternates between
    // 400 and 340.
    for (int i = 0; i < 4; ++i)
        Planet(img, {340 + i * 145.f, 370 + (i % 2 ? -30.f : 30.f)}, 38, i);
    // Painted after the planets, so the sine curve of dots, from x = 365 to 770, passes in front
    // of them.
    for (int i = 0; i < 16; ++i)
        FillShape(img, CircleShape({365 + i * 27.f, 375 + std::sin(i * 0.9f) * 24}, 3),
                  Hex(0x9a7a6a, 0.7f));
    InkShape(img, BoxShape({830, 250}, {36, 44}, 10), Hex(0xf28da0), kInk, 3);
    Head(img, {170, 250}, 1.15f, Face::Surprised);
    InkShape(img, BoxShape({170, 430}, {110, 120}, 50), kPyjama, kInk, 3);
    FillShape(img, CapsuleShape({230, 400}, {330, 370}, 14), kSkin);
    Cat(img, {700, 190}, 0.7f, false);
    Frame(img);
}

void Workshop(Image& img) {
    Background(img, Hex(0xf8d6a8), Hex(0xe2a87e));
    // Attic beams, a lamp, tools on the wall.
    FillShape(img, PolygonShape({{0, 0}, {480, -60}, {960, 0}, {960, 40}, {480, -20}, {0, 40}}),
              kWoodDark);
    FillShape(img, CapsuleShape({480, 0}, {480, 90}, 3), kInk);
    FillShape(img, CircleShape({480, 120}, 90), Hex(0xfff3c0, 0.35f));
    InkShape(img, EllipseShape({480, 100}, {40, 22}), Hex(0xf2566f), kInk, 3);
    for (int i = 0; i < 3; ++i) {
        FillShape(img, CapsuleShape({760 + i * 50.f, 90}, {760 + i * 50.f, 190}, 7), kWoodDark);
    }
    InkShape(img, BoxShape({480, 490}, {480, 40}, 0), kWood, kInk, 3);
    // The half-built ship on its stand, a crate of pieces, the girl with a big spanner.
    ShipAt(img, {560, 300}, 0.9f, false);
    InkShape(img, BoxShape({800, 430}, {80, 50}, 8), kWood, kInk, 3);
    // The crate's top edge is at y = 380, where the first cells are centred. They are painted over
    // the crate, so they seem to stick out of it.
    for (int i = 0; i < 4; ++i)
        Piece(img, {745 + i * 36.f, 380}, 14, i, PieceColor(i), 0);
    InkShape(img, BoxShape({260, 400}, {80, 90}, 40), Hex(0x9acb7c), kInk, 3);
    Head(img, {270, 290}, 1.0f, Face::Determined);
    FillShape(img, CapsuleShape({320, 370}, {420, 320}, 13), kSkin);
    // The spanner starts at (400, 330), within the forearm, and goes on after it so that it lies
    // across the hand.
    InkShape(img, CapsuleShape({400, 330}, {470, 280}, 8), Hex(0xb9b3c9), kInk, 2.5f);
    Cat(img, {110, 400}, 0.5f, false);
    Frame(img);
}

void LaunchRoof(Image& img) {
    Background(img, kNightTop, kNightBottom);
    Stars(img, 60, 5, 400);
    FillShape(img, CircleShape({800, 110}, 60), Hex(0xfff3c0));
    // A second disc, shifted 22 left and 14 up, leaves a crescent of the moon. Its flat colour has
    // to stay near the gradient at this height; with other sky colours the disc would show.
    FillShape(img, CircleShape({778, 96}, 54), Hex(0x222a5a));
    // Roof tiles along the bottom, a chimney, the girl in her scarf with Miso in her arms.
    FillShape(img, PolygonShape({{0, 430}, {960, 380}, {960, 560}, {0, 560}}), Hex(0x9c4f5c));
    // Each stroke starts 84 pixels further on and 4.5 higher, which follows the roof's edge: it
    // climbs 50 pixels over 960, or about 4.4 for each step.
    for (int i = 0; i < 12; ++i)
        FillShape(img, CapsuleShape({i * 84.f, 440 - i * 4.5f}, {i * 84.f + 60, 436 - i * 4.5f}, 3),
                  Hex(0x7a3a47));
    InkShape(img, BoxShape({120, 370}, {36, 60}, 4), Hex(0xb5636f), kInk, 3);
    InkShape(img, BoxShape({230, 430}, {70, 80}, 36), kScarf, kInk, 3);
    Head(img, {230, 320}, 1.0f, Face::Happy);
    FillShape(img, CapsuleShape({190, 370}, {270, 370}, 12), Hex(0xffd34d));
    Cat(img, {300, 410}, 0.45f, false);
    Frame(img);
}

void ShipPicture(Image& img) {
    // No background and no frame, so the pixels round the ship are left as the canvas had them.
    // The flame ends at about y = 284, within the canvas height of 300.
    ShipAt(img, {110, 140}, 0.95f, true);
}

void ShipGlow(Image& img) {
    FillShape(img, EllipseShape({150, 190}, {140, 180}),
              RadialGradient({150, 190}, 170, Hex(0xfff3b0, 0.75f), Hex(0xfff3b0, 0)));
    for (int i = 0; i < 8; ++i) {
        // Eight stars at 45 degree steps on a circle of radius 160, the first straight above the
        // centre.
        const Vec p = Vec{150, 190} + Turn({0, -160}, i * 45.f);
        FillShape(img, StarShape(p, 4, 14, 4), Hex(0xfffbe0));
    }
}

void PlanetFall(Image& img, int first, int count, unsigned seed, Color top, Color bottom) {
    Background(img, top, bottom);
    Stars(img, 50, seed, static_cast<float>(img.height));
    // Two planets are a little smaller than a single one, so that both fit side by side.
    const float r = count > 1 ? 150.f : 170.f;
    for (int k = 0; k < count; ++k) {
        // The layout is meant for one or two planets. Two stand at x = 270 and 690, one at 480,
        // the middle of the 960 pixel width; a third would be at 1110, outside it.
        const Vec c{count > 1 ? 270 + k * 420.f : 480.f, img.height * 0.62f};
        Planet(img, c, r, first + k);
        for (int i = 0; i < 5; ++i) {
            // The pieces hang above the planet in two alternating rows, 70 and 130 pixels from its
            // top, and are spaced 60 apart.
            const Vec p = c + Vec{-120 + i * 60.f, -r - 70 - (i % 2) * 60.f};
            FillShape(img, CapsuleShape(p, p + Vec{-30, -70}, 5), Hex(0xfff3b0, 0.3f));
            // The shapes shift with k but the colours do not, so two planets get pieces of the
            // same colours in different shapes.
            Piece(img, p, 16, i + k, PieceColor(first * 3 + i), i * 25.f);
        }
    }
    Frame(img);
}

void NightTown(Image& img) {
    Background(img, Hex(0x151a40), Hex(0x433a78));
    // The stars stop at y = 1500, above the tops of the hills at 1600 and 1630.
    Stars(img, 160, 7, 1500);
    // Hills, the girl's house with the lit round window, and its flat roof.
    FillShape(img, EllipseShape({200, 1900}, {700, 300}), Hex(0x2b2a55));
    FillShape(img, EllipseShape({950, 1950}, {600, 320}), Hex(0x332f60));
    InkShape(img, BoxShape({420, 1640}, {200, 200}, 10), Hex(0xe7c7a3), kInk, 4);
    // The roof's base is 10 pixels below the top of the wall and is painted over it, which leaves
    // no gap between them.
    InkShape(img, PolygonShape({{190, 1450}, {420, 1300}, {650, 1450}}), Hex(0x9c4f5c), kInk, 4);
    InkShape(img, CircleShape({420, 1560}, 60), kWarmLight, kInk, 4);
    InkShape(img, BoxShape({500, 1760}, {40, 80}, 8), kWood, kInk, 4);
    // Two round trees beside the house.
    for (const float x : {760.f, 910.f}) {
        // The trunk reaches up to y = 1730 and the crown down to 1778, so the crown, painted
        // second, hides the trunk's top.
        FillShape(img, BoxShape({x, 1800}, {12, 70}, 4), Hex(0x4a3550));
        InkShape(img, CircleShape({x, 1700}, 78), Hex(0x3d5d6e), kInk, 3);
        FillShape(img, CircleShape({x - 22, 1676}, 30), Hex(0x4f7585));
    }
}

void StarrySky(Image& img) {
    // The same two colours as NightTown on a canvas of the same size, so the two skies match row
    // by row. A change to one needs the same change in the other.
    Background(img, Hex(0x151a40), Hex(0x433a78));
    Stars(img, 190, 8, 1920);
}

void MeteorRing(Image& img) {
    const Vec c{450, 450};
    for (int i = 0; i < 14; ++i) {
        // The steps are about 25.7 degrees and the shift is at most 12, so the pieces look
        // scattered but never change places.
        const float a = i * 360.f / 14 + Hash01(i, 1, 11) * 12;
        // The distance from the centre varies between 320 and 380 pixels.
        const Vec p = c + Turn({380 - Hash01(i, 2, 11) * 60, 0}, a);
        FillShape(img, CircleShape(p, 30), Hex(0xfff3b0, 0.12f));
        Piece(img, p, 16 + (i % 3) * 4, i, PieceColor(i), a);
    }
}

void ShipBeam(Image& img) {
    // The beam widens from 60 pixels at y = 250 to 280 at the bottom. It goes on before the ship,
    // whose hull ends at about y = 247, so the light seems to leave from under it.
    FillShape(img, PolygonShape({{130, 250}, {190, 250}, {300, 560}, {20, 560}}),
              Gradient(560, Hex(0xfff3b0, 0.7f), Hex(0xfff3b0, 0.05f)));
    ShipAt(img, {160, 150}, 0.9f, false);
}

void Armchair(Image& img) {
    // Back to front: seat, backrest, head, then the scarf-coloured body and the cat on top.
    InkShape(img, BoxShape({110, 150}, {95, 50}, 26), Hex(0xe76f8b), kInk, 3);
    InkShape(img, BoxShape({110, 100}, {75, 70}, 30), Hex(0xf28da0), kInk, 3);
    Head(img, {110, 80}, 0.65f, Face::Happy);
    InkShape(img, BoxShape({110, 140}, {40, 26}, 14), kScarf, kInk, 2.5f);
    Cat(img, {150, 140}, 0.32f, false);
}

void Cockpit(Image& img) {
    Background(img, Hex(0xd9d2e9), Hex(0xb6abcf));
    // The big window onto space, with the four planets ahead.
    const Shape window = EllipseShape({480, 360}, {420, 300});
    InkShape(img, Grown(window, 22), Hex(0xf2566f), kInk, 4);
    FillShape(img, window, Gradient(700, Hex(0x141a45), Hex(0x3a3578)));
    for (int i = 0; i < 60; ++i) {
        const Vec p{80 + Hash01(i, 1, 13) * 800, 80 + Hash01(i, 2, 13) * 560};
        // The window's own field does the test. Stars are at most 3.5 pixels in radius, so keeping
        // their centres 6 deep holds them off the rim.
        if (window.field(p) < -6)
            FillShape(img, CircleShape(p, 1.5f + Hash01(i, 3, 13) * 2), Hex(0xfff8d8));
    }
    // The centres and radii are paired by index, and the index is also the chapter that decides a
    // planet's looks.
    const Vec planets[4] = {{250, 380}, {440, 250}, {610, 400}, {760, 280}};
    const float radii[4] = {78, 56, 64, 48};
    for (int i = 0; i < 4; ++i)
        Planet(img, planets[i], radii[i], i);
    // The girl and Miso at the window, seen from behind.
    InkShape(img, BoxShape({480, 790}, {480, 90}, 20), Hex(0x8d84b0), kInk, 3);
    InkShape(img, BoxShape({360, 760}, {110, 120}, 60), kScarf, kInk, 3);
    // Seen from behind, the head is plain hair, so Head is not used; the cat too is built from
    // shapes here, since Cat paints a face.
    InkShape(img, CircleShape({360, 640}, 70), kHair, kInk, 3);
    FillShape(img, StarShape({400, 600}, 5, 16, 7), Hex(0xffd34d));
    InkShape(img, EllipseShape({610, 740}, {60, 60}), kFur, kInk, 3);
    InkShape(img, PolygonShape({{565, 700}, {575, 640}, {605, 690}}), kFur, kInk, 3);
    InkShape(img, PolygonShape({{615, 690}, {645, 640}, {655, 700}}), kFur, kInk, 3);
    InkShape(img, CapsuleShape({660, 780}, {700, 700}, 10), kFur, kInk, 3);
    Frame(img);
}

void Flight(Image& img) {
    Background(img, Hex(0x1a1f4c), Hex(0x4b3f80));
    Stars(img, 80, 17, 680);
    Planet(img, {760, 470}, 210, 0);
    // The ship's trail of little stars, curving in from the left.
    for (int i = 0; i < 14; ++i) {
        const float t = i / 13.f;
        // The trail runs from (60, 200) at t = 0 to about (440, 354) at t = 1, close to the ship,
        // and its stars grow and brighten on the way.
        const Vec p{60 + t * 380, 200 + t * t * 160 - std::sin(t * 3) * 40};
        FillShape(img, StarShape(p, 4, 6 + t * 10, 2 + t * 3), Hex(0xfff3b0, 0.4f + t * 0.5f));
    }
    // The ship leans towards the planet: painted upright, then turned into place. Only the
    // upright rows that the painted rows read are painted, with a margin for the rounding.
    constexpr Vec kShipAt{470, 330};
    constexpr float kLean = 60;
    // The ship's own canvas, with the point it turns about at (150, 150).
    Image ship(300, 320);
    const float bandTop = static_cast<float>(img.FirstRow()) - kShipAt.y;
    const float bandBottom = static_cast<float>(img.EndRow()) - kShipAt.y;
    float readTop = 1e9f, readBottom = -1e9f;
    // Turning is linear, so the lowest and highest rows read from a rectangle are found at its
    // corners, and four points are enough.
    for (const Vec corner :
         {Vec{-150, bandTop}, Vec{150, bandTop}, Vec{-150, bandBottom}, Vec{150, bandBottom}}) {
        const float y = Turn(corner, kLean).y + 150;
        readTop = std::min(readTop, y), readBottom = std::max(readBottom, y);
    }
    // For picture rows 300 to 340, for example, the offsets are -30 and 10 and the reading spans
    // rows 5.1 to 284.9, so rows 3 to 287 are painted. Too narrow a range here would leave holes
    // in the ship.
    ship.clipTop = static_cast<int>(std::floor(readTop)) - 2;
    ship.clipBottom = static_cast<int>(std::ceil(readBottom)) + 2;
    // A band that reads nothing from the ship's canvas skips the painting altogether.
    if (ship.clipTop < ship.clipBottom && ship.clipBottom > 0 && ship.clipTop < ship.height) {
        ShipAt(ship, {150, 150}, 0.85f, true);
    }
    // 180 is kShipAt.y - 150, the picture row on which row 0 of the turned ship lands. It has to
    // change together with kShipAt.
    for (int y = std::max(0, img.FirstRow() - 180); y < std::min(ship.height, img.EndRow() - 180);
         ++y) {
        for (int x = 0; x < ship.width; ++x) {
            // Goes from each target pixel back to its source, not the other way round, so the
            // turned ship has no unfilled pixels. Sources beyond the canvas are dropped by
            // Contains.
            const Vec local = Turn(Vec{x - 150.f, y - 150.f}, kLean);
            const int sx = static_cast<int>(local.x + 150), sy = static_cast<int>(local.y + 150);
            if (ship.Contains(sx, sy) && ship.At(sx, sy).a > 0) {
                const int tx = static_cast<int>(kShipAt.x) + x - 150;
                const int ty = static_cast<int>(kShipAt.y) + y - 150;
                if (img.Contains(tx, ty))
                    img.Blend(tx, ty, ToColor(ship.At(sx, sy)), ship.At(sx, sy).a / 255.f);
            }
        }
    }
    Frame(img);
}

void Bubble(Image& img, bool tailLeft) {
    const Shape body = EllipseShape({210, 96}, {196, 86});
    const float tx = tailLeft ? 110.f : 310.f;
    const Shape tail =
        PolygonShape({{tx - 30, 150}, {tx + 30, 150}, {tx + (tailLeft ? -50.f : 50.f), 214}});
    // Joined before inking, so the outline runs round both at once. Inked one after the other,
    // they would show a line where the tail meets the body.
    const Shape all = Combined(body, tail);
    FillShape(img, Grown(all, 5), kInk);
    FillShape(img, all, kCream);
}

}  // namespace

// The painters' coordinates are written for these sizes, so changing a size here means moving the
// drawing too. Without a default case, a compiler can warn about a picture that was added but has
// no size.
Vec StoryPictureSize(StoryPicture picture) {
    switch (picture) {
        case StoryPicture::Bedroom:
        case StoryPicture::Telescope:
        case StoryPicture::StarMap:
        case StoryPicture::LaunchRoof:
        case StoryPicture::GearFall:
            return {960, 560};
        case StoryPicture::BrokenSky:
        case StoryPicture::Workshop:
        case StoryPicture::CandyFall:
        case StoryPicture::CrystalFall:
            return {960, 520};
        case StoryPicture::Ship:
            return {220, 300};
        case StoryPicture::ShipGlow:
            return {300, 380};
        case StoryPicture::NightTown:
        case StoryPicture::StarrySky:
            return {1080, 1920};
        case StoryPicture::MeteorRing:
            return {900, 900};
        case StoryPicture::ShipBeam:
            return {320, 560};
        case StoryPicture::Armchair:
            return {220, 220};
        case StoryPicture::Cockpit:
            return {960, 860};
        case StoryPicture::Flight:
            return {960, 680};
        case StoryPicture::BubbleLeft:
        case StoryPicture::BubbleRight:
            return {420, 220};
    }
    // Reached only by a value outside the enum, which then gets an empty canvas.
    return {0, 0};
}

// A caller that paints in bands can take this canvas and set clipTop and clipBottom before calling
// PaintStoryPicture.
Image StoryPictureCanvas(StoryPicture picture) {
    const Vec size = StoryPictureSize(picture);
    return Image(static_cast<int>(size.x), static_cast<int>(size.y));
}

// Expects an image of the size StoryPictureSize gives. Background and Frame adapt to another size,
// but the fixed coordinates do not.
void PaintStoryPicture(StoryPicture picture, Image& img) {
    switch (picture) {
        case StoryPicture::Bedroom:
            return Bedroom(img);
        case StoryPicture::BrokenSky:
            return BrokenSky(img);
        case StoryPicture::Telescope:
            return Telescope(img);
        case StoryPicture::StarMap:
            return StarMap(img);
        case StoryPicture::Workshop:
            return Workshop(img);
        case StoryPicture::LaunchRoof:
            return LaunchRoof(img);
        case StoryPicture::Ship:
            return ShipPicture(img);
        case StoryPicture::ShipGlow:
            return ShipGlow(img);
        case StoryPicture::CandyFall:
            return PlanetFall(img, 0, 1, 21, Hex(0x2a2458), Hex(0x6b4a8a));
        case StoryPicture::CrystalFall:
            return PlanetFall(img, 1, 1, 22, Hex(0x16295a), Hex(0x3f6a9e));
        case StoryPicture::GearFall:
            // Starts at chapter 2 with a count of 2, so this picture shows the planets of chapters
            // 2 and 3 together.
            return PlanetFall(img, 2, 2, 23, Hex(0x2b2140), Hex(0x514070));
        case StoryPicture::NightTown:
            return NightTown(img);
        case StoryPicture::StarrySky:
            return StarrySky(img);
        case StoryPicture::MeteorRing:
            return MeteorRing(img);
        case StoryPicture::ShipBeam:
            return ShipBeam(img);
        case StoryPicture::Armchair:
            return Armchair(img);
        case StoryPicture::Cockpit:
            return Cockpit(img);
        case StoryPicture::Flight:
            return Flight(img);
        case StoryPicture::BubbleLeft:
            return Bubble(img, true);
        case StoryPicture::BubbleRight:
            return Bubble(img, false);
    }
}

// The plain way to get a whole picture in one call, with no row limits set.
Image RenderStoryPicture(StoryPicture picture) {
    Image img = StoryPictureCanvas(picture);
    PaintStoryPicture(picture, img);
    return img;
}

}  // namespace art
