/*
 * Paints the sprites of the game's world: planet objects, gift box, walking characters, ornaments,
 * icons and the main backdrop. Each public Render function creates an image of fixed or given
 * size, describes shapes as signed-distance fields (negative inside) and paints them back to
 * front, so later calls cover earlier ones. Solid3d gives most solid shapes their finish, Facets
 * does the same for cut crystals, and Gloss adds a highlight. RenderPlanetObject chooses the
 * painter by chapter and group. AddWorldSprites runs every Render function here and appends the
 * results, with names and sizes, to the caller's list.
 */
#include "art/WorldArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "art/Draw.h"
#include "art/FrameArt.h"
#include "art/Sdf.h"

namespace art {

namespace {

// Shared by Solid3d, Facets, the bullet and the jelly, so a change here alters the shadow of
// nearly every object in the world.
const Color kInkShadow = Hex(0x201838, 0.28f);

// A shape with the kit's usual finish: drop shadow, gradient body, bevel and a thin rim.
void Solid3d(Image& image, const Field& shape, Color base, float top, float bottom,
             float bevel = 6) {
    // The shadow goes first so that the body hides its middle, and the rim last so that neither
    // gradient nor bevel softens the outline.
    DropShadow(image, shape, {0, 3}, 4, kInkShadow);
    // The gradient's top and bottom are rows of the image, not measured from the shape. A caller
    // that moves its shape must move them as well, as RenderWalkFrame does with its bob.
    Fill(image, shape, VerticalGradient(top, Lighten(base, 0.25f), bottom, Darken(base, 0.12f)));
    Bevel(image, shape, bevel, kTowardsLight, Hex(0xffffff, 0.5f),
          WithAlpha(Darken(base, 0.4f), 0.5f));
    Fill(image, Stroke(shape, 0.8f), WithAlpha(Darken(base, 0.45f), 0.85f));
}

// A plain translucent ellipse with nothing to trim it to the shape below. The caller must choose a
// spot and radii that stay inside the shape, and call it after the body is painted.
void Gloss(Image& image, Vec at, Vec radii) {
    Fill(
        image, [at, radii](Vec p) { return SdEllipse(p, at, radii); }, Hex(0xffffff, 0.55f));
}

// --- candy ---------------------------------------------------------------------------------

void Lollipop(Image& im, const Palette& pal) {
    // The stick is painted before the disc and starts at y = 90, above the disc's lower edge at 62
    // + 46 = 108, so its round top end is hidden.
    Solid3d(
        im,
        [](Vec p) {
            return SdCapsule(p, {80, 90}, {80, 150}, 5);
        },
        Hex(0xf4efe6), 90, 150, 2);
    const Field disc = [](Vec p) { return SdCircle(p, {80, 62}, 46); };
    Solid3d(im, disc, pal.blocks[0], 16, 108);
    const Field swirl = [](Vec p) {
        const float dx = p.x - 80, dy = p.y - 62;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dy, dx);
        // A single spiral arm: the radius counts turns of 11 pixels and the angle takes off up to
        // one turn, so a full circle leads on to the next ring. The jump of atan2 on the left is
        // exactly one whole unit, which the rounding below swallows.
        const float u = r / 11 - a / (2 * kPi);
        // Points within 0.22 of a whole number are white, and the factor 11 turns that back into
        // pixels. Straight to the right, r = 22 gives u = 2, the middle of the arm, while r = 16.5
        // gives 1.5 and (0.5 - 0.22) * 11 = 3.1 outside. The limit of 42 leaves a 4-pixel rim on
        // the disc.
        return Intersect((std::fabs(u - std::round(u)) - 0.22f) * 11, r - 42);
    };
    Fill(im, swirl, Hex(0xffffff, 0.75f));
    Gloss(im, {64, 40}, {12, 7});
}

void Cupcake(Image& im, const Palette& pal) {
    const std::array<Vec, 4> cup{Vec{38, 92}, Vec{122, 92}, Vec{110, 148}, Vec{50, 148}};
    // The cup comes first because the cream, which reaches down to y = 108, must hide its straight
    // upper edge at 92; the cherry then sits on the cream.
    Solid3d(
        im, [cup](Vec p) { return SdPolygon(p, cup); }, pal.blocks[4], 92, 148, 3);
    for (int i = 0; i < 5; ++i) {
        const float x = 50 + i * 15.f;
        Fill(
            im,
            [x](Vec p) {
                return SdCapsule(p, {x, 98}, {x + 1, 142}, 1.5f);
            },
            Hex(0xffffff, 0.35f));
    }
    // The four puffs are joined into one field before they are painted. Painted one by one, each
    // would get its own rim and bevel, and the seams would show.
    const Field cream = [](Vec p) {
        return Union(Union(SdCircle(p, {56, 84}, 24), SdCircle(p, {104, 84}, 24)),
                     Union(SdCircle(p, {80, 70}, 30), SdCircle(p, {80, 46}, 18)));
    };
    Solid3d(im, cream, Hex(0xfbe3ee), 24, 108);
    Solid3d(
        im,
        [](Vec p) {
            return SdCircle(p, {80, 24}, 11);
        },
        pal.blocks[0], 12, 36, 3);
    Gloss(im, {76, 20}, {4, 3});
}

void Donut(Image& im, const Palette& pal) {
    const Field ring = [](Vec p) {
        // The hole's centre is 4 pixels higher than the ring's and the hole is flatter, so the
        // ring is 32 pixels thick at the back and 40 at the front, as if seen from a little above.
        return Subtract(SdEllipse(p, {80, 86}, {62, 50}), SdEllipse(p, {80, 82}, {20, 14}));
    };
    Solid3d(im, ring, Hex(0xd79a5a), 36, 136);
    const Field icing = [](Vec p) {
        const float wave = std::sin(p.x * 0.22f) * 4;
        return Intersect(Subtract(SdEllipse(p, {80, 80 + wave * 0.3f}, {54, 40}),
                                  SdEllipse(p, {80, 80}, {26, 19})),
                         0.f);
    };
    Fill(im, icing, Lighten(pal.blocks[1], 0.2f));
    // Sprinkles are scattered by index and a fixed seed. For hash values from 0 to 1 the radius
    // runs from 30 to 46, so the centres stay within about 33 to 51 pixels across and 24 to 37
    // down, between the icing's hole (26 by 19) and its outer edge (54 by 40).
    for (int i = 0; i < 14; ++i) {
        const float a = Hash01(i, 1, 5u) * 2 * kPi;
        const float r = 30 + Hash01(i, 2, 5u) * 16;
        const Vec at{80 + std::cos(a) * r * 1.1f, 80 + std::sin(a) * r * 0.8f};
        // Half the length of a sprinkle, pointing along three times its place angle so that
        // neighbours lie in different directions. With the cap radius of 2 a sprinkle is 12 pixels
        // long.
        const Vec h = Vec{std::cos(a * 3), std::sin(a * 3)} * 4;
        Fill(
            im, [at, h](Vec p) { return SdCapsule(p, at - h, at + h, 2); },
            pal.blocks[static_cast<std::size_t>(i) % pal.blocks.size()]);
    }
    Gloss(im, {56, 58}, {12, 5});
}

// The palette is unused, as the cane keeps its red and white in every case, but the parameter must
// stay: the function table in RenderPlanetObject needs one signature for all five.
void CandyCane(Image& im, const Palette&) {
    const Field cane = [](Vec p) {
        // The ring is cut at y = 54, exactly where the stem starts, and its left side runs through
        // x = 92 - 26 = 66, the stem's own line. Moving the hook means moving the stem with it.
        const float hook = Intersect(SdRing(p, {92, 52}, 26, 10), p.y - 54);
        return Union(hook, SdCapsule(p, {66, 54}, {66, 146}, 10));
    };
    Solid3d(im, cane, Hex(0xffffff), 16, 150, 4);
    const Field stripes = [cane](Vec p) {
        // Lines of equal x + y run diagonally, so this gives slanted stripes that repeat every 16
        // units of x + y, red for 48% of that. A sum of 160 gives u = 10, the middle of a stripe;
        // 168 gives 10.5, which is white. The cane's own distance trims them to its outline.
        const float u = (p.x + p.y) / 16;
        return Intersect((std::fabs(u - std::round(u)) - 0.24f) * 16, cane(p));
    };
    Fill(im, stripes, Hex(0xe2364e));
}

void IceCream(Image& im, const Palette& pal) {
    const std::array<Vec, 3> cone{Vec{46, 80}, Vec{114, 80}, Vec{80, 152}};
    Solid3d(
        im, [cone](Vec p) { return SdPolygon(p, cone); }, Hex(0xe0a560), 80, 152, 3);
    for (int i = 0; i < 4; ++i) {
        const float o = 52.f + i * 16;
        Fill(
            im,
            [o](Vec p) {
                return Intersect(SdCapsule(p, {o, 80}, {o + 34, 150}, 1.2f), 0.f);
            },
            Hex(0x9a6430, 0.5f));
    }
    // The scoops are painted from the bottom up. The lower pair reaches y = 92 and hides the
    // cone's flat top at 80, and the last scoop then covers the place where the pair meets.
    Solid3d(
        im,
        [](Vec p) {
            return Union(SdCircle(p, {62, 68}, 24), SdCircle(p, {98, 68}, 24));
        },
        pal.blocks[3], 44, 92);
    Solid3d(
        im,
        [](Vec p) {
            return SdCircle(p, {80, 44}, 28);
        },
        pal.blocks[6], 16, 72);
    Gloss(im, {70, 32}, {8, 5});
}

// --- crystal -------------------------------------------------------------------------------

void Facets(Image& im, std::span<const Vec> outline, Vec apex, Color base) {
    // The span only views the caller's array, and the field keeps that view, so the corners must
    // outlive this call. Every caller passes a local array that does.
    const Field body = [outline](Vec p) { return SdPolygon(p, outline); };
    DropShadow(im, body, {0, 3}, 4, kInkShadow);
    // The gradient runs from the row of the first corner to the row of the middle one, so the
    // order of the corners matters. The tall point of the cluster begins at its tip and gets rows
    // 12 to 146; the cut gem begins at its flat top and gets 40 to 70.
    Fill(im, body,
         VerticalGradient(outline[0].y, Lighten(base, 0.45f), outline[outline.size() / 2].y, base));
    // Each edge and the apex make one triangle, and the modulo joins the last corner to the first.
    // The apex must lie inside the outline, or the triangles would overlap and spill over the
    // edge.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec a = outline[i];
        const Vec b = outline[(i + 1) % outline.size()];
        const std::array<Vec, 3> tri{a, b, apex};
        // A fixed pattern that makes neighbouring facets differ without any light being computed.
        // Edge 0 gives exactly 0.5, a dark tint at 0.18; edge 1 gives 0.97, white at 0.27; edge 2
        // gives 0.19, dark at 0.24.
        const float light = 0.5f + 0.5f * std::sin(static_cast<float>(i) * 1.9f);
        Fill(
            im, [tri](Vec p) { return SdPolygon(p, tri); },
            WithAlpha(light > 0.5f ? Hex(0xffffff) : Darken(base, 0.35f),
                      0.18f + 0.2f * std::fabs(light - 0.5f)));
        Fill(
            im, [a, apex](Vec p) { return SdCapsule(p, a, apex, 0.7f); }, Hex(0xffffff, 0.45f));
    }
    Fill(im, Stroke(body, 0.9f), WithAlpha(Darken(base, 0.45f), 0.9f));
}

void CrystalObject(Image& im, const Palette& pal, int kind) {
    // Steps through the block colours two at a time, and the modulo keeps the index valid whatever
    // the palette's size. The ice shards choose their own colours instead.
    const Color c = pal.blocks[static_cast<std::size_t>(kind * 2) % pal.blocks.size()];
    switch (kind) {
        case 0: {  // a cluster of three points
            const std::array<Vec, 5> a{Vec{80, 12}, Vec{100, 44}, Vec{96, 146}, Vec{64, 146},
                                       Vec{60, 44}};
            const std::array<Vec, 4> b{Vec{38, 52}, Vec{58, 80}, Vec{62, 148}, Vec{30, 148}};
            const std::array<Vec, 4> d{Vec{124, 62}, Vec{132, 148}, Vec{100, 148}, Vec{106, 86}};
            // The two side points are darker and painted first, so the middle one stands in front
            // and its shadow falls towards them.
            Facets(im, b, {46, 100}, Darken(c, 0.1f));
            Facets(im, d, {116, 110}, Darken(c, 0.05f));
            Facets(im, a, {80, 60}, c);
            break;
        }
        case 1: {  // a cut gem
            const std::array<Vec, 6> g{Vec{50, 40},  Vec{110, 40}, Vec{138, 70},
                                       Vec{80, 146}, Vec{22, 70},  Vec{50, 40}};
            // Facets closes the outline by itself, so the repeated first corner is dropped here.
            // With it there would be a sixth triangle without any area.
            const std::array<Vec, 5> gg{g[0], g[1], g[2], g[3], g[4]};
            Facets(im, gg, {80, 70}, c);
            break;
        }
        case 2: {  // a tall spire with a ring
            const std::array<Vec, 6> s{Vec{80, 6},   Vec{104, 40}, Vec{100, 150},
                                       Vec{60, 150}, Vec{56, 40},  Vec{68, 20}};
            Facets(im, s, {80, 50}, c);
            Fill(
                im,
                [](Vec p) {
                    return Intersect(
                        std::fabs(SdEllipse(p, {80, 96}, {48, 12})) - 3,
                        -(p.y - 96) * 0.f +
                            (p.y < 96 ? SdPolygon(p, std::array<Vec, 4>{Vec{104, 40}, Vec{100, 150},
                                                                        Vec{60, 150}, Vec{56, 40}})
                                      : -1.f));
                },
                Hex(0xffffff, 0.8f));
            break;
        }
        case 3: {  // ice shards
            for (int i = 0; i < 4; ++i) {
                // The shards stand at x = 36, 64, 92 and 120 with feet 20 pixels wide, which
                // leaves 8 pixels between them. Only the height of the tip varies, by a hash with
                // a fixed seed; the shoulder and the apex hang from that tip, so the shape keeps
                // its proportions at the top.
                const float x = 36 + i * 28.f;
                const float top = 30 + Hash01(i, 1, 3u) * 50;
                const std::array<Vec, 4> sh{Vec{x, top}, Vec{x + 14, top + 26}, Vec{x + 10, 150},
                                            Vec{x - 10, 150}};
                Facets(im, sh, {x + 2, top + 40},
                       pal.blocks[static_cast<std::size_t>(i + 3) % pal.blocks.size()]);
            }
            break;
        }
        default: {  // a diamond
            const std::array<Vec, 5> d{Vec{40, 50}, Vec{120, 50}, Vec{140, 74}, Vec{80, 150},
                                       Vec{20, 74}};
            Facets(im, d, {80, 74}, Lighten(c, 0.2f));
            Fill(
                im,
                [](Vec p) {
                    return SdStar(p, {112, 38}, 4, 16, 4);
                },
                Hex(0xffffff, 0.9f));
        }
    }
}

// --- gear ----------------------------------------------------------------------------------

void GearObject(Image& im, const Palette& pal, int kind) {
    const Color brass = Hex(0xc9953c);
    const Color steel = Hex(0x9aa4b0);
    // Only the boiler is painted in this colour; the other gear objects keep to brass, steel and
    // fixed tones, so a change to the palette leaves them alone.
    const Color c = pal.blocks[static_cast<std::size_t>(kind + 1) % pal.blocks.size()];
    switch (kind) {
        case 0: {
            // The gradient rows below follow from these numbers: 80 plus and minus 52 + 12 gives
            // 16 and 144. The two smaller gears and the ornament gear are set up the same way, so
            // a new radius needs new rows.
            const Field g = [](Vec p) {
                return Subtract(SdGear(p, {80, 80}, 52, 10, 12), SdCircle(p, {80, 80}, 16));
            };
            Solid3d(im, g, brass, 16, 144);
            Fill(im,
                 Stroke(
                     [](Vec p) {
                         return SdCircle(p, {80, 80}, 34);
                     },
                     2),
                 WithAlpha(Darken(brass, 0.3f), 0.6f));
            break;
        }
        case 1: {  // two meshing gears
            // The centres are about 68 pixels apart, less than the 46 + 34 = 80 the two gears
            // reach together, so their teeth interlock. The brass gear is painted second and lies
            // on top where they overlap.
            Solid3d(
                im,
                [](Vec p) {
                    return Subtract(SdGear(p, {58, 96}, 36, 8, 10), SdCircle(p, {58, 96}, 10));
                },
                steel, 50, 142);
            Solid3d(
                im,
                [](Vec p) {
                    return Subtract(SdGear(p, {108, 50}, 26, 7, 8), SdCircle(p, {108, 50}, 7));
                },
                brass, 16, 84);
            break;
        }
        case 2: {  // a wrench
            const Field w = [](Vec p) {
                // The notch is a box whose outer corner lies about 34 pixels from the head's
                // centre, beyond the radius of 30, so it breaks through the edge and leaves two
                // open jaws on the side away from the handle.
                const float head =
                    Subtract(SdCircle(p, {52, 48}, 30), SdRoundedBox(p, {40, 36}, {12, 12}, 2));
                // The handle is added after the notch is cut. It starts at (60, 58), nearly 2
                // pixels clear of the notch's inner corner, so it doesn't fill the opening again.
                return Union(head, SdCapsule(p, {60, 58}, {124, 132}, 11));
            };
            Solid3d(im, w, steel, 18, 144);
            break;
        }
        case 3: {  // a steam boiler
            // The chimney goes behind the boiler: its lower end reaches y = 69, and the body,
            // which starts at 56, covers it.
            Solid3d(
                im,
                [](Vec p) {
                    return SdCapsule(p, {104, 20}, {104, 60}, 9);
                },
                Hex(0x6d5a48), 10, 70, 3);
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {76, 100}, {50, 44}, 26);
                },
                c, 56, 144);
            for (float x : {42.f, 76.f, 110.f}) {
                Fill(
                    im,
                    [x](Vec p) {
                        return SdCircle(p, {x, 100}, 4);
                    },
                    brass);
            }
            Fill(
                im,
                [](Vec p) {
                    return SdCircle(p, {106, 10}, 8);
                },
                Hex(0xffffff, 0.7f));
            break;
        }
        default: {  // a lamp post
            Solid3d(
                im,
                [](Vec p) {
                    return SdCapsule(p, {80, 60}, {80, 146}, 6);
                },
                Hex(0x4a4a58), 60, 146, 2);
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 146}, {28, 6}, 4);
                },
                Hex(0x4a4a58), 138, 152, 2);
            // The glow is painted after the post and before the lantern, so it warms the top of
            // the post while the lantern keeps its own colour.
            Fill(
                im,
                [](Vec p) {
                    return SdCircle(p, {80, 44}, 42);
                },
                RadialGradient({80, 44}, 42, Hex(0xfff1a0, 0.7f), Hex(0xfff1a0, 0)));
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 44}, {18, 22}, 8);
                },
                Hex(0xffd86a), 22, 66, 3);
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 20}, {24, 6}, 4);
                },
                brass, 14, 26, 2);
        }
    }
}

// --- digital -------------------------------------------------------------------------------

void DigitalObject(Image& im, const Palette& pal, int kind) {
    const Color c = pal.blocks[static_cast<std::size_t>(kind * 2 + 1) % pal.blocks.size()];
    const Color dark = Hex(0x27304a);
    switch (kind) {
        case 0: {  // an antenna mast
            Solid3d(
                im,
                [](Vec p) {
                    return SdCapsule(p, {80, 40}, {80, 148}, 5);
                },
                Hex(0xb7c2d8), 40, 148, 2);
            for (float r : {16.f, 30.f}) {
                Fill(im,
                     Stroke(
                         [r](Vec p) {
                             return Intersect(SdCircle(p, {80, 40}, r), p.y - 40);
                         },
                         2.5f),
                     WithAlpha(c, 0.9f));
            }
            // Painted last so that the knob, with its radius of 9, hides the round end of the mast
            // and the middle of the signal lines.
            Solid3d(
                im,
                [](Vec p) {
                    return SdCircle(p, {80, 40}, 9);
                },
                c, 31, 49, 2);
            break;
        }
        case 1: {  // a chip
            // The legs are full bars from 20 to 140 in both directions. The body, painted next
            // from 34 to 126, covers the crossing middle and leaves 17 pixels on each side, the
            // round ends included.
            for (int i = 0; i < 5; ++i) {
                const float o = 44 + i * 18.f;
                Fill(
                    im,
                    [o](Vec p) {
                        return Union(SdCapsule(p, {o, 20}, {o, 140}, 3),
                                     SdCapsule(p, {20, o}, {140, o}, 3));
                    },
                    Hex(0xc8d2e0));
            }
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 80}, {46, 46}, 8);
                },
                dark, 34, 126);
            Fill(im, Stroke([](Vec p) { return SdRoundedBox(p, {80, 80}, {24, 24}, 4); }, 2), c);
            break;
        }
        case 2: {  // a screen on a stand
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 140}, {30, 6}, 4);
                },
                Hex(0x8890a8), 134, 146, 2);
            Solid3d(
                im,
                [](Vec p) {
                    return SdCapsule(p, {80, 110}, {80, 136}, 5);
                },
                Hex(0x8890a8), 110, 136, 2);
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 72}, {62, 44}, 10);
                },
                dark, 28, 116);
            // Smaller than the case by 10 pixels on every side, which forms the dark frame. It
            // uses a plain Fill, so the screen has no bevel or rim of its own.
            Fill(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 72}, {52, 34}, 6);
                },
                VerticalGradient(38, Lighten(c, 0.3f), 106, Darken(c, 0.2f)));
            Fill(
                im,
                [](Vec p) {
                    // The corners average to (80, 72), the centre of the screen, so the triangle
                    // looks centred although its box reaches from 72 to 96.
                    return SdPolygon(p, std::array<Vec, 3>{Vec{72, 58}, Vec{96, 72}, Vec{72, 86}});
                },
                Hex(0xffffff, 0.9f));
            break;
        }
        case 3: {  // a satellite dish
            Solid3d(
                im,
                [](Vec p) {
                    return SdPolygon(p,
                                     std::array<Vec, 3>{Vec{80, 96}, Vec{108, 148}, Vec{52, 148}});
                },
                Hex(0x8890a8), 96, 148, 2);
            Solid3d(
                im,
                [](Vec p) {
                    // Cutting a second circle towards the upper right leaves a thick crescent,
                    // open on that side. The arm starts just inside its inner edge and points the
                    // same way, and the receiver painted last covers the arm's end.
                    return Subtract(SdCircle(p, {74, 70}, 50), SdCircle(p, {100, 44}, 48));
                },
                Hex(0xe8eef8), 20, 120);
            Fill(
                im,
                [](Vec p) {
                    return SdCapsule(p, {66, 80}, {108, 38}, 2.5f);
                },
                Hex(0x5a6278));
            Solid3d(
                im,
                [](Vec p) {
                    return SdCircle(p, {110, 36}, 8);
                },
                c, 28, 44, 2);
            break;
        }
        // Head and body overlap by 4 pixels (82 against 86), and the head is painted later, so
        // there is no gap for a neck.
        default: {  // a little robot
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 112}, {34, 30}, 10);
                },
                Hex(0xb7c2d8), 82, 142);
            Solid3d(
                im,
                [](Vec p) {
                    return SdRoundedBox(p, {80, 58}, {40, 28}, 14);
                },
                Hex(0xdde4f0), 30, 86);
            for (float x : {64.f, 96.f}) {
                Fill(
                    im,
                    [x](Vec p) {
                        return SdCircle(p, {x, 58}, 8);
                    },
                    c);
                Fill(
                    im,
                    [x](Vec p) {
                        return SdCircle(p, {x - 2, 56}, 2.5f);
                    },
                    Hex(0xffffff));
            }
            Fill(
                im,
                [](Vec p) {
                    return SdCapsule(p, {80, 30}, {80, 14}, 2);
                },
                Hex(0x8890a8));
            Solid3d(
                im,
                [](Vec p) {
                    return SdCircle(p, {80, 12}, 6);
                },
                c, 6, 18, 2);
        }
    }
}

// Folders count from 1, so the first chapter's value 0 gives "ch1/". AddWorldSprites also writes
// some of these folder names out by hand; a change here or in the order of the chapters must be
// carried over to them.
std::string Dir(Chapter chapter) {
    return "ch" + std::to_string(static_cast<int>(chapter) + 1) + "/";
}

// Takes its arguments by value and moves them on, so a freshly rendered image isn't copied here.
// Every sprite starts with the common scale; a caller that needs another scale or a border sets it
// on the list's last entry afterwards.
SpriteAsset Asset(std::string name, std::string use, Image image) {
    SpriteAsset s;
    s.name = std::move(name);
    s.use = std::move(use);
    s.image = std::move(image);
    s.pixelsPerUnit = kPixelsPerUnit;
    return s;
}

}  // namespace

Image RenderPlanetObject(Chapter chapter, int group) {
    Image im(160, 160);
    const Palette& pal = PaletteOf(chapter);
    // The clamp protects the candy table, which is indexed without a check and has five entries;
    // kPlanetObjectGroups must not grow past 5 without a new painter there. The other chapters
    // draw their default object for any kind above 3.
    group = std::clamp(group, 0, kPlanetObjectGroups - 1);
    // There is no default case, so a new chapter without a branch here would return an image with
    // nothing painted on it.
    switch (chapter) {
        case Chapter::Candy: {
            using Draw = void (*)(Image&, const Palette&);
            // In the order of the groups: group 0 is the lollipop and group 4 the ice cream.
            // Changing the order changes which sprite name shows which sweet.
            constexpr std::array<Draw, 5> draw{Lollipop, Cupcake, Donut, CandyCane, IceCream};
            draw[static_cast<std::size_t>(group)](im, pal);
            break;
        }
        case Chapter::Crystal:
            CrystalObject(im, pal, group);
            break;
        case Chapter::Gear:
            GearObject(im, pal, group);
            break;
        case Chapter::Digital:
            DigitalObject(im, pal, group);
            break;
    }
    return im;
}

Image RenderGiftBox(int frame) {
    // Out-of-range frames are pulled to the nearest valid one, so anything past the end shows the
    // open box.
    frame = std::clamp(frame, 0, kGiftBoxFrames - 1);
    Image im(320, 320);
    const Color red = Hex(0xe8435a);
    const Color gold = Hex(0xffcf4a);
    const bool open = frame == kGiftBoxFrames - 1;
    // The box rocks a little more on every frame before it opens.
    const float lift = open ? 70.f : frame * 6.f;
    // Closed frames lean by 4 degrees times their number, to the other side each time: frame 0
    // stands straight, frame 1 gets 4, and an even frame such as 2 gets -8. The open frame has a
    // fixed -24.
    const float tilt = open ? -24.f : (frame % 2 == 0 ? -4.f : 4.f) * frame;
    // The glow goes in before the box, which then stands in front of it.
    if (open) {
        Fill(
            im,
            [](Vec p) {
                return SdCircle(p, {160, 150}, 120);
            },
            RadialGradient({160, 150}, 120, Hex(0xfff6c0, 0.85f), Hex(0xfff6c0, 0)));
    }
    const Field body = [](Vec p) { return SdRoundedBox(p, {160, 222}, {104, 78}, 12); };
    Solid3d(im, body, red, 144, 300);
    Fill(
        im,
        [](Vec p) {
            return SdRoundedBox(p, {160, 222}, {20, 78}, 2);
        },
        gold);
    const Vec pivot{160, 142 - lift};
    const float t = tilt * kPi / 180;
    // Turns the point that is asked about, not the shape. Lid, band and bow can therefore be
    // written in upright coordinates, and since they share this function they tilt as one piece.
    const auto turned = [pivot, t](Vec p) {
        const Vec d = p - pivot;
        return pivot +
               Vec{d.x * std::cos(t) - d.y * std::sin(t), d.x * std::sin(t) + d.y * std::cos(t)};
    };
    const Field lid = [turned](Vec p) {
        return SdRoundedBox(turned(p), {160, 130}, {120, 26}, 10);
    };
    const Field band = [turned](Vec p) { return SdRoundedBox(turned(p), {160, 130}, {20, 26}, 2); };
    // The bow's field turns its point once and reuses it for both loops and the knot; joined into
    // one shape, they get a common rim.
    const Field bow = [turned](Vec p) {
        const Vec q = turned(p);
        return Union(Union(SdEllipse(q, {130, 92}, {32, 18}), SdEllipse(q, {190, 92}, {32, 18})),
                     SdCircle(q, {160, 98}, 12));
    };
    Solid3d(im, lid, Lighten(red, 0.08f), 104 - lift, 156 - lift);
    Fill(im, band, gold);
    Solid3d(im, bow, gold, 70 - lift, 116 - lift, 4);
    return im;
}

Image RenderWhiteLight() {
    Image im(256, 256);
    // The gradient reaches zero opacity at the same radius where the circle ends, so no edge
    // shows. The neon light, the sparkle and the flake rely on the same match; change both numbers
    // together.
    Fill(
        im,
        [](Vec p) {
            return SdCircle(p, {128, 128}, 126);
        },
        RadialGradient({128, 128}, 126, Hex(0xffffff, 0.95f), Hex(0xffffff, 0)));
    return im;
}

Image RenderLightRays() {
    Image im(512, 512);
    const Field rays = [](Vec p) {
        const float dx = p.x - 256, dy = p.y - 256;
        const float a = std::atan2(dy, dx);
        const float r = std::sqrt(dx * dx + dy * dy);
        const float u = a / (2 * kPi) * 12;
        return Union((std::fabs(u - std::round(u)) - 0.18f) * r * 0.5f, r - 250);
    };
    Fill(
        im,
        [rays](Vec p) {
            return Intersect(rays(p), SdCircle(p, {256, 256}, 250));
        },
        RadialGradient({256, 256}, 250, Hex(0xffe58a, 1), Hex(0xffb830, 0.12f)));
    return im;
}

Image RenderBullet(bool on) {
    Image im(40, 40);
    // Both states share the centre and the image size, so swapping the sprites doesn't make the
    // row of bullets jump. The unlit dot is smaller and only 45% opaque, and its shadow shines
    // through.
    const Field dot = [on](Vec p) { return SdCircle(p, {20, 19}, on ? 13.f : 10.f); };
    DropShadow(im, dot, {0, 2}, 2, kInkShadow);
    Fill(im, dot, on ? Hex(0xffffff) : Hex(0xffffff, 0.45f));
    if (on) {
        Gloss(im, {16, 14}, {4, 3});
    }
    return im;
}

Image RenderArrow(Chapter chapter, bool left) {
    const Palette& pal = PaletteOf(chapter);
    Image im(128, 128);
    const Field plate = [](Vec p) { return SdCircle(p, {64, 60}, 50); };
    DropShadow(im, Shifted(plate, {0, 5}), {0, 2}, 5, pal.shadow);
    Fill(im, Shifted(plate, {0, 5}), pal.accentDark);
    Fill(im, plate, VerticalGradient(10, Lighten(pal.accent, 0.28f), 110, pal.accent));
    Bevel(im, plate, 7, kTowardsLight, Hex(0xffffff, 0.45f), WithAlpha(pal.accentDark, 0.45f));
    // The left tip is the right one mirrored about x = 64: 52 becomes 76 and 84 becomes 44. Only
    // the triangle is mirrored, so the light falls on both buttons from the same side, which
    // flipping the finished image would not give.
    const std::array<Vec, 3> tip = left ? std::array<Vec, 3>{Vec{76, 34}, Vec{44, 60}, Vec{76, 86}}
                                        : std::array<Vec, 3>{Vec{52, 34}, Vec{84, 60}, Vec{52, 86}};
    // Taking 5 off the distance grows the triangle by 5 pixels all round and rounds its corners.
    const Field arrow = [tip](Vec p) { return SdPolygon(p, tip) - 5; };
    DropShadow(im, arrow, {0, 2}, 2, WithAlpha(pal.accentDark, 0.6f));
    Fill(im, arrow, Hex(0xffffff));
    return im;
}

Image RenderModeIcon(bool bigMap) {
    Image im(112, 112);
    const Color ink = Hex(0xffffff);
    if (!bigMap) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Centres at 26, 56 and 86 put the middle cell at the centre of the 112-pixel
                // icon, with 8 pixels between the 22-pixel cells.
                const Vec at{26 + c * 30.f, 26 + r * 30.f};
                Fill(
                    im,
                    [at](Vec p) {
                        return SdRoundedBox(p, at, {11, 11}, 4);
                    },
                    ink);
            }
        }
        return im;
    }
    const Field frame = [](Vec p) { return SdRoundedBox(p, {56, 56}, {44, 44}, 8); };
    Fill(im, frame, ink);
    const Field lines = [](Vec p) {
        // The frame spans 12 to 100, so a pitch of 17.6 divides it into five cells. The rounding
        // finds the nearest line, each 3.2 pixels wide; x = 47.2 gives u = 2, right on one.
        const float u = (p.x - 12) / 17.6f, v = (p.y - 12) / 17.6f;
        return Union(std::fabs(u - std::round(u)) * 17.6f - 1.6f,
                     std::fabs(v - std::round(v)) * 17.6f - 1.6f);
    };
    Fill(
        im, [frame, lines](Vec p) { return Intersect(frame(p) + 5, lines(p)); },
        Hex(0x000000, 0.35f));
    return im;
}

Image RenderSparkle() {
    Image im(64, 64);
    Fill(
        im,
        [](Vec p) {
            return SdCircle(p, {32, 32}, 30);
        },
        RadialGradient({32, 32}, 30, Hex(0xffffff, 0.8f), Hex(0xffffff, 0)));
    Fill(
        im,
        [](Vec p) {
            return SdStar(p, {32, 32}, 4, 28, 5);
        },
        Hex(0xffffff));
    return im;
}

Image RenderPlanetShadow() {
    Image im(256, 64);
    Fill(
        im,
        [](Vec p) {
            return SdEllipse(p, {128, 32}, {124, 28});
        },
        RadialGradient({128, 32}, 124, Hex(0x000000, 0.6f), Hex(0x000000, 0)));
    return im;
}

Image RenderWalkFrame(int frame, bool gear) {
    Image im(160, 200);
    // One full cycle is spread over kWalkFrames, so the frame after the last would equal frame 0
    // and the walk loops without a jump.
    const float phase = static_cast<float>(frame) / kWalkFrames * 2 * kPi;
    // The absolute value gives two rises per cycle, one for each step. A quarter of the way
    // through, the legs are 16 pixels apart from their hips and the body is 6 pixels up.
    // Everything above the feet must subtract this value.
    const float bob = std::fabs(std::sin(phase)) * 6;
    const Color body = gear ? Hex(0x8fb4d8) : Hex(0xffc9a8);
    const Color suit = gear ? Hex(0x6b7a8f) : Hex(0xff8a5c);
    // Legs swing in opposite phase.
    for (int side = 0; side < 2; ++side) {
        const float swing = std::sin(phase + side * kPi) * 16;
        const Vec hip{72.f + side * 16, 140 - bob};
        // The foot stays on the same row while the hip rises, so the leg stretches and the
        // character doesn't float. The hip at 140 is hidden by the body, which is painted
        // afterwards and reaches 154.
        const Vec foot{hip.x + swing, 188};
        Solid3d(
            im, [hip, foot](Vec p) { return SdCapsule(p, hip, foot, 9); }, Darken(suit, 0.2f),
            hip.y, 196, 2);
        Solid3d(
            im,
            [foot](Vec p) {
                return SdEllipse(p, foot + Vec{4, 2}, {14, 7});
            },
            Hex(0x4a3a48), 182, 196, 2);
    }
    Solid3d(
        im,
        [bob](Vec p) {
            return SdRoundedBox(p, {80, 126 - bob}, {30, 28}, 14);
        },
        suit, 98 - bob, 154 - bob);
    const Vec head{80, 70 - bob};
    Solid3d(
        im, [head](Vec p) { return SdCircle(p, head, 40); }, body, head.y - 40, head.y + 40);
    // Helmet and hair are slightly larger circles than the head's 40, so they cover its rim, cut
    // off by a row: the helmet ends 4 pixels above the head's centre and the hair 14 above it.
    if (gear) {
        Solid3d(
            im, [head](Vec p) { return Intersect(SdCircle(p, head, 44), p.y - head.y + 4); },
            Hex(0xc9953c), head.y - 44, head.y, 4);
        Fill(
            im,
            [head](Vec p) {
                return SdCircle(p, head + Vec{0, -46}, 8);
            },
            Hex(0xc9953c));
    } else {
        Solid3d(
            im, [head](Vec p) { return Intersect(SdCircle(p, head, 42), p.y - head.y + 14); },
            Hex(0x7b4a3a), head.y - 42, head.y - 14, 3);
    }
    // The face looks to the left, the way of the first walk.
    for (float dx : {-18.f, 2.f}) {
        Fill(
            im,
            [head, dx](Vec p) {
                return SdEllipse(p, head + Vec{dx, 6}, {4.5f, 6});
            },
            Hex(0x2a2030));
    }
    Fill(
        im,
        [head](Vec p) {
            return SdCircle(p, head + Vec{-30, 20}, 7);
        },
        Hex(0xff7a8a, 0.5f));
    return im;
}

Image RenderChocoMan() {
    Image im(96, 128);
    const Color choco = Hex(0x8a5232);
    const Field man = [](Vec p) {
        // Head, body, arms and legs grow into one distance step by step and are painted in a
        // single call, so the figure has one continuous rim, like a cookie cut from a sheet.
        float d = SdCircle(p, {48, 30}, 22);
        d = Union(d, SdRoundedBox(p, {48, 76}, {22, 28}, 12));
        d = Union(d, SdCapsule(p, {26, 64}, {10, 86}, 9));
        d = Union(d, SdCapsule(p, {70, 64}, {86, 86}, 9));
        d = Union(d, SdCapsule(p, {38, 96}, {32, 118}, 10));
        return Union(d, SdCapsule(p, {58, 96}, {64, 118}, 10));
    };
    Solid3d(im, man, choco, 8, 124);
    Fill(im,
         Stroke(
             [](Vec p) {
                 // With radius 0 the capsule is a bare segment that has no inside; Stroke is what
                 // gives the line its thickness.
                 return SdCapsule(p, {32, 56}, {64, 56}, 0);
             },
             2),
         Hex(0xffffff, 0.85f));
    for (float x : {40.f, 56.f}) {
        Fill(
            im,
            [x](Vec p) {
                return SdCircle(p, {x, 28}, 3.5f);
            },
            Hex(0xffffff));
    }
    Fill(
        im,
        [](Vec p) {
            return SdCircle(p, {48, 76}, 5);
        },
        Hex(0xff6a8a));
    Fill(
        im,
        [](Vec p) {
            return SdCircle(p, {48, 92}, 5);
        },
        Hex(0x6ad4ff));
    return im;
}

Image RenderJelly() {
    Image im(128, 112);
    const Field jelly = [](Vec p) {
        return Union(SdRoundedBox(p, {64, 70}, {50, 32}, 22), SdCircle(p, {64, 50}, 40));
    };
    DropShadow(im, jelly, {0, 4}, 5, kInkShadow);
    // The body is 95% opaque, so a trace of the shadow shows through. Solid3d isn't used, and so
    // the jelly has no dark rim.
    Fill(im, jelly, VerticalGradient(10, Hex(0xff9ad0, 0.95f), 104, Hex(0xd8367e, 0.95f)));
    Bevel(im, jelly, 10, kTowardsLight, Hex(0xffffff, 0.6f), Hex(0x80104a, 0.4f));
    Gloss(im, {46, 30}, {14, 8});
    for (float x : {50.f, 78.f}) {
        Fill(
            im,
            [x](Vec p) {
                return SdCircle(p, {x, 64}, 5);
            },
            Hex(0x3a1030));
    }
    return im;
}

Image RenderCrystal() {
    Image im(96, 144);
    // Starts at the tip and has a bottom corner in the middle of the list, as the gradient in
    // Facets needs: rows 6 to 138.
    const std::array<Vec, 5> c{Vec{48, 6}, Vec{78, 40}, Vec{66, 138}, Vec{30, 138}, Vec{18, 40}};
    Facets(im, c, {48, 50}, Hex(0x7ad8ff));
    return im;
}

Image RenderTrafficLight(bool red) {
    Image im(96, 192);
    Solid3d(
        im,
        [](Vec p) {
            return SdCapsule(p, {48, 120}, {48, 188}, 6);
        },
        Hex(0x4a4a58), 120, 188, 2);
    Solid3d(
        im,
        [](Vec p) {
            return SdRoundedBox(p, {48, 64}, {30, 58}, 14);
        },
        Hex(0x3a3f52), 6, 122);
    const Color on = red ? Hex(0xff4a5a) : Hex(0x4aff8a);
    for (int i = 0; i < 2; ++i) {
        const Vec at{48, 36.f + i * 56};
        // Exactly one lamp is lit: the upper one when red is true, the lower one when it is false.
        // The other is filled dark, without glow or gloss.
        const bool lit = (i == 0) == red;
        if (lit) {
            Fill(
                im, [at](Vec p) { return SdCircle(p, at, 28); },
                RadialGradient(at, 28, WithAlpha(on, 0.7f), WithAlpha(on, 0)));
        }
        Fill(
            im, [at](Vec p) { return SdCircle(p, at, 18); }, lit ? on : Hex(0x23283a));
        if (lit) {
            Gloss(im, at + Vec{-6, -6}, {5, 4});
        }
    }
    return im;
}

Image RenderOrnamentGear() {
    Image im(160, 160);
    Solid3d(
        im,
        [](Vec p) {
            return Subtract(SdGear(p, {80, 80}, 56, 12, 14), SdCircle(p, {80, 80}, 20));
        },
        Hex(0xb88a3c), 10, 150);
    return im;
}

Image RenderNeonLight() {
    Image im(128, 128);
    Fill(
        im,
        [](Vec p) {
            return SdCircle(p, {64, 64}, 62);
        },
        RadialGradient({64, 64}, 62, Hex(0xffffff, 0.9f), Hex(0xffffff, 0)));
    return im;
}

Image RenderTelevision() {
    Image im(160, 144);
    Fill(
        im,
        [](Vec p) {
            return Union(SdCapsule(p, {60, 30}, {40, 6}, 3), SdCapsule(p, {100, 30}, {120, 6}, 3));
        },
        Hex(0x8890a8));
    Solid3d(
        im,
        [](Vec p) {
            return SdRoundedBox(p, {80, 84}, {70, 52}, 14);
        },
        Hex(0x5a4a7a), 32, 136);
    // The screen is centred at 72 instead of the case's 80, which leaves 28 pixels on the right
    // for the two knobs and 12 on the left.
    Fill(
        im,
        [](Vec p) {
            return SdRoundedBox(p, {72, 84}, {50, 40}, 10);
        },
        VerticalGradient(44, Hex(0x9af0ff), 124, Hex(0x3a8ad8)));
    for (int i = 0; i < 6; ++i) {
        const float y = 52 + i * 12.f;
        Fill(
            im,
            [y](Vec p) {
                return Intersect(SdCapsule(p, {26, y}, {118, y}, 1.2f),
                                 SdRoundedBox(p, {72, 84}, {50, 40}, 10));
            },
            Hex(0xffffff, 0.22f));
    }
    for (float y : {64.f, 96.f}) {
        Fill(
            im,
            [y](Vec p) {
                return SdCircle(p, {136, y}, 6);
            },
            Hex(0xffd86a));
    }
    return im;
}

Image RenderFlake() {
    Image im(48, 48);
    Fill(
        im,
        [](Vec p) {
            return SdCircle(p, {24, 24}, 22);
        },
        RadialGradient({24, 24}, 22, Hex(0xffffff), Hex(0xffffff, 0)));
    Fill(
        im,
        [](Vec p) {
            return SdStar(p, {24, 24}, 6, 18, 5);
        },
        Hex(0xffffff, 0.9f));
    return im;
}

Image RenderMainBackground() {
    // A third of the 1080 x 1920 canvas in each direction, so it has the same shape but must be
    // enlarged to fill it.
    Image im(360, 640);
    // A distance of -1 everywhere counts as inside for every pixel, so the gradient fills the
    // whole image before the translucent glows go over it.
    Fill(
        im, [](Vec) { return -1.f; }, VerticalGradient(0, Hex(0x1b1440), 640, Hex(0x4a2f6e)));
    Fill(
        im,
        [](Vec p) {
            return SdCircle(p, {70, 170}, 200);
        },
        RadialGradient({70, 170}, 200, Hex(0xff7ab8, 0.22f), Hex(0xff7ab8, 0)));
    Fill(
        im,
        [](Vec p) {
            return SdCircle(p, {310, 420}, 220);
        },
        RadialGradient({310, 420}, 220, Hex(0x5ad0ff, 0.2f), Hex(0x5ad0ff, 0)));
    for (int i = 0; i < 90; ++i) {
        // The second argument tells the four hash values of a star apart: column, row, radius and
        // opacity. Using the same number twice would tie two of them together and line the stars
        // up.
        const Vec at{Hash01(i, 1, 41u) * 360, Hash01(i, 2, 41u) * 640};
        const float r = 0.5f + Hash01(i, 3, 41u) * 1.4f;
        Fill(
            im, [at, r](Vec p) { return SdCircle(p, at, r); },
            Hex(0xffffff, 0.35f + 0.6f * Hash01(i, 4, 41u)));
    }
    // A soft hill of light along the bottom, where the character walks.
    Fill(
        im,
        [](Vec p) {
            // The ellipse's centre lies below the image, so only its cap shows: from y = 580 in
            // the middle, where the gradient starts, down to 604 at the sides.
            return SdEllipse(p, {180, 700}, {300, 120});
        },
        VerticalGradient(580, Hex(0x8a5ab8, 0.55f), 640, Hex(0x6a3f98, 0.8f)));
    return im;
}

Image RenderRoundRect() {
    Image im(96, 96);
    Fill(
        im,
        [](Vec p) {
            // The corners end at 2 + 30 = 32 pixels, inside the border of 34 that AddWorldSprites
            // sets. A larger radius needs a larger border, or nine-slicing would stretch the
            // curves.
            return SdRoundedBox(p, {48, 48}, {46, 46}, 30);
        },
        Hex(0xffffff));
    return im;
}

Image RenderPlate(int width, int height) {
    Image im(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Fill(
        im,
        [w, h](Vec p) {
            // One pixel is left free all round for the soft edge. The radius follows the height,
            // about 30 for a plate 88 high, so the width should be well above two thirds of the
            // height to leave a straight edge.
            return SdRoundedBox(p, {w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, h * 0.34f);
        },
        Hex(0xffffff));
    return im;
}

Image RenderStoryIcon() {
    Image im(96, 96);
    const Color ink = Hex(0xffffff);
    const std::array<Vec, 4> left{Vec{10, 24}, Vec{46, 30}, Vec{46, 80}, Vec{10, 72}};
    // The right page mirrors the left about x = 48, and so do the text lines further down. Growing
    // each page by 2 pixels closes the gap of 4 until they touch at the spine.
    const std::array<Vec, 4> right{Vec{50, 30}, Vec{86, 24}, Vec{86, 72}, Vec{50, 80}};
    Fill(
        im, [left](Vec p) { return SdPolygon(p, left) - 2; }, ink);
    Fill(
        im, [right](Vec p) { return SdPolygon(p, right) - 2; }, ink);
    for (int i = 0; i < 3; ++i) {
        const float y = 44.f + i * 10;
        Fill(
            im,
            [y](Vec p) {
                return SdCapsule(p, {58, y}, {78, y - 3}, 1.6f);
            },
            Hex(0x3a70c0, 0.6f));
        Fill(
            im,
            [y](Vec p) {
                return SdCapsule(p, {18, y - 3}, {38, y}, 1.6f);
            },
            Hex(0x3a70c0, 0.6f));
    }
    return im;
}

Image RenderTrophyIcon() {
    Image im(96, 96);
    const Color ink = Hex(0xffffff);
    Fill(
        im,
        [](Vec p) {
            const float cup = Intersect(SdCircle(p, {48, 30}, 28), p.y - 62);
            const float top = SdRoundedBox(p, {48, 20}, {28, 8}, 2);
            const float handles = Union(SdRing(p, {22, 36}, 10, 3), SdRing(p, {74, 36}, 10, 3));
            const float stem = SdRoundedBox(p, {48, 70}, {6, 10}, 2);
            const float base = SdRoundedBox(p, {48, 84}, {20, 6}, 3);
            return Union(Union(Union(cup, top), Union(handles, stem)), base);
        },
        ink);
    Fill(
        im,
        [](Vec p) {
            return SdStar(p, {48, 36}, 5, 12, 5);
        },
        Hex(0xc98a1b, 0.85f));
    return im;
}

// Only appends, so sprites already in the list stay as they are. The lines that change out.back()
// belong to the push_back just before them; putting another sprite in between would give it the
// border or scale instead.
void AddWorldSprites(std::vector<SpriteAsset>& out) {
    out.push_back(
        Asset("ui/roundRect", "rounded plate, nine-sliced and tinted", RenderRoundRect()));
    out.back().border[0] = out.back().border[1] = out.back().border[2] = out.back().border[3] = 34;
    out.push_back(Asset("ui/counterPlate", "plate of a counter, tinted", RenderPlate(330, 88)));
    // The counter plate is already painted at its size in units, so one pixel is one unit here, in
    // place of the common scale set by Asset.
    out.back().pixelsPerUnit = 1;
    out.push_back(
        Asset("ui/noticePlate", "plate of the exit notice, tinted", RenderPlate(860, 120)));
    out.back().pixelsPerUnit = 1;
    out.push_back(Asset("ui/storyIcon", "story button icon", RenderStoryIcon()));
    out.push_back(Asset("ui/trophyIcon", "achievements button icon", RenderTrophyIcon()));
    out.push_back(Asset("ui/mainBackground", "main screen backdrop", RenderMainBackground()));
    // Names are built from the chapter's folder and the group number, so a new chapter or group
    // gets its sprites without a new line here, as long as RenderPlanetObject can paint it.
    for (int ch = 0; ch < kChapterCount; ++ch) {
        const Chapter chapter = ChapterOf(ch);
        for (int g = 0; g < kPlanetObjectGroups; ++g) {
            out.push_back(Asset(Dir(chapter) + "planetObj_" + std::to_string(g),
                                "planet object of group " + std::to_string(g),
                                RenderPlanetObject(chapter, g)));
        }
        out.push_back(Asset(Dir(chapter) + "arrow", "page arrow, pointing right",
                            RenderArrow(chapter, false)));
        out.push_back(Asset(Dir(chapter) + "arrowLeft", "page arrow, pointing left",
                            RenderArrow(chapter, true)));
    }
    for (int f = 0; f < kGiftBoxFrames; ++f) {
        out.push_back(Asset("ui/giftBox_" + std::to_string(f), "gift box frame; the last is open",
                            RenderGiftBox(f)));
    }
    for (int f = 0; f < kWalkFrames; ++f) {
        out.push_back(Asset("ui/walk_" + std::to_string(f), "main character walk frame",
                            RenderWalkFrame(f, false)));
        out.push_back(Asset("ui/walkGear_" + std::to_string(f), "gear character walk frame",
                            RenderWalkFrame(f, true)));
    }
    out.push_back(Asset("ui/whiteLight", "pulsing white light", RenderWhiteLight()));
    out.push_back(Asset("ui/lightRays", "rotating yellow rays", RenderLightRays()));
    out.push_back(Asset("ui/bulletOn", "page bullet of the page shown", RenderBullet(true)));
    out.push_back(Asset("ui/bulletOff", "page bullet", RenderBullet(false)));
    out.push_back(Asset("ui/modeNormal", "stage list mode: pictures", RenderModeIcon(false)));
    out.push_back(Asset("ui/modeBigMap", "stage list mode: big maps", RenderModeIcon(true)));
    out.push_back(Asset("ui/sparkle", "burst particle", RenderSparkle()));
    out.push_back(Asset("ui/planetShadow", "shadow under a planet", RenderPlanetShadow()));
    out.push_back(Asset("ui/flake", "falling background particle", RenderFlake()));
    out.push_back(Asset("ch1/chocoMan", "chocolate man ornament", RenderChocoMan()));
    out.push_back(Asset("ch1/jelly", "jelly ornament", RenderJelly()));
    out.push_back(Asset("ch2/crystal", "crystal ornament", RenderCrystal()));
    // The number in the name follows the flag: 0 is false, green, and 1 is true, red.
    out.push_back(Asset("ch2/trafficLight_0", "traffic light, green", RenderTrafficLight(false)));
    out.push_back(Asset("ch2/trafficLight_1", "traffic light, red", RenderTrafficLight(true)));
    out.push_back(Asset("ch3/gear", "gear ornament", RenderOrnamentGear()));
    out.push_back(Asset("ch4/light", "neon light", RenderNeonLight()));
    out.push_back(Asset("ch4/television", "television ornament", RenderTelevision()));
}

}  // namespace art
