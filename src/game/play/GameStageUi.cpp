/*
 * Paints in code the pictures of the stage's buttons, helper cat, clear popup and tip panel, and
 * builds the objects that show them. A picture is painted through a cache in the world's
 * resources, under a key made of its name and arguments. The list of paint steps asks for the same
 * keys as the builders, so steps run ahead of time leave the builders nothing to paint; the two
 * must be changed together. The builders write the finished objects back into StageHelp,
 * StageClear and StageHistory, and StageClear must already know its GameManager. Button callbacks
 * hold weak references and do nothing once their target is gone.
 */
#include "game/play/GameStageUi.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "art/Draw.h"
#include "art/FocusArt.h"
#include "art/Image.h"
#include "art/Sdf.h"
#include "engine/Particles.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/GameArt.h"
#include "game/common/PictureKey.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/play/ClearPopupEvent.h"
#include "game/play/ClearScreenEft.h"
#include "game/play/ClearTextAnimation.h"
#include "game/play/EasyModeCatAnimation.h"
#include "game/play/GameLayout.h"
#include "game/play/StageClear.h"
#include "game/play/StageHelp.h"
#include "game/play/StageHistory.h"
#include "game/play/TipPanel.h"

namespace tessera {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;

// --- drawing ------------------------------------------------------------------------------

// How many of the pictures below the world painted, for the check that the work ahead left
// nothing to paint.
struct PaintTally {
    // Goes up when a picture is really painted, not when it is asked for. A set of frames counts
    // as one, and a picture left to the painting threads counts when it is ordered.
    int count = 0;
};

// The tally is created on first use and kept by the world, so two worlds count separately. The
// reference is good for as long as the world keeps the entry.
PaintTally& Tally(eng::World& world) {
    return *world.resources().kept().get<PaintTally>("stage ui",
                                                     [] { return std::make_shared<PaintTally>(); });
}

// The popup's pictures take a while to paint; each (a picture, or a set of frames) is painted
// once a world, kept under what it is painted from and shared by every game scene after.
template <class Result, class... Params, class... Args>
Result Painted(eng::World& world, const char* what, Result (*paint)(Params...),
               const Args&... args) {
    // `what` must be different for each paint function, or two of them called with equal arguments
    // would share one picture. The key takes the arguments as the caller wrote them, before they
    // become the paint function's parameter types, so a builder and its paint step should spell
    // them alike, 30 in both and not 30 in one and 30.5 in the other.
    const std::string key = PictureKey("stage ui", what, args...);
    // Captures this call's arguments by reference, so it has to run before Painted returns.
    const auto make = [&] {
        ++Tally(world).count;
        return paint(args...);
    };
    // A single sprite goes to the store of painted pictures; another result, such as a vector of
    // frames, is kept under its type. The vector is returned as a copy, but its entries are shared
    // pointers, so the pictures themselves are not doubled.
    if constexpr (std::is_same_v<Result, eng::SpritePtr>) {
        return world.resources().painted(key, make);
    } else {
        return *world.resources().kept().get<Result>(
            key, [&] { return std::make_shared<Result>(make()); });
    }
}

art::Color ArtColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Alpha is left alone. A factor of 0.72 turns a channel of 0.5 into 0.36; a factor above 1 is not
// clamped.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Tint(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// The builder and the paint step both get the mat's colour here, so their keys agree. `chapter`
// must already be 0..3.
art::Color MatColour(int chapter) {
    return ArtColor(Tint(GameLayout::background[chapter], 0.4f));
}

constexpr art::Color kCardColour{1, 0.99f, 0.97f, 1};
const Color kGoColour{0.36f, 0.78f, 0.5f, 1};

// A field gives the signed distance from a point to a shape's edge, negative inside. `half` is
// half the box's size, measured from its centre. The shape is captured by value, so the field may
// outlive the arguments it was made from.
art::Field Box(art::Vec centre, art::Vec half, float radius) {
    return [=](art::Vec p) { return art::SdRoundedBox(p, centre, half, radius); };
}

art::Field Circle(art::Vec centre, float radius) {
    return [=](art::Vec p) { return art::SdCircle(p, centre, radius); };
}

art::Field Capsule(art::Vec a, art::Vec b, float halfWidth) {
    return [=](art::Vec p) { return art::SdCapsule(p, a, b, halfWidth); };
}

art::Field Polygon(std::vector<art::Vec> corners) {
    return [corners = std::move(corners)](art::Vec p) { return art::SdPolygon(p, corners); };
}

// Moves the edge outwards by `by`: a point 3 px outside a shape has distance 3, and grown by 4 it
// has -1 and lies inside. A negative `by` shrinks the shape, which is how the inner lines of the
// card and the banner are placed.
art::Field Grown(art::Field f, float by) {
    return [f = std::move(f), by](art::Vec p) { return f(p) - by; };
}

// Cartoon inking: a dark rim, then the fill.
void Ink(art::Image& img, const art::Field& f, art::Color fill, art::Color rim, float width) {
    // The rim is the whole shape grown by `width`, not a ring, so the fill has to come second; the
    // other way round it would be hidden. A part inked later also covers the rim of the part
    // beneath it.
    art::FillDistance(img, Grown(f, width), rim);
    art::FillDistance(img, f, fill);
}

// A chunky game button: a darker lip under the face and a soft light on its upper half.
eng::SpritePtr ButtonSprite(int w, int h, float radius, Color colour) {
    art::Image img(w, h);
    // For h = 100 the lip is 8 px and both boxes are 90 px high. The dark one spans 9..99 and the
    // face 1..91, so 8 px of the dark one show below the face.
    const float lip = std::round(h * 0.08f);
    const art::Vec half{w / 2.f - 1, (h - lip) / 2.f - 1};
    art::FillDistance(img, Box({w / 2.f, h / 2.f + lip / 2}, half, radius),
                      ArtColor(Shade(colour, 0.72f)));
    const art::Field face = Box({w / 2.f, h / 2.f - lip / 2}, half, radius);
    art::FillDistance(img, face, ArtColor(colour));
    // Taking the larger of two distances keeps the area inside both: the face, and the part above
    // 42% of the height. For h = 100 the light stops at y = 42.
    art::FillDistance(
        img, [&](art::Vec p) { return std::max(face(p), p.y - h * 0.42f); },
        ArtColor(Tint(colour, 0.18f)));
    return ArtImageSprite(img, 1, "button");
}

eng::SpritePtr CircleButtonSprite(int d, Color colour) {
    art::Image img(d, d);
    const float r = d / 2.f - 1;
    // For d = 170 both discs have radius 81. The dark one is centred at y = 89 and the face at 83,
    // so a 6 px lip shows at the bottom.
    art::FillDistance(img, Circle({d / 2.f, d / 2.f + 4}, r - 3), ArtColor(Shade(colour, 0.7f)));
    const art::Field face = Circle({d / 2.f, d / 2.f - 2}, r - 3);
    art::FillDistance(img, face, ArtColor(colour));
    art::FillDistance(img, Circle({d / 2.f, d / 2.f - 2}, r - 14), ArtColor(Tint(colour, 0.12f)));
    art::FillDistance(img, art::Stroke(face, 2.5f), art::Color{1, 1, 1, 0.55f});
    return ArtImageSprite(img, 1, "round button");
}

// A white card with a soft shadow; the sprite is `margin` larger than the card on each side.
// Painted on the painting threads: the popups' cards are the largest pictures of the scene.
eng::SpritePtr CardSprite(int w, int h, float radius, int margin, art::Color fill) {
    // The size is given up front because the picture is painted later, and it must equal the size
    // of the image made inside. A 600 x 700 card with margin 20 gives 640 x 740, the size the
    // clear popup shows it at. The lambda copies its values since it runs after this function has
    // returned.
    return LaterArtSprite(w + 2 * margin, h + 2 * margin, 1, "card", [=] {
        art::Image img(w + 2 * margin, h + 2 * margin);
        const art::Field card =
            Box({img.width / 2.f, img.height / 2.f}, {w / 2.f, h / 2.f}, radius);
        art::DropShadowOfDistance(img, card, {0, 10}, 18, {0.2f, 0.1f, 0.2f, 0.35f});
        art::FillDistance(img, card, fill);
        art::FillDistance(img, art::Stroke(Grown(card, -10), 2.f), {0.95f, 0.82f, 0.86f, 1});
        return img;
    });
}

// Icons are drawn white on 96 px and tinted by their image.
constexpr int kIcon = 96;

eng::SpritePtr BulbIcon() {
    art::Image img(kIcon, kIcon);
    const art::Field glass = Circle({48, 38}, 24);
    const art::Field neck = Polygon({{34, 52}, {62, 52}, {57, 68}, {39, 68}});
    art::FillDistance(
        img, [&](art::Vec p) { return art::Union(glass(p), neck(p)); }, art::kWhite);
    art::FillDistance(img, Box({48, 74}, {10, 3}, 3), art::kWhite);
    art::FillDistance(img, Box({48, 82}, {7, 3}, 3), art::kWhite);
    art::FillDistance(img, Capsule({40, 30}, {45, 24}, 3), {1, 1, 1, 0});
    // Short strokes pointing away from the glass centre (48, 38). The one at (48, 6) has direction
    // (0, -1) and runs 5 px up to (48, 1).
    for (const art::Vec ray : {art::Vec{48, 6}, art::Vec{18, 18}, art::Vec{78, 18},
                               art::Vec{10, 42}, art::Vec{86, 42}}) {
        const art::Vec dir = art::Normalize(ray - art::Vec{48, 38});
        art::FillDistance(img, Capsule(ray, ray + dir * 5, 3), art::kWhite);
    }
    return ArtImageSprite(img, kIcon / 60.f, "bulb");
}

eng::SpritePtr ResetIcon() {
    art::Image img(kIcon, kIcon);
    const art::Vec c{48, 50};
    // A ring open at the upper right, with an arrow head at the gap.
    const art::Field arc = [c](art::Vec p) {
        const float ring = art::SdRing(p, c, 26, 6);
        // y grows downwards, so this is the upper right quarter, less a wedge of about 19 degrees
        // above the horizontal. Point (60, 30) is 12 right and 20 up, and 20 > 4.2 puts it in the
        // gap; (75, 45) is 27 right and 5 up, and 5 < 9.45 keeps it on the ring.
        const bool inGap = p.x > c.x && p.y < c.y && (c.y - p.y) > (p.x - c.x) * 0.35f;
        // Raising the distance to at least 6 puts the gap clearly outside the shape, so no soft
        // edge is painted there.
        return inGap ? std::max(ring, 6.f) : ring;
    };
    art::FillDistance(img, arc, art::kWhite);
    art::FillDistance(img, Polygon({{52, 8}, {76, 24}, {50, 38}}), art::kWhite);
    return ArtImageSprite(img, kIcon / 60.f, "reset");
}

eng::SpritePtr UndoIcon() {
    return ArtImageSprite(art::RenderUndoIcon(kIcon), kIcon / 60.f, "undo");
}

eng::SpritePtr ListIcon() {
    art::Image img(kIcon, kIcon);
    for (const float y : {28.f, 48.f, 68.f}) {
        art::FillDistance(img, Circle({22, y}, 6), art::kWhite);
        art::FillDistance(img, Capsule({38, y}, {76, y}, 6), art::kWhite);
    }
    return ArtImageSprite(img, kIcon / 60.f, "list");
}

eng::SpritePtr HomeIcon() {
    art::Image img(kIcon, kIcon);
    const art::Field roof = Polygon({{48, 12}, {86, 46}, {10, 46}});
    const art::Field body = Box({48, 62}, {24, 20}, 3);
    const art::Field door = Box({48, 72}, {8, 11}, 3);
    // The door is cut out of the shape instead of painted over it, so the button's face shows
    // through. It reaches y = 83, one pixel below the body's 82, which leaves no white sill under
    // it.
    art::FillDistance(
        img, [&](art::Vec p) { return art::Subtract(art::Union(roof(p), body(p)), door(p)); },
        art::kWhite);
    return ArtImageSprite(img, kIcon / 60.f, "home");
}

eng::SpritePtr NextIcon() {
    art::Image img(kIcon, kIcon);
    art::FillDistance(img, Polygon({{30, 16}, {78, 48}, {30, 80}}), art::kWhite);
    return ArtImageSprite(img, kIcon / 60.f, "next");
}

// One frame of the clear banner: with a shine passing over it, or plain (frame kFrames - 1).
constexpr int kBannerFrames = 7;
art::Image BannerFrame(Color colour, int f) {
    // These must match the size BannerFrames announces for the picture. The right tail below is
    // the left one mirrored, x becoming 380 - x: the notch at 22 becomes 358.
    constexpr int w = 380, h = 96;
    // Corners on the stack: the field is asked at every pixel, on a painting thread.
    const art::Field tails = [](art::Vec p) {
        constexpr std::array<art::Vec, 5> left{{{4, 30}, {60, 30}, {60, 88}, {4, 88}, {22, 59}}};
        constexpr std::array<art::Vec, 5> right{
            {{376, 30}, {320, 30}, {320, 88}, {376, 88}, {358, 59}}};
        return art::Union(art::SdPolygon(p, left), art::SdPolygon(p, right));
    };
    const art::Field band = Box({w / 2.f, 44}, {146, 36}, 14);
    art::Image img(w, h);
    art::FillDistance(img, tails, ArtColor(Shade(colour, 0.7f)));
    art::DropShadowOfDistance(img, band, {0, 5}, 6, {0, 0, 0, 0.25f});
    art::FillDistance(img, band, ArtColor(colour));
    art::FillDistance(
        img, [&](art::Vec p) { return std::max(band(p), p.y - 40); }, ArtColor(Tint(colour, 0.2f)));
    art::FillDistance(img, art::Stroke(Grown(band, -6), 1.5f), {1, 1, 1, 0.6f});
    if (f + 1 < kBannerFrames) {
        // The shine moves 60 px a frame, from x = 20 in frame 0 to x = 320 in frame 5, across a
        // band that spans 44..336. Changing kBannerFrames changes how far it gets.
        const float x = 20 + f * 60.f;
        const art::Field shine = [&band, x](art::Vec p) {
            // A stripe 28 px wide that leans: 10 px lower down its middle lies 5 px further left.
            // The larger of this and the band's distance keeps the shine from spilling off the
            // band.
            const float slant = std::fabs((p.x - x) + (p.y - 44) * 0.5f) - 14;
            return std::max(band(p), slant);
        };
        art::FillDistance(img, shine, {1, 1, 1, 0.45f});
    }
    return img;
}

// The clear banner's frames, painted on the painting threads.
std::vector<eng::SpritePtr> BannerFrames(Color colour) {
    std::vector<eng::SpritePtr> frames;
    for (int f = 0; f < kBannerFrames; ++f) {
        // Colour and frame number are copied because the painting happens later. 380 x 96 at 0.5
        // pixels a unit gives the title its 760 x 192. The frames stay in order, so the plain one
        // is last, and BuildClearPopup relies on that.
        frames.push_back(LaterArtSprite(380, 96, 0.5f, "banner",
                                        [colour, f] { return BannerFrame(colour, f); }));
    }
    return frames;
}

// Warm rays behind the picture, painted on the painting threads.
eng::SpritePtr SunburstSprite() {
    constexpr int s = 256;
    return LaterArtSprite(s, s, s / 1000.f, "sunburst", [] {
        art::Image img(s, s);
        const art::Vec c{s / 2.f, s / 2.f};
        // Painted pixel by pixel, since the brightness depends on angle and distance and not on a
        // shape's edge. Here r is 0 at the centre and 1 at the circle touching the picture's
        // sides; the corners beyond it stay clear.
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                const art::Vec d = art::Vec{x + 0.5f, y + 0.5f} - c;
                const float r = art::Length(d) / (s / 2.f);
                if (r >= 1) {
                    continue;
                }
                const float a = std::atan2(d.y, d.x);
                // The cosine peaks 14 times round the circle, which makes 14 rays. The cube
                // narrows them: halfway between peak and trough the value is 0.5 cubed, 0.125.
                const float ray = std::pow(0.5f + 0.5f * std::cos(a * 14), 3.f);
                const float fade = 1 - art::SmoothStep(0.2f, 1.f, r);
                // Even between two rays 30% of the light stays, so they stand on a soft disc. The
                // fade is full up to r = 0.2 and reaches zero at the rim.
                const float glow = std::clamp(fade * (0.3f + 0.7f * ray), 0.f, 1.f);
                img.Blend(x, y, {1, 0.95f, 0.7f, 1}, glow);
            }
        }
        return img;
    });
}

// One palette for the frames, the peeking head and the arm, so that they read as the same cat.
const art::Color kFur{0.98f, 0.69f, 0.38f, 1};
const art::Color kStripe{0.86f, 0.48f, 0.2f, 1};
const art::Color kRim{0.36f, 0.2f, 0.16f, 1};
const art::Color kCream{1, 0.98f, 0.95f, 1};
const art::Color kPink{1, 0.62f, 0.68f, 1};

// The cat's head, looking left, centred on `c`.
void DrawCatHead(art::Image& img, art::Vec c, bool eyesClosed) {
    // The parts are given as offsets from the head's centre, y downwards, so moving `c` moves the
    // whole head. The ears are inked before the head's disc, which covers their lower ends.
    const auto at = [c](float x, float y) { return c + art::Vec{x, y}; };
    Ink(img, Polygon({at(-50, -34), at(-42, -90), at(-4, -54)}), kFur, kRim, 4);
    Ink(img, Polygon({at(8, -56), at(44, -88), at(50, -32)}), kFur, kRim, 4);
    art::FillDistance(img, Polygon({at(-40, -46), at(-36, -74), at(-16, -54)}), kPink);
    art::FillDistance(img, Polygon({at(18, -54), at(38, -72), at(41, -42)}), kPink);
    Ink(img, Circle(c, 58), kFur, kRim, 4);
    for (const float dx : {-14.f, 0.f, 14.f}) {
        art::FillDistance(img, Capsule(at(dx, -54), at(dx * 0.8f, -38), 3.5f), kStripe);
    }
    art::FillDistance(img, Box(at(-18, 22), {30, 20}, 18), kCream);
    if (eyesClosed) {
        art::FillDistance(img, Capsule(at(-36, -2), at(-20, -8), 3), kRim);
        art::FillDistance(img, Capsule(at(6, -8), at(22, -2), 3), kRim);
    } else {
        art::FillDistance(img, Circle(at(-28, -2), 8), kRim);
        art::FillDistance(img, Circle(at(14, -2), 8), kRim);
        art::FillDistance(img, Circle(at(-31, -5), 2.5f), art::kWhite);
        art::FillDistance(img, Circle(at(11, -5), 2.5f), art::kWhite);
    }
    // A small "w" mouth under the nose.
    art::FillDistance(img, art::Stroke(Circle(at(-14, 22), 6), 1.5f), kRim);
    art::FillDistance(img, art::Stroke(Circle(at(-2, 22), 6), 1.5f), kRim);
    // The mouth starts as two full rings centred at y = 22. This cream box covers y = 10..22 and
    // wipes their upper halves, leaving two arcs. The nose goes on afterwards, or the box would
    // cut it away.
    art::FillDistance(img, Box(at(-8, 16), {16, 6}, 0), kCream);
    art::FillDistance(img, Polygon({at(-14, 14), at(-2, 14), at(-8, 21)}), kPink);
    // Whiskers are on the left alone, the side the cat looks to. The one at 14 ends at 10 and so
    // rises by 4; the one at 24 ends at 26 and droops by 2.
    for (const float dy : {14.f, 24.f}) {
        art::FillDistance(img, Capsule(at(-52, dy), at(-74, dy - 4 + (dy - 14) * 0.6f), 1.5f),
                          kRim);
    }
}

// The pads are laid out for a radius of 19 and scaled by radius / 19. At radius 29 the pad at -12
// moves to about -18.3. The rim stays 4 px wide at either size.
void DrawPaw(art::Image& img, art::Vec paw, float radius) {
    Ink(img, Circle(paw, radius), kCream, kRim, 4);
    art::FillDistance(img, Circle(paw + art::Vec{2, 4} * (radius / 19), radius * 0.33f), kPink);
    for (const art::Vec bean : {art::Vec{-12, -4}, art::Vec{-5, -12}, art::Vec{6, -12}}) {
        art::FillDistance(img, Circle(paw + bean * (radius / 19), radius * 0.19f), kPink);
    }
}

// The cat, drawn facing left, and its strike: the paw rises and swings down. Painted on the
// painting threads.
std::vector<eng::SpritePtr> CatFrames() {
    // The paw's centre in each frame, y downwards: at rest, lifted to 100, then to 62, and in the
    // last frame down at 176 for the strike. A new frame needs an entry here, and the strike test
    // must still pick the right one.
    const art::Vec paws[4] = {{70, 160}, {58, 100}, {40, 62}, {18, 176}};
    std::vector<eng::SpritePtr> frames;
    for (int f = 0; f < 4; ++f) {
        const bool strike = f == 3;
        const art::Vec paw = paws[f];
        // The position and the flag are copied, as the local table is gone when the painting
        // thread gets to work.
        frames.push_back(LaterArtSprite(256, 256, 256 / 300.f, "cat", [strike, paw] {
            art::Image img(256, 256);
            art::FillDistance(img, Box({140, 236}, {80, 8}, 8), {0, 0, 0, 0.15f});
            // Painted back to front: the tail behind the body, the head over the body, and the arm
            // and paw over both. The strike frame also closes the eyes.
            Ink(img, Capsule({196, 212}, {238, 140}, 12), kFur, kRim, 4);
            Ink(img, Box({142, 192}, {66, 46}, 44), kFur, kRim, 4);
            art::FillDistance(img, Box({128, 206}, {30, 26}, 24), kCream);
            DrawCatHead(img, {122, 112}, strike);
            Ink(img, Capsule({104, 176}, paw, 15), kFur, kRim, 4);
            DrawPaw(img, paw, 19);
            if (strike) {
                for (int k = 0; k < 3; ++k) {
                    // Three parallel marks in the paw's wake, growing longer downwards: the first
                    // runs from (46, 110) to (30, 126), the third from (46, 142) to (22, 158).
                    const float y = 150 + k * 16.f;
                    art::FillDistance(img, Capsule({46, y - 40}, {30 - k * 4.f, y - 24}, 3),
                                      art::kWhite);
                }
            }
            return img;
        }));
    }
    return frames;
}

// The cat peeking out from behind the picture card.
eng::SpritePtr PeekingCatSprite() {
    art::Image img(180, 180);
    DrawCatHead(img, {86, 100}, false);
    return ArtImageSprite(img, 1, "peeking cat");
}

// The cat's arm reaching up to the picture card's corner; its pivot is at the elbow.
constexpr art::Vec kArmSize{160, 200};
// Elbow and paw are in picture pixels from the top left. The same values place the arm's pivot,
// its Paw marker and the caption's width in BuildClearPopup, so moving them here keeps picture and
// layout together.
constexpr art::Vec kElbow{128, 182};
constexpr art::Vec kPaw{48, 48};
constexpr float kPawRadius = 29;

eng::SpritePtr ArmSprite() {
    art::Image img(static_cast<int>(kArmSize.x), static_cast<int>(kArmSize.y));
    const art::Vec paw = kPaw;
    Ink(img, Capsule(kElbow, paw, 21), kFur, kRim, 4);
    // The stripes sit at 35% and 55% of the way from elbow to paw and are painted before the paw,
    // which stays on top.
    for (const float t : {0.35f, 0.55f}) {
        const art::Vec at = kElbow + (paw - kElbow) * t;
        art::FillDistance(img, Capsule(at + art::Vec{-12, -10}, at + art::Vec{10, 8}, 3.5f),
                          kStripe);
    }
    DrawPaw(img, paw, kPawRadius);
    return ArtImageSprite(img, 1, "arm");
}

// A small block for the tip panel's demonstration: three grey cells in an L.
eng::SpritePtr DemoBlockSprite() {
    art::Image img(100, 100);
    for (const art::Vec cell : {art::Vec{25, 25}, art::Vec{25, 75}, art::Vec{75, 75}}) {
        const art::Field f = Box(cell, {23, 23}, 8);
        art::FillDistance(img, f, {0.55f, 0.55f, 0.6f, 1});
        art::FillDistance(img, art::Stroke(Grown(f, -3), 2), {0.75f, 0.75f, 0.8f, 1});
    }
    return ArtImageSprite(img, 100 / 150.f, "demo block");
}

eng::SpritePtr MiniBoardSprite(Color tint) {
    art::Image img(150, 150);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            art::FillDistance(img, Box({25 + c * 50.f, 25 + r * 50.f}, {22, 22}, 6),
                              ArtColor(tint));
        }
    }
    return ArtImageSprite(img, 1, "mini board");
}

eng::SpritePtr DotSprite() {
    art::Image img(32, 32);
    // White, so that the one picture can serve four bursts, each giving it its own colour.
    art::FillDistance(img, Box({16, 16}, {12, 12}, 4), art::kWhite);
    return ArtImageSprite(img, 32 / 24.f, "confetti");
}

// --- building -----------------------------------------------------------------------------

Object& ImageObj(Object& parent, const std::string& name, Vec2 pos, Vec2 size,
                 eng::SpritePtr sprite, Color color = Color::white()) {
    return ui::Picture(parent, name, pos, size, std::move(sprite), color);
}

// A button whose sprite carries its look; the icon sits on its face.
Object& IconButton(Object& parent, const std::string& name, Vec2 pos, Vec2 size,
                   eng::SpritePtr face, eng::SpritePtr icon, float iconSize,
                   std::function<void()> onClick) {
    Object& b = ImageObj(parent, name, pos, size, std::move(face));
    // The picture helper makes images for show, so touches have to be switched on here for the
    // button to be pressed.
    b.get_component<eng::Image>()->raycast_target = true;
    b.add_component<eng::Button>().on_click.push_back(std::move(onClick));
    // A null icon leaves a plain face, as the tip panel's button uses. The icon is raised by 4% of
    // the height because the face sits above the lip: 4 units on a button 100 high, just where the
    // face's centre is.
    if (icon) {
        ImageObj(b, "Icon", {0, size.y * 0.04f}, {iconSize, iconSize}, std::move(icon));
    }
    return b;
}

Object& Burst(Object& parent, const char* name, Color colour, eng::SpritePtr sprite,
              std::uint32_t seed) {
    Object& o = parent.add_child(name);
    o.set_size({40, 40});
    auto& burst = o.add_component<eng::ParticleBurst>();
    burst.sprite = std::move(sprite);
    burst.count = 28;
    burst.play_on_enable = true;
    burst.direction = 90;
    burst.spread_degrees = 110;
    burst.speed_min = 600;
    burst.speed_max = 1300;
    burst.life_min = 1.2f;
    burst.life_max = 2.0f;
    burst.size_min = 14;
    burst.size_max = 26;
    burst.gravity = -1100;
    // The start colour tints the white sprite and the end colour is the same with alpha 0, so the
    // confetti fades without changing hue. The callers pass different seeds so that the four
    // bursts do not fly alike.
    burst.start_color = colour;
    burst.end_color = {colour.r, colour.g, colour.b, 0};
    burst.seed = seed;
    return o;
}

// Both buttons stand on the coin counter's row. `chapter` indexes the tint table unchecked;
// BuildStageUi passes it already limited to 0..3.
void BuildHelpButtons(Object& canvas, StageHelp& help, const GameArt& art, int chapter) {
    eng::World& world = canvas.world();
    const Color tint = GameLayout::buttonTint[chapter];
    // The callbacks copy this reference and ask it at the time of the press, so a press that comes
    // after StageHelp is gone does nothing.
    const eng::Ref<StageHelp> g(&help);
    const float y = GameLayout::coinCentre.y;
    Object& hint = IconButton(canvas, "HintButton", {-90, y}, {170, 100},
                              Painted(world, "ButtonSprite", ButtonSprite, 170, 100, 30, tint),
                              Painted(world, "BulbIcon", BulbIcon), 64, [g] {
                                  if (StageHelp* m = g.get())
                                      m->LoadHint();
                              });
    // The price of a hint, on a coin.
    Object& badge = ImageObj(hint, "CostBadge", {70, 36}, {54, 54}, art.coin);
    // The label takes its number from the constant in DataBase, so a new price shows here without
    // a second edit.
    ui::Label(badge, "Cost", std::to_string(DataBase::hintCoin), {0, 1}, 34,
              {0.45f, 0.28f, 0.05f, 1}, {54, 54})
        .get_component<eng::Text>()
        ->bold = true;
    IconButton(canvas, "ResetButton", {110, y}, {130, 100},
               Painted(world, "ButtonSprite", ButtonSprite, 130, 100, 30, tint),
               Painted(world, "ResetIcon", ResetIcon), 60, [g] {
                   if (StageHelp* m = g.get())
                       m->ResetCurBlockInfo();
               });
}

// Under the reset button, shown while there is a move to undo.
void BuildUndoButton(Object& canvas, StageHistory& history, int chapter) {
    eng::World& world = canvas.world();
    const Color tint = GameLayout::buttonTint[chapter];
    const eng::Ref<StageHistory> h(&history);
    // The centre lies 118 below the reset button's and both are 100 high, which leaves 18 units
    // between them. The face has the same arguments as the reset button's, so both share one
    // painted picture.
    Object& undo =
        IconButton(canvas, "UndoButton", {110, GameLayout::coinCentre.y - 118}, {130, 100},
                   Painted(world, "ButtonSprite", ButtonSprite, 130, 100, 30, tint),
                   Painted(world, "UndoIcon", UndoIcon), 56, [h] {
                       if (StageHistory* m = h.get())
                           m->Undo();
                   });
    // A fresh stage has no move to undo. StageHistory gets the object so that it can show it
    // later.
    undo.set_active(false);
    history.undoButton = &undo;
}

void BuildEasyModeCat(Object& canvas, StageHelp& help) {
    eng::World& world = canvas.world();
    Object& cat = canvas.add_child("EasyModeCat");
    cat.set_active(false);
    cat.set_anchored_position({-380, GameLayout::trayLineY + 70});
    cat.set_size({300, 300});
    auto& img = cat.add_component<eng::Image>();
    img.raycast_target = false;
    // The effect's place hangs on the canvas and not on the cat, so it keeps its position whether
    // or not the cat is shown.
    Object& eftPos = canvas.add_child("EasyModeCatEffectPos");
    eftPos.set_anchored_position({-190, GameLayout::trayLineY - 40});
    auto& anim = cat.add_component<EasyModeCatAnimation>();
    anim.myRect = &cat;
    anim.myImg = &img;
    anim.myAnimationSprSet = Painted(world, "CatFrames", CatFrames);
    anim.eftPos = &eftPos;
    // Gives the image a picture before the animation first runs. front() needs a set that is not
    // empty; CatFrames returns four frames.
    img.sprite = anim.myAnimationSprSet.front();
    help.easyModeCatAnimation = &cat;
}

void BuildClearPopup(Object& canvas, StageClear& clear, int chapter) {
    eng::World& world = canvas.world();
    const Color tint = GameLayout::buttonTint[chapter];
    Object& popup = canvas.add_child("ClearPopup");
    popup.set_active(false);
    popup.set_size({1080, 1920});
    auto& event = popup.add_component<ClearPopupEvent>();
    // Copies the link StageClear has at this moment, so it must have been set before the scene
    // calls BuildStageUi.
    event.gameManager = clear.gameManager;

    // The dimming background also swallows every touch while the popup is up.
    Object& bg = popup.add_child("Background");
    bg.stretch();
    auto& bgImg = bg.add_component<eng::Image>();
    bgImg.color = Color::clear();
    bgImg.fills_screen = true;
    event.bgImg = &bgImg;

    Object& content = popup.add_child("Content");
    content.set_anchored_position({0, 200});
    content.set_size({1080, 1000});

    // The first child of the content, so the rays lie behind the frame and its card. At 1300 units
    // they are wider than the 1080 of the popup and run past its sides.
    Object& flash = ImageObj(content, "Flash", {0, 40}, {1300, 1300},
                             Painted(world, "SunburstSprite", SunburstSprite));
    flash.set_active(false);
    auto& eft = flash.add_component<ClearScreenEft>();
    eft.startDelay = 0.3f;
    eft.blinkInterval = 0.8f;
    event.clearScreenEftObj = &eft;

    Object& frame = content.add_child("Frame");
    frame.set_size({640, 740});
    event.clearImageRect = &frame;
    // Added before the card so that the card hides its left part: the cat spans x = 255..435 and
    // the card ends at 300, which leaves 45 units tucked behind it.
    ImageObj(frame, "PeekingCat", {345, -170}, {180, 180},
             Painted(world, "PeekingCatSprite", PeekingCatSprite));
    ImageObj(frame, "Card", {0, 0}, {640, 740},
             Painted(world, "CardSprite", CardSprite, 600, 700, 44, 20, kCardColour));
    // The elbow below the card's corner; the paw rests on the card beside the caption and its
    // swing (up to 20 degrees clockwise) carries it further right, never over the caption.
    const Vec2 elbow{352, -440};
    Object& arm = ImageObj(frame, "CatArm", elbow, {kArmSize.x, kArmSize.y},
                           Painted(world, "ArmSprite", ArmSprite));
    // The pivot is a fraction of the size counted from the bottom left, while the picture counts y
    // from the top, hence the 1 minus. It comes to (0.8, 0.09). The arm then turns about the
    // elbow, and its position is the elbow's position.
    arm.set_pivot({kElbow.x / kArmSize.x, 1 - kElbow.y / kArmSize.y});
    event.clearCatsArmRect = &arm;
    // Where the paw is drawn (with its rim), for anyone who asks where it reaches.
    const float pawReach = kPawRadius + 4;
    Object& paw = arm.add_child("Paw");
    // Turns picture pixels into an offset from the arm's centre with y upwards: (48 - 80, 100 -
    // 48) = (-32, 52). As a child of the arm the marker swings along with it. It has no image.
    paw.set_anchored_position({kPaw.x - kArmSize.x / 2, kArmSize.y / 2 - kPaw.y});
    paw.set_size({2 * pawReach, 2 * pawReach});
    ImageObj(frame, "PictureMat", {0, 50}, {460, 460},
             Painted(world, "CardSprite", CardSprite, 440, 440, 28, 10, MatColour(chapter)));
    // Left without a sprite here; ClearPopupEvent gets the image below. Keeping the aspect lets a
    // picture that is not square fit into the 400 x 400 without being stretched.
    Object& picture = ImageObj(frame, "Picture", {0, 50}, {400, 400}, nullptr);
    picture.get_component<eng::Image>()->preserve_aspect = true;
    event.clearImg = picture.get_component<eng::Image>();
    // The caption's band: between the picture mat and the card's bottom, left of the paw at rest.
    const float pawLeft = elbow.x + (kPaw.x - kElbow.x) - pawReach;
    // The paw's left edge is at 352 - 80 - 33 = 239. The caption is centred on 0, so its half
    // width is that less a gap of 6, and the full width is 466. Moving the elbow or enlarging the
    // paw narrows the caption by itself.
    const float captionWidth = 2 * (pawLeft - 6);
    Object& caption = ui::Label(frame, "ClearCaption", "", {0, -262}, 64, Shade(tint, 0.75f),
                                {captionWidth, 150});
    caption.get_component<eng::Text>()->bold = true;
    // Its lines are laid out when it is set (ClearPopupEvent); drawn, they are never wrapped again.
    caption.get_component<eng::Text>()->wrap = false;
    event.clearText = caption.get_component<eng::Text>();

    Object& titleHolder = popup.add_child("TitleHolder");
    titleHolder.set_anchored_position({0, 360});
    // Asked for once and used twice: the title rests on the last frame, the one without a shine,
    // and the animation gets the whole set.
    const std::vector<eng::SpritePtr> banner = Painted(world, "BannerFrames", BannerFrames, tint);
    Object& title = ImageObj(titleHolder, "Title", {0, 230}, {760, 192}, banner.back());
    auto& shine = title.add_component<ClearTextAnimation>();
    shine.myAniamtionImage = title.get_component<eng::Image>();
    shine.myAnimationSpriteSet = banner;
    Object& titleText =
        ui::Label(title, "Text", Tr("game.clear"), {0, 14}, 84, Color::white(), {560, 120});
    auto& text = *titleText.get_component<eng::Text>();
    text.bold = true;
    text.outline = Shade(tint, 0.6f);
    event.clearTextRect = &title;

    Object& confetti = popup.add_child("Confetti");
    confetti.set_anchored_position({0, 560});
    // The bursts play on enable, so switching on this parent sets off the four together.
    confetti.set_active(false);
    const eng::SpritePtr dot = Painted(world, "DotSprite", DotSprite);
    Burst(confetti, "Pink", {1, 0.5f, 0.65f, 1}, dot, 11);
    Burst(confetti, "Yellow", {1, 0.85f, 0.3f, 1}, dot, 23);
    Burst(confetti, "Mint", {0.45f, 0.85f, 0.7f, 1}, dot, 37);
    Burst(confetti, "Sky", {0.45f, 0.7f, 1, 1}, dot, 41);
    event.clearEftObj = &confetti;

    const eng::Ref<StageClear> g(&clear);
    // Makes a button callback from a StageClear method. The reference and the method pointer are
    // copied into it, so it does not depend on this function's locals, and it does nothing if
    // StageClear is gone.
    const auto call = [g](void (StageClear::*method)()) {
        return [g, method] {
            if (StageClear* m = g.get())
                (m->*method)();
        };
    };
    const float buttonsY = -390;
    // The event component gets the three buttons as objects. List and home share one round face
    // painted for 170 and the chapter's tint; the next button is larger and green in every
    // chapter, so it has a picture of its own.
    event.listBtnRect =
        &IconButton(popup, "ClearListButton", {-270, buttonsY}, {170, 170},
                    Painted(world, "CircleButtonSprite", CircleButtonSprite, 170, tint),
                    Painted(world, "ListIcon", ListIcon), 92, call(&StageClear::GoListEvent));
    event.homeBtnRect =
        &IconButton(popup, "ClearHomeButton", {0, buttonsY}, {170, 170},
                    Painted(world, "CircleButtonSprite", CircleButtonSprite, 170, tint),
                    Painted(world, "HomeIcon", HomeIcon), 92, call(&StageClear::GoHomeEvent));
    const Color go = kGoColour;
    event.nextBtnRect =
        &IconButton(popup, "ClearNextButton", {270, buttonsY}, {200, 200},
                    Painted(world, "CircleButtonSprite", CircleButtonSprite, 200, go),
                    Painted(world, "NextIcon", NextIcon), 110, call(&StageClear::NextStageEvent));

    // The popup stays inactive and is handed over complete. BuildGameScene later uses
    // gameClearPopup to move it above the options and the reward offer.
    clear.gameClearPopup = &popup;
    clear.clearPopupEvent = &event;
}

void BuildTipPanel(Object& canvas, StageHelp& help, int chapter) {
    eng::World& world = canvas.world();
    const Color tint = GameLayout::buttonTint[chapter];
    Object& root = canvas.add_child("TipPanel");
    root.set_active(false);
    root.set_size({1080, 1920});
    // The dim image covers the panel's full size and takes touches, so the stage beneath cannot be
    // pressed while the tip is up.
    auto& dim = root.add_component<eng::Image>();
    dim.color = {0, 0, 0, 0.55f};
    dim.fills_screen = true;

    // The card is 860 x 920 with a margin of 20 on each side, which makes 900 x 960. The paint
    // step lists the same numbers.
    Object& body =
        ImageObj(root, "Body", {0, 60}, {900, 960},
                 Painted(world, "CardSprite", CardSprite, 860, 920, 48, 20, kCardColour));
    ui::Label(body, "Title", Tr("game.easyModeTitle"), {0, 370}, 70, Shade(tint, 0.8f), {760, 100})
        .get_component<eng::Text>()
        ->bold = true;
    Object& cat = ImageObj(body, "Cat", {-220, 60}, {320, 320}, nullptr);
    // The frames face left and the small board stands to the right, so the cat is mirrored to
    // strike towards it.
    cat.set_local_scale({-1, 1, 1});
    ImageObj(body, "MiniBoard", {200, 130}, {150, 150},
             Painted(world, "MiniBoardSprite", MiniBoardSprite, GameLayout::cellTint[chapter]));
    // Bare markers for the demonstration: the goal is the centre of the small board and the start
    // lies 200 below it. The block is placed at the start and added after the board, so it is
    // drawn over it.
    Object& goal = body.add_child("Goal");
    goal.set_anchored_position({200, 130});
    Object& start = body.add_child("Start");
    start.set_anchored_position({200, -70});
    Object& block = ImageObj(body, "DemoBlock", {200, -70}, {150, 150},
                             Painted(world, "DemoBlockSprite", DemoBlockSprite));
    ui::Label(body, "Text", Tr("game.easyModeText"), {0, -200}, 44, {0.35f, 0.3f, 0.35f, 1},
              {740, 150});

    auto& tip = root.add_component<TipPanel>();
    tip.catAnimationImg = cat.get_component<eng::Image>();
    // The same key as the helper cat's frames, so they are not painted a second time.
    tip.catAnimationSprSet = Painted(world, "CatFrames", CatFrames);
    tip.animationBlockRect = &block;
    tip.animationBlockGoalRect = &goal;
    tip.animationBlockStartRect = &start;
    tip.myPopupRect = &body;
    const eng::Ref<TipPanel> t(&tip);
    // The face carries no icon, since the caption below is added as a label. It is raised by 6 to
    // sit on the face and not on the lip.
    Object& ok = IconButton(body, "CloseButton", {0, -370}, {260, 110},
                            Painted(world, "ButtonSprite", ButtonSprite, 260, 110, 36, tint),
                            nullptr, 0, [t] {
                                if (TipPanel* p = t.get())
                                    p->ClosePanel();
                            });
    ui::Label(ok, "Caption", Tr("game.ok"), {0, 6}, 52, Color::white(), {240, 90})
        .get_component<eng::Text>()
        ->bold = true;
    help.tipPanelObj = &root;
}

}  // namespace

// A step paints a picture and drops the result; the world's store keeps it for the builders, and a
// repeated step finds it there. Pictures made on the painting threads are merely ordered by their
// step. The steps hold a plain pointer to the world, which must outlive them. A picture added to a
// builder needs a step here with the same name and arguments, or it is painted while the scene is
// being built.
std::vector<std::function<void()>> StageUiPaintSteps(eng::World& world, int chapter) {
    // The same fallback to chapter 0 as in BuildStageUi; with a different one the tints, and so
    // the keys, would not match.
    const int c = chapter >= 0 && chapter < 4 ? chapter : 0;
    const Color tint = GameLayout::buttonTint[c];
    eng::World* w = &world;
    // The same pictures with the same arguments as the builders above, one step each.
    return {
        [w, tint] { Painted(*w, "ButtonSprite", ButtonSprite, 170, 100, 30, tint); },
        [w] { Painted(*w, "BulbIcon", BulbIcon); },
        [w, tint] { Painted(*w, "ButtonSprite", ButtonSprite, 130, 100, 30, tint); },
        [w] { Painted(*w, "ResetIcon", ResetIcon); },
        [w] { Painted(*w, "UndoIcon", UndoIcon); },
        [w] { Painted(*w, "CatFrames", CatFrames); },
        [w] { Painted(*w, "SunburstSprite", SunburstSprite); },
        [w] { Painted(*w, "PeekingCatSprite", PeekingCatSprite); },
        [w] { Painted(*w, "CardSprite", CardSprite, 600, 700, 44, 20, kCardColour); },
        [w] { Painted(*w, "ArmSprite", ArmSprite); },
        [w, c] { Painted(*w, "CardSprite", CardSprite, 440, 440, 28, 10, MatColour(c)); },
        [w, tint] { Painted(*w, "BannerFrames", BannerFrames, tint); },
        [w] { Painted(*w, "DotSprite", DotSprite); },
        [w, tint] { Painted(*w, "CircleButtonSprite", CircleButtonSprite, 170, tint); },
        [w] { Painted(*w, "ListIcon", ListIcon); },
        [w] { Painted(*w, "HomeIcon", HomeIcon); },
        [w] { Painted(*w, "CircleButtonSprite", CircleButtonSprite, 200, kGoColour); },
        [w] { Painted(*w, "NextIcon", NextIcon); },
        [w] { Painted(*w, "CardSprite", CardSprite, 860, 920, 48, 20, kCardColour); },
        [w, c] { Painted(*w, "MiniBoardSprite", MiniBoardSprite, GameLayout::cellTint[c]); },
        [w] { Painted(*w, "DemoBlockSprite", DemoBlockSprite); },
        [w, tint] { Painted(*w, "ButtonSprite", ButtonSprite, 260, 110, 36, tint); },
    };
}

// Compare the number before and after a scene is built: if it has not moved, the steps had covered
// all that the builders asked for.
int StageUiPaintCount(eng::World& world) {
    return Tally(world).count;
}

// The builders take the world from the canvas, so the first parameter has no name. Later parts lie
// over earlier ones: the buttons first, then the cat, the clear popup and the tip panel. The
// popups start hidden, and their owners get the objects to show.
void BuildStageUi(eng::World&, eng::Object& canvas, StageHelp& help, StageClear& clear,
                  StageHistory& history, const GameArt& art, int chapter) {
    const int c = chapter >= 0 && chapter < 4 ? chapter : 0;
    auto grey = std::make_shared<eng::Material>(eng::Material::Effect::Grey);
    grey->set_float("_EffectAmount", 1);
    // StageHelp takes over the material here, and `grey` is empty afterwards, so the amount has to
    // be set before this line.
    help.grayMat = std::move(grey);

    BuildHelpButtons(canvas, help, art, c);
    BuildUndoButton(canvas, history, c);
    BuildEasyModeCat(canvas, help);
    BuildClearPopup(canvas, clear, c);
    BuildTipPanel(canvas, help, c);
}

}  // namespace tessera
