/*
 * Paints the interface sprites from signed-distance shapes, where a negative distance means
 * inside. Each public function makes its own image, describes its outlines as fields and lays
 * shadow, body, bevel and rim over one another, so the order of the calls is the order of the
 * layers. The round and pill buttons share Button and hand it only a shape, its top and bottom
 * rows and the pressed state. Buttons and panels take their colours from the chapter's palette;
 * the coin and the size plate use fixed ones.
 */
#include "art/UiArt.h"

#include <algorithm>
#include <cmath>

#include "art/Draw.h"
#include "art/Sdf.h"

namespace art {

namespace {

// A glossy raised button: its shadow, the darker side below the face (hidden when pressed),
// the face with its gradient, a gloss cap over the top and a crisp rim.
void Button(Image& image, const Field& face, float top, float bottom, Chapter chapter,
            bool pressed) {
    const Palette& pal = PaletteOf(chapter);
    // Tied to the centres the two callers pick: a pressed face sits 4.5 pixels lower and its side
    // is 4.5 shorter, so the lowest edge stays put. The round button ends at 56.5 + 50 + 6 = 112.5
    // raised and at 61 + 50 + 1.5 = 112.5 pressed.
    const float side = pressed ? 1.5f : 6;
    DropShadow(image, Shifted(face, {0, side}), {0, 2}, pressed ? 3 : 5, pal.shadow);
    Fill(image, Shifted(face, {0, side}),
         VerticalGradient(top, pal.accentDark, bottom + side, Darken(pal.accentDark, 0.25f)));
    const Color light = pressed ? pal.accent : Lighten(pal.accent, 0.28f);
    const Color dark = pressed ? Darken(pal.accent, 0.18f) : Darken(pal.accent, 0.04f);
    Fill(image, face, VerticalGradient(top, light, bottom, dark));
    Bevel(image, face, 8, kTowardsLight, Hex(0xffffff, pressed ? 0.2f : 0.45f),
          WithAlpha(pal.accentDark, 0.45f));
    // The gloss: the face's upper part under a wide arc.
    const float height = bottom - top;
    const float arc = height * 1.6f;
    const Vec arcCentre{0, top + height * 0.5f - arc};
    const Field gloss = [face, arcCentre, arc](Vec p) {
        return Intersect(face(p) + 5,
                         SdCircle({0, p.y}, arcCentre, arc) - std::fabs(p.x - arcCentre.x) * 0.0f);
    };
    const float glossTop = top + 4;
    Fill(image, gloss,
         VerticalGradient(glossTop, Hex(0xffffff, pressed ? 0.22f : 0.5f), top + height * 0.5f,
                          Hex(0xffffff, 0.06f)));
    Fill(image, Stroke(face, 0.8f), WithAlpha(Darken(pal.accentDark, 0.2f), 0.9f));
}

}  // namespace

Image RenderRoundButton(Chapter chapter, bool pressed) {
    Image image(128, 128);
    const Vec centre{64, pressed ? 61.0f : 56.5f};
    const Field face = [centre](Vec p) { return SdCircle(p, centre, 50); };
    Button(image, face, centre.y - 50, centre.y + 50, chapter, pressed);
    return image;
}

Image RenderPillButton(Chapter chapter, bool pressed) {
    Image image(256, 112);
    const Vec centre{128, pressed ? 53.0f : 48.5f};
    const Field face = [centre](Vec p) { return SdRoundedBox(p, centre, {116, 40}, 40); };
    Button(image, face, centre.y - 40, centre.y + 40, chapter, pressed);
    return image;
}

Image RenderPanel(Chapter chapter) {
    const Palette& pal = PaletteOf(chapter);
    Image image(2 * kPanelBorder + 16, 2 * kPanelBorder + 16);
    // The image is 2 * 56 + 16 = 128 pixels square and the body spans 14 to 114 across. Its
    // 30-pixel corners end at 44, well inside the border, so nine-slicing stretches only straight
    // edges.
    const float half = static_cast<float>(image.width) * 0.5f;
    const Field body = [half](Vec p) {
        return SdRoundedBox(p, {half, half - 3}, {half - 14, half - 17}, 30);
    };
    DropShadow(image, body, {0, 6}, 9, pal.shadow);
    Fill(image, body, VerticalGradient(0, Lighten(pal.panel, 0.3f), 2 * half, pal.panel));
    // The absolute value turns the body's outline into a line: centred 7 pixels inside the edge
    // and 2 wide to either side, it covers 5 to 9 pixels in.
    Fill(
        image, [body](Vec p) { return std::fabs(body(p) + 7) - 2; }, WithAlpha(pal.accent, 0.55f));
    Fill(image, Stroke(body, 0.9f), WithAlpha(pal.accentDark, 0.6f));
    return image;
}

Image RenderCoin(float turn) {
    Image image(128, 128);
    const Vec centre{64, 62};
    // Seen from the side the coin narrows; past a quarter turn its back shows.
    const float squash = std::max(0.06f, std::fabs(std::cos(turn * kPi)));
    const auto flat = [centre, squash](Vec p) {
        return Vec{centre.x + (p.x - centre.x) / squash, p.y};
    };
    const Field disc = [=](Vec p) { return SdEllipse(p, centre, {54 * squash, 54}); };
    const Field face = [=](Vec p) { return SdEllipse(p, centre, {44 * squash, 44}); };
    // Squashing the star's distance only in x understates it elsewhere; the face bounds it.
    const Field star = [=](Vec p) {
        return Intersect(SdStar(flat(p), centre + Vec{0, 1}, 5, 28, 13) * squash, face(p) + 4);
    };
    const Color gold = Hex(0xf5c542);
    const Color deep = Hex(0xc98a1b);
    DropShadow(image, disc, {0, 4}, 4, Hex(0x5a3a00, 0.35f));
    // The coin's edge shows as a darker band below the face when it turns.
    Fill(image, Shifted(disc, {0, 3}), Hex(0xa86e12));
    Fill(image, disc, VerticalGradient(8, Hex(0xffe38a), 116, deep));
    Fill(image, face, VerticalGradient(18, Hex(0xf0b534), 106, Hex(0xffd866)));
    Bevel(image, face, 5, {0.6f, 0.8f}, Hex(0xffffff, 0.55f), Hex(0x9a5c00, 0.45f));
    Fill(image, star, VerticalGradient(34, Hex(0xfff2b8), 92, gold));
    Bevel(image, star, 4, kTowardsLight, Hex(0xffffff, 0.7f), Hex(0xa86e12, 0.6f));
    Bevel(image, disc, 4, kTowardsLight, Hex(0xffffff, 0.6f), Hex(0x8a5200, 0.5f));
    Fill(image, Stroke(disc, 0.8f), Hex(0x8a5200, 0.9f));
    // A shine across the upper left.
    Fill(
        image,
        [=](Vec p) {
            // The streak keeps its place while the coin narrows, so the disc has to trim it;
            // edge-on, the disc no longer reaches it and the shine is gone.
            return Intersect(disc(p) + 6, SdCapsule(p, {36, 50}, {50, 30}, 4));
        },
        Hex(0xffffff, 0.55f));
    return image;
}

Image RenderSizePlate(int side) {
    side = std::clamp(side, 1, 16);
    Image image(200, 200);
    const Field plate = [](Vec p) { return SdRoundedBox(p, {100, 97}, {86, 86}, 28); };
    DropShadow(image, plate, {0, 5}, 6, Hex(0x2a2040, 0.3f));
    Fill(image, plate, VerticalGradient(10, Hex(0xffffff), 185, Hex(0xeceaf4)));
    Bevel(image, plate, 8, kTowardsLight, Hex(0xffffff, 0.9f), Hex(0x9a94b8, 0.45f));
    Fill(image, Stroke(plate, 0.8f), Hex(0xb8b2d0));
    // The picture's board: one small rounded square per pixel.
    const float area = 120;
    const float pitch = area / static_cast<float>(side);
    // The gap is 14% of the pitch but at least 2 pixels, so small cells stay apart. Side 5 gives a
    // pitch of 24 and a gap of 3.4; side 9 gives 13.3 and the minimum of 2.
    const float gap = std::max(2.0f, pitch * 0.14f);
    const float origin = 100 - area * 0.5f;
    const Field cells = [=](Vec p) {
        // Finds the cell under the point, so one box distance serves the whole board. With side 5,
        // x = 100 gives (100 - 40) / 24 = 2.5, cell 2, centre 100. The clamp sends points outside
        // to the nearest edge cell; without it the pattern would run on across the plate.
        const float gx = std::clamp(std::floor((p.x - origin) / pitch), 0.0f, side - 1.0f);
        const float gy = std::clamp(std::floor((p.y - 3 - origin) / pitch), 0.0f, side - 1.0f);
        const Vec c{origin + (gx + 0.5f) * pitch, origin + 3 + (gy + 0.5f) * pitch};
        const float h = (pitch - gap) * 0.5f;
        return SdRoundedBox(p, c, {h, h}, std::min(h * 0.45f, 5.0f));
    };
    // Painted first and one pixel lower, so a white lip stays visible under each cell.
    Fill(image, Shifted(cells, {0, 1}), Hex(0xffffff, 0.9f));
    Fill(image, cells, VerticalGradient(origin, Hex(0xd4d0e6), origin + area, Hex(0xc6c0dc)));
    return image;
}

}  // namespace art
