/*
 * Paints the avatars, badges, digits, animation frames and small illustrations, each into a new
 * image that is returned to the caller. Shapes are fields, functions from a point to a signed
 * distance, combined with Union, Subtract and Intersect and then handed to Fill or Solid3d. Apart
 * from the digits and the arm, layouts are written on a 100 unit square and multiplied by s. Later
 * calls paint over earlier ones, so the order of the calls is the stacking order. Nothing is kept
 * between calls.
 */
#include "art/ServicesArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/Palette.h"
#include "art/Sdf.h"

namespace art {

namespace {

// The lambda copies its arguments, so the field can be stored, returned or captured by another
// field after the caller's values are gone.
Field Circle(Vec c, float r) {
    return [=](Vec p) { return SdCircle(p, c, r); };
}
Field Box(Vec c, Vec half, float radius) {
    return [=](Vec p) { return SdRoundedBox(p, c, half, radius); };
}
Field Capsule(Vec a, Vec b, float w) {
    return [=](Vec p) { return SdCapsule(p, a, b, w); };
}
Field Ellipse(Vec c, Vec radii) {
    return [=](Vec p) { return SdEllipse(p, c, radii); };
}

// Weighs the channels by perceived brightness, then squeezes the result into a narrow light range:
// black becomes 0.55 and white 0.85. Alpha is kept.
Color Grey(Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float g = 0.55f + l * 0.3f;
    return {g, g, g, c.a};
}

// A shape with the kit's usual soft shadow and bevel.
void Solid3d(Image& img, const Field& f, Color c, float scale) {
    // The shadow goes down first so that the fill covers the part under the shape, and the bevel
    // comes last because the fill would hide it. Offsets and widths grow with scale, keeping the
    // look the same at any image size.
    DropShadow(img, f, {0, 3 * scale}, 4 * scale, Hex(0x3a2040, 0.28f));
    Fill(img, f, c);
    Bevel(img, f, 4 * scale, kTowardsLight, Hex(0xffffff, 0.45f), Hex(0x000000, 0.18f));
}

}  // namespace

// The picture depends on nothing but size and seed, so the same player seed gives the same avatar
// each time.
Image DrawAvatar(int size, std::uint32_t seed) {
    Image img(size, size);
    const float s = size / 100.0f;
    // Both halves of the seed go into the hash, so seeds that differ only in their upper 16 bits
    // can still look different.
    const float hue = Hash01(static_cast<int>(seed & 0xffff), static_cast<int>(seed >> 16), 7);
    const Palette& pal = PaletteOf(static_cast<int>(hue * 4));
    // One number picks both palette and colour: 0.5 gives palette 2 and block 4. The factor 8.99
    // keeps the index at 8 even if the hash returns exactly 1.
    const Color back = pal.blocks[static_cast<std::size_t>(hue * 8.99f)];
    const Field disc = Circle({50 * s, 50 * s}, 48 * s);
    Fill(img, disc, VerticalGradient(0, Lighten(back, 0.3f), 100 * s, Darken(back, 0.15f)));
    const Color skin = Hex(0xffe2c6);
    // The ellipse reaches down to 124 units, past the image, so it is intersected with the disc to
    // end at the round edge.
    const Field shoulders = [=](Vec p) {
        return Intersect(disc(p), SdEllipse(p, {50 * s, 98 * s}, {34 * s, 26 * s}));
    };
    Fill(img, shoulders, Lighten(pal.accentDark, 0.2f));
    Solid3d(img, Circle({50 * s, 44 * s}, 20 * s), skin, s);
    Fill(img, Circle({43 * s, 43 * s}, 2.4f * s), Hex(0x3a2a33));
    Fill(img, Circle({57 * s, 43 * s}, 2.4f * s), Hex(0x3a2a33));
    Fill(img, Stroke(Circle({50 * s, 47 * s}, 7 * s), 1.2f * s), Hex(0x3a2a33, 0.0f));
    Fill(img, Capsule({46 * s, 52 * s}, {54 * s, 52 * s}, 1.4f * s), Hex(0xb0505a));
    // Stroked after the shoulders so that the pale rim runs unbroken over their cut edge.
    Fill(img, Stroke(disc, 1.5f * s), Hex(0xffffff, 0.8f));
    return img;
}

// A negative chapter stands for awards outside the chapters: it takes fixed gold colours, and
// palette 0 is looked up merely to have a valid reference. The colours are settled first, then
// ring, face, emblem, level marks and padlock are stacked.
Image DrawAchievementIcon(int size, int chapter, int level, bool unlocked) {
    Image img(size, size);
    const float s = size / 100.0f;
    const Palette& pal = PaletteOf(chapter < 0 ? 0 : chapter);
    Color ring = chapter < 0 ? Hex(0xf2b84b) : pal.accent;
    Color face = chapter < 0 ? Hex(0xfff2c9) : Lighten(pal.panel, 0.2f);
    // The remainder keeps the index within the nine block colours for levels of zero and up; level
    // 10 takes colour 1 again.
    Color mark = chapter < 0 ? Hex(0xe08a2c) : pal.blocks[static_cast<std::size_t>(level % 9)];
    // Greying the three colours here, before any drawing, lets the emblem code below ignore the
    // locked state.
    if (!unlocked) {
        ring = Grey(ring);
        face = Grey(face);
        mark = Grey(mark);
    }
    const Vec c{50 * s, 50 * s};
    Solid3d(img, Circle(c, 46 * s), ring, s);
    Fill(img, Circle(c, 37 * s), face);
    Field emblem;
    switch (chapter) {
        case -1:  // a footprint: the first step
            emblem = [=](Vec p) {
                float d = SdEllipse(p, {50 * s, 58 * s}, {12 * s, 17 * s});
                // Four toes at x 37, 45.5, 54 and 62.5; the comparison adds 1 for the middle two,
                // which lifts them from y 35 to 32.
                for (int i = 0; i < 4; ++i) {
                    d = Union(d,
                              SdCircle(p, {(37 + i * 8.5f) * s, (35 - (i == 1 || i == 2) * 3) * s},
                                       4.2f * s));
                }
                return d;
            };
            break;
        case 0:  // a round sweet
            emblem = [=](Vec p) {
                // The wrapper triangles point inwards and touch the sweet at x 35 and 65, exactly
                // its radius of 15 from the centre.
                return Union(
                    SdCircle(p, c, 15 * s),
                    Union(SdPolygon(p, std::array<Vec, 3>{Vec{35 * s, 50 * s}, Vec{20 * s, 40 * s},
                                                          Vec{20 * s, 60 * s}}),
                          SdPolygon(p, std::array<Vec, 3>{Vec{65 * s, 50 * s}, Vec{80 * s, 60 * s},
                                                          Vec{80 * s, 40 * s}})));
            };
            break;
        case 1:  // a crystal
            emblem = [=](Vec p) {
                return SdPolygon(p, std::array<Vec, 5>{Vec{50 * s, 24 * s}, Vec{70 * s, 42 * s},
                                                       Vec{50 * s, 78 * s}, Vec{30 * s, 42 * s},
                                                       Vec{40 * s, 30 * s}});
            };
            break;
        case 2:  // a gear
            emblem = [=](Vec p) {
                // Subtracting the small circle leaves an axle hole through which the face colour
                // shows.
                return Subtract(SdGear(p, c, 17 * s, 8, 6 * s), SdCircle(p, c, 6 * s));
            };
            break;
        default:  // a pixel chip
            emblem = [=](Vec p) {
                float d = SdRoundedBox(p, c, {16 * s, 16 * s}, 3 * s);
                d = Subtract(d, SdRoundedBox(p, c, {6 * s, 6 * s}, 1 * s));
                return d;
            };
            break;
    }
    Solid3d(img, emblem, mark, s);
    // Level 6 gets a star on the top of the ring instead of dots; level 0 and below get neither.
    if (level == 6) {
        Solid3d(
            img,
            [=](Vec p) {
                return SdStar(p, {50 * s, 12 * s}, 5, 11 * s, 5 * s);
            },
            unlocked ? Hex(0xffd34d) : Grey(Hex(0xffd34d)), s);
    } else if (level >= 1) {
        for (int i = 0; i < level; ++i) {
            // Centres the row of dots on x 50 at a spacing of 9: level 3 puts them at 41, 50 and
            // 59, level 2 at 45.5 and 54.5.
            const float x = 50 + (i - (level - 1) / 2.0f) * 9;
            Fill(img, Circle({x * s, 86 * s}, 3.2f * s), unlocked ? kWhite : Hex(0xdddddd));
        }
    }
    // Painted last to lie over the ring. The shackle is a full circle stroke, and the body drawn
    // after it hides its lower half.
    if (!unlocked) {  // a small padlock
        const Field body = Box({76 * s, 78 * s}, {9 * s, 7 * s}, 2 * s);
        Fill(img, Stroke(Circle({76 * s, 70 * s}, 6 * s), 1.8f * s), Hex(0x55555f));
        Solid3d(img, body, Hex(0x6a6a75), s);
    }
    return img;
}

// Bit i of a digit's table entry switches on seg[i], so the order of the strokes and the bits of
// the table must change together.
Image DrawDigit(int digit, int width, int height, Color color) {
    // Seven strokes: top, upper right, lower right, bottom, lower left, upper left, middle.
    static constexpr std::array<unsigned, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                           0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    Image img(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // t is half a stroke's thickness. Stroke centres sit 1.6 t from the edges, leaving 0.6 t free,
    // enough for the shadow that is shifted down by 0.4 t. At 100 by 100, t is 11 and strokes end
    // 6.6 pixels from the edge.
    const float t = std::min(w, h) * 0.11f;
    const float l = t * 1.6f, r = w - t * 1.6f, top = t * 1.6f, bot = h - t * 1.6f, mid = h / 2;
    const std::array<std::pair<Vec, Vec>, 7> seg = {{{{l, top}, {r, top}},
                                                     {{r, top}, {r, mid}},
                                                     {{r, mid}, {r, bot}},
                                                     {{l, bot}, {r, bot}},
                                                     {{l, mid}, {l, bot}},
                                                     {{l, top}, {l, mid}},
                                                     {{l, mid}, {r, mid}}}};
    // Values outside 0 to 9 are clamped to stay inside the table: 12 draws a 9 and -1 draws a 0.
    const unsigned on = kSegments[static_cast<std::size_t>(std::clamp(digit, 0, 9))];
    if (digit == 1) {  // a centred stroke with a flag reads better than a right-hand bar
        const Field one = [=](Vec p) {
            return Union(
                SdCapsule(p, {w / 2, top}, {w / 2, bot}, t),
                SdCapsule(p, {w / 2, top}, {w / 2 - (w / 2 - l) * 0.8f, top + t * 1.8f}, t));
        };
        Fill(img, Shifted(one, {0, t * 0.4f}), Hex(0x000000, 0.18f));
        Fill(img, one, color);
        return img;
    }
    const Field shape = [=](Vec p) {
        // Starts far outside so that the first lit stroke replaces it. Joining all strokes in one
        // field also keeps a translucent colour even where they overlap.
        float d = 1e9f;
        for (std::size_t i = 0; i < seg.size(); ++i) {
            if ((on >> i) & 1u) {
                d = Union(d, SdCapsule(p, seg[i].first, seg[i].second, t));
            }
        }
        return d;
    };
    Fill(img, Shifted(shape, {0, t * 0.4f}), Hex(0x000000, 0.18f));
    Fill(img, shape, color);
    return img;
}

Image DrawCoinFrame(int frame, int count, int size) {
    Image img(size, size);
    const float s = size / 100.0f;
    // The cosine narrows the coin over half a turn in count frames, so the frame after the last
    // matches frame 0 and the loop has no jump. With 8 frames, frame 2 is 0.71 wide and frame 4,
    // edge-on, is held at 0.12 instead of vanishing. The inner maximum avoids dividing by zero.
    const float squash = std::max(0.12f, std::fabs(std::cos(kPi * frame / std::max(count, 1))));
    const Vec c{50 * s, 50 * s};
    const Field rim = Ellipse(c, {44 * s * squash, 44 * s});
    DropShadow(img, rim, {0, 3 * s}, 3 * s, Hex(0x6a4000, 0.3f));
    Fill(img, rim, Hex(0xd99a1e));
    Fill(img, Ellipse(c, {36 * s * squash, 36 * s}),
         VerticalGradient(10 * s, Hex(0xffe58a), 90 * s, Hex(0xf2b02a)));
    // The mark is left out when the face is too narrow to show it, as in frames 3 to 5 of 8.
    if (squash > 0.4f) {
        Fill(img, Capsule({50 * s, 33 * s}, {50 * s, 67 * s}, 5 * s * squash), Hex(0xd98c10));
    }
    // The highlight's offset shrinks with the coin: x 36 face-on, about 48 edge-on.
    Fill(img, Ellipse({(50 - 14 * squash) * s, 30 * s}, {7 * s * squash, 4 * s}),
         Hex(0xffffff, 0.7f));
    return img;
}

Image DrawOfferFigure(int size) {
    // A round cat seen from the side, walking left (the game mirrors it to walk right).
    Image img(size, size);
    const float s = size / 100.0f;
    const Color fur = Hex(0xffb86b), dark = Hex(0xe0883a), ink = Hex(0x3a2a33);
    Solid3d(img, Ellipse({50 * s, 66 * s}, {26 * s, 20 * s}), fur, s);
    // Each leg starts at y 78, inside the body that reaches down to 86, so no gap opens between
    // them.
    for (const float x : {34.f, 44.f, 58.f, 68.f}) {
        Solid3d(img, Capsule({x * s, 78 * s}, {x * s, 90 * s}, 4.5f * s), dark, s);
    }
    Fill(img, Capsule({24 * s, 62 * s}, {12 * s, 44 * s}, 4 * s), dark);  // tail
    const Field head = Circle({62 * s, 40 * s}, 19 * s);
    const Field ears = [=](Vec p) {
        return Union(SdPolygon(p, std::array<Vec, 3>{Vec{47 * s, 32 * s}, Vec{50 * s, 14 * s},
                                                     Vec{60 * s, 24 * s}}),
                     SdPolygon(p, std::array<Vec, 3>{Vec{66 * s, 23 * s}, Vec{78 * s, 14 * s},
                                                     Vec{78 * s, 32 * s}}));
    };
    // Head and ears are joined into one field so that shadow and bevel follow the common outline,
    // with no seam at the ears.
    Solid3d(
        img, [=](Vec p) { return Union(head(p), ears(p)); }, fur, s);
    Fill(img, Circle({57 * s, 40 * s}, 2.6f * s), ink);
    Fill(img, Circle({71 * s, 40 * s}, 2.6f * s), ink);
    Fill(img, Circle({64 * s, 46 * s}, 1.8f * s), Hex(0xd05a6a));
    Fill(img, Ellipse({52 * s, 47 * s}, {3 * s, 2 * s}), Hex(0xff8fa8, 0.6f));
    Fill(img, Ellipse({76 * s, 47 * s}, {3 * s, 2 * s}), Hex(0xff8fa8, 0.6f));
    // The coordinates above describe a cat facing right; reversing every row turns it left. At
    // size 100, column 62 moves to column 37. New details belong above this loop, in right-facing
    // coordinates.
    for (int y = 0; y < img.height; ++y) {
        std::reverse(img.pixels.begin() + static_cast<std::ptrdiff_t>(y) * img.width,
                     img.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * img.width);
    }
    return img;
}

Image DrawOfferArm(int width, int height) {
    // Pivot at the shoulder, the top centre; the paw at the bottom.
    Image img(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // With the upper cap centred at y = r, its top just touches the image's edge. The paw, 1.1 r
    // in radius and centred 1.2 r above the bottom, leaves 0.1 r free there.
    const float r = w * 0.28f;
    Solid3d(img, Capsule({w / 2, r}, {w / 2, h - r * 1.2f}, r), Hex(0xe0883a), w / 40);
    Fill(img, Circle({w / 2, h - r * 1.2f}, r * 1.1f), Hex(0xffd2a0));
    return img;
}

Image DrawPresent(int size) {
    Image img(size, size);
    const float s = size / 100.0f;
    const Color box = Hex(0xff6b8b), ribbon = Hex(0xffd34d);
    Solid3d(img, Box({50 * s, 62 * s}, {32 * s, 26 * s}, 5 * s), box, s);
    // The lid spans y 28 to 44 and overlaps the box, which begins at 36; being wider by 4 units on
    // each side, it reads as a separate part.
    Solid3d(img, Box({50 * s, 36 * s}, {36 * s, 8 * s}, 4 * s), Lighten(box, 0.15f), s);
    // Runs from y 28 to 88, the top of the lid to the bottom of the box, so it has to come after
    // both.
    Fill(img, Box({50 * s, 58 * s}, {6 * s, 30 * s}, 1 * s), ribbon);
    Fill(img, Stroke(Ellipse({40 * s, 20 * s}, {10 * s, 7 * s}), 3 * s), ribbon);
    Fill(img, Stroke(Ellipse({60 * s, 20 * s}, {10 * s, 7 * s}), 3 * s), ribbon);
    return img;
}

Image DrawVideoBadge(int size) {
    Image img(size, size);
    const float s = size / 100.0f;
    // The tail starts at y 70, above the bubble's lower edge at 74. The overlap and the single
    // field give one continuous outline.
    const Field bubble = [=](Vec p) {
        return Union(SdRoundedBox(p, {50 * s, 44 * s}, {40 * s, 30 * s}, 12 * s),
                     SdPolygon(p, std::array<Vec, 3>{Vec{40 * s, 70 * s}, Vec{50 * s, 92 * s},
                                                     Vec{58 * s, 70 * s}}));
    };
    Solid3d(img, bubble, kWhite, s);
    Fill(
        img,
        [=](Vec p) {
            return SdPolygon(p, std::array<Vec, 3>{Vec{40 * s, 28 * s}, Vec{64 * s, 44 * s},
                                                   Vec{40 * s, 60 * s}});
        },
        Hex(0xff5a7a));
    return img;
}

Image DrawBurstFrame(int frame, int count, int size) {
    Image img(size, size);
    const float s = size / 100.0f;
    // Counting from frame + 1 means the first frame already shows something and the last one
    // reaches 1: with 4 frames, t runs 0.25, 0.5, 0.75, 1. As t grows, the star swells from 23.5
    // to 46 units while its alpha falls from 0.85 to 0.4.
    const float t = (frame + 1.0f) / std::max(count, 1);
    const Vec c{50 * s, 50 * s};
    const float outer = (16 + 30 * t) * s;
    const Color col = Mix(Hex(0xfff3a0), Hex(0xffb040), t);
    Fill(
        img, [=](Vec p) { return SdStar(p, c, 8, outer, outer * 0.5f); },
        WithAlpha(col, 1 - 0.6f * t));
    Fill(img, Stroke(Circle(c, outer * 1.05f), (2 + 3 * (1 - t)) * s),
         Hex(0xffffff, 0.9f * (1 - t * 0.7f)));
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees sets the sparks between the star's eight tips, which are
        // 45 degrees apart.
        const Vec d = Turn({0, -1}, i * 45.0f + 22.5f);
        Fill(img, Circle(c + d * (outer * 1.2f), (4 - 2 * t) * s), Hex(0xffe08a, 1 - t * 0.5f));
    }
    return img;
}

// Panels 0 and 1 have their own scenes and any other number draws the third. The background and
// the empty board are common to all, with the palette repeating every four panels.
Image DrawVideoPanel(int panel, int width, int height) {
    Image img(width, height);
    // Scaling by the shorter side keeps the scene's proportions in wide and tall panels alike.
    const float s = std::min(width, height) / 100.0f;
    const float cx = width / 2.0f, cy = height / 2.0f;
    const Palette& pal = PaletteOf(panel % 4);
    Fill(img, Box({cx, cy}, {cx - 2, cy - 2}, 8 * s),
         VerticalGradient(0, Lighten(pal.backgroundTop, 0.1f), static_cast<float>(height),
                          pal.backgroundBottom));
    // A small board of cells.
    const float cell = 11 * s;
    // The board is centred across, but stands 2.6 cells above the middle and 1.4 below it, which
    // leaves room underneath for the loose piece.
    const Vec origin{cx - 2 * cell, cy - 2.6f * cell};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            Fill(img,
                 Box(origin + Vec{(c + 0.5f) * cell, (r + 0.5f) * cell},
                     {cell * 0.42f, cell * 0.42f}, cell * 0.15f),
                 pal.cell);
        }
    }
    const Color a = pal.blocks[0], b = pal.blocks[3];
    // Cells are column and row pairs counted from the board's top left, while shift is in pixels.
    // Each square covers 0.96 of a cell, against 0.84 for the board's, so a placed piece hides the
    // cells under it. All squares share one field and therefore one shadow pass.
    const auto block = [&](std::vector<std::pair<int, int>> cells, Vec shift, Color col) {
        Solid3d(
            img,
            [=](Vec p) {
                float d = 1e9f;
                for (const auto& [c, r] : cells) {
                    d = Union(d, SdRoundedBox(
                                     p, origin + shift + Vec{(c + 0.5f) * cell, (r + 0.5f) * cell},
                                     {cell * 0.48f, cell * 0.48f}, cell * 0.12f));
                }
                return d;
            },
            col, s * 0.6f);
    };
    const Color arrow = Hex(0xffffff, 0.92f);
    if (panel == 0) {
        block({{0, 2}, {0, 3}, {1, 3}}, {0, 0}, a);
        // The second piece is shifted to hang below the board, and the line drawn next leads from
        // it up into the free cells.
        block({{0, 0}, {1, 0}, {1, 1}}, {2.4f * cell, 3.6f * cell}, b);
        Fill(img,
             Capsule(origin + Vec{3.6f * cell, 4.4f * cell}, origin + Vec{2.6f * cell, 1.6f * cell},
                     1.6f * s),
             arrow);
        Fill(img, Circle(origin + Vec{3.9f * cell, 5.2f * cell}, 4 * s), Hex(0xffe2c6));
    } else if (panel == 1) {
        block({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {0, 0}, a);
        // The centre of the two by two block, so the ring circles around it evenly.
        const Vec c = origin + Vec{2 * cell, 2 * cell};
        Fill(img, Stroke(Circle(c, 2.4f * cell), 1.8f * s), arrow);
        Fill(
            img,
            [=](Vec p) {
                // The arrowhead sits at the ring's rightmost point and points down, which makes
                // the turn read as clockwise.
                return SdPolygon(p, std::array<Vec, 3>{c + Vec{2.4f * cell - 5 * s, -3 * s},
                                                       c + Vec{2.4f * cell + 5 * s, -3 * s},
                                                       c + Vec{2.4f * cell, 5 * s}});
            },
            arrow);
    } else {
        // Drawn at under half opacity, so the board shows through and the piece looks like a
        // suggestion, not a placed block.
        block({{0, 0}, {1, 0}}, {0, 0}, WithAlpha(b, 0.45f));
        const Vec bulb = origin + Vec{3.2f * cell, 1.2f * cell};
        Solid3d(img, Circle(bulb, 2.6f * s * 3), Hex(0xfff07a), s);
        Fill(img, Box(bulb + Vec{0, 9 * s}, {3.5f * s, 2.5f * s}, 1 * s), Hex(0x8a8aa0));
        // Frame 0 is the coin seen face-on, at its full width.
        Image coin = DrawCoinFrame(0, 8, static_cast<int>(18 * s));
        const int ox = static_cast<int>(origin.x + 0.4f * cell),
                  oy = static_cast<int>(origin.y + 2.8f * cell);
        for (int y = 0; y < coin.height; ++y) {
            for (int x = 0; x < coin.width; ++x) {
                // Part of the coin may fall outside a small or narrow panel; those pixels are
                // skipped. The rest are blended, not copied, since the coin is round within a
                // square image.
                if (img.Contains(ox + x, oy + y)) {
                    img.Blend(ox + x, oy + y, ToColor(coin.At(x, y)), 1);
                }
            }
        }
    }
    return img;
}

Image DrawCloseButton(int size) {
    Image img(size, size);
    const float s = size / 100.0f;
    Solid3d(img, Circle({50 * s, 50 * s}, 44 * s), Hex(0xffffff, 0.92f), s);
    // Both strokes are one field, so their crossing is filled once. Their round ends stay about 26
    // units from the centre, well within the button's 44.
    const Field cross = [=](Vec p) {
        return Union(SdCapsule(p, {35 * s, 35 * s}, {65 * s, 65 * s}, 5 * s),
                     SdCapsule(p, {65 * s, 35 * s}, {35 * s, 65 * s}, 5 * s));
    };
    Fill(img, cross, Hex(0x2a2240));
    return img;
}

Image DrawLoadingLetter(char letter, int size) {
    Image img(size, size);
    const float s = size / 100.0f;
    // Half the stroke's thickness: letters are drawn with strokes 20 units wide.
    const float w = 10 * s;
    Field f;
    const auto cap = [&](Vec a, Vec b) { return Capsule(a * s, b * s, w); };
    // Takes both fields by value, so the joined field owns its parts and f remains usable after
    // the temporaries of the switch are gone.
    const auto join = [](Field x, Field y) { return [=](Vec p) { return Union(x(p), y(p)); }; };
    switch (letter) {
        case 'L':
            f = join(cap({32, 18}, {32, 82}), cap({32, 82}, {70, 82}));
            break;
        case 'O':
            f = [=](Vec p) { return SdRing(p, {50 * s, 50 * s}, 30 * s, w); };
            break;
        case 'A':
            f = join(join(cap({50, 18}, {24, 82}), cap({50, 18}, {76, 82})),
                     cap({36, 60}, {64, 60}));
            break;
        case 'D':
            f = join(join(cap({30, 18}, {30, 82}), cap({30, 18}, {42, 18})),
                     join(cap({30, 82}, {42, 82}), [=](Vec p) {
                         // The second term is negative to the right of x 42, so only the ring's
                         // right half remains. Its radius of 32 around y 50 meets the bars at 18
                         // and 82.
                         return Intersect(SdRing(p, {42 * s, 50 * s}, 32 * s, w), 42 * s - p.x);
                     }));
            break;
        case 'I':
            f = cap({50, 18}, {50, 82});
            break;
        case 'N':
            f = join(join(cap({28, 82}, {28, 18}), cap({28, 18}, {72, 82})),
                     cap({72, 82}, {72, 18}));
            break;
        // Any letter without a case above also ends up here and is drawn as a G.
        default:  // 'G'
            f = join(
                [=](Vec p) {
                    const float ring = SdRing(p, {50 * s, 50 * s}, 30 * s, w);
                    const bool gap =
                        p.x > 50 * s && p.y < 50 * s && (p.x - 50 * s) > (50 * s - p.y) * 0.6f;
                    // Inside the wedge at the upper right the distance is raised to at least 2
                    // units, which counts as outside and opens the ring. The crossbar then runs
                    // from near the centre to the ring's right side.
                    return gap ? std::max(ring, 2 * s) : ring;
                },
                cap({56, 52}, {80, 52}));
            break;
    }
    const Color face = Hex(0xfff1b8);
    // The same order as in Solid3d, spelled out because that helper fills with a single colour and
    // the letters use a gradient.
    DropShadow(img, f, {0, 4 * s}, 4 * s, Hex(0x1a0f2a, 0.5f));
    Fill(img, f, VerticalGradient(10 * s, face, 90 * s, Hex(0xffb85a)));
    Bevel(img, f, 4 * s, kTowardsLight, Hex(0xffffff, 0.6f), Hex(0x8a3a10, 0.25f));
    return img;
}

}  // namespace art
