#include "art/FrameArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/Geometry.h"
#include "art/Sdf.h"

namespace art {

namespace {

constexpr float kCell = static_cast<float>(kCellPixels);
// Strips reach this far from the edge, for the line and the digital glow.
constexpr int kStripHalf = 16;
// How far a shadow falls from the picture's edge.
constexpr float kShadowReach = 20;
// Radius of the rounded inside corners where two lines of one piece meet.
constexpr float kFilletFactor = 1.0f;

float LineWidth(Chapter chapter) {
    switch (chapter) {
        case Chapter::Candy:
            return 12;
        case Chapter::Crystal:
            return 10;
        case Chapter::Gear:
            return 13;
        case Chapter::Digital:
            return 7;
    }
    return 12;
}

// The line's colour across its width: t is 0 at the picture's edge and 1 at its outer side.
Color LineColor(Chapter chapter, float t) {
    const Palette& pal = PaletteOf(chapter);
    switch (chapter) {
        case Chapter::Candy: {
            Color c = Mix(pal.frame, pal.frameLight, 0.65f * Clamp01(1 - std::fabs(t - 0.62f) * 4));
            return Darken(c, 0.18f * Clamp01(1 - t * 4));
        }
        case Chapter::Crystal: {
            Color c = Mix(pal.frame, pal.frameLight, Clamp01(t * 1.2f - 0.1f) * 0.5f);
            return Mix(c, kWhite, 0.8f * Clamp01(1 - std::fabs(t - 0.62f) * 7));
        }
        case Chapter::Gear: {
            const Color brass =
                Mix(pal.frameLight, kWhite, 0.25f * Clamp01(1 - std::fabs(t - 0.8f) * 6));
            Color c = t > 0.5f ? brass : pal.frame;
            return Mix(c, Darken(pal.frame, 0.4f), Clamp01(1 - std::fabs(t - 0.5f) * 12) * 0.8f);
        }
        case Chapter::Digital:
            return Mix(pal.frame, kWhite, 0.7f * Clamp01(1 - std::fabs(t - 0.5f) * 2.2f));
    }
    return pal.frame;
}

// A small ornament sitting on the line at `centre`.
Color Ornament(Chapter chapter, Vec p, Vec centre, float width, Color under) {
    const Palette& pal = PaletteOf(chapter);
    switch (chapter) {
        case Chapter::Candy: {
            const float d = SdCircle(p, centre, width * 0.3f);
            return Mix(under, kWhite, 0.85f * Coverage(d));
        }
        case Chapter::Crystal: {
            const Vec q = p - centre;
            const float arm =
                std::min(std::fabs(q.x) * 3 + std::fabs(q.y), std::fabs(q.y) * 3 + std::fabs(q.x));
            return Mix(under, kWhite, Coverage(arm - width * 0.55f));
        }
        case Chapter::Gear: {
            const float d = SdCircle(p, centre, width * 0.3f);
            const Vec q = (p - centre) * (1 / (width * 0.3f));
            const Color rivet = Mix(Darken(pal.frameLight, 0.3f), Lighten(pal.frameLight, 0.5f),
                                    Clamp01(0.5f - 0.5f * (q.x + q.y)));
            return Mix(under, rivet, Coverage(d));
        }
        case Chapter::Digital: {
            const float d = SdCircle(p, centre, width * 0.75f);
            return Mix(under, Lighten(pal.frame, 0.6f), Coverage(d));
        }
    }
    return under;
}

// One frame piece: `edge` gives the distance from the picture into the outside region at a
// point (negative on the picture's side), `along` the position along the line for ornaments.
struct FramePiece {
    int width = kCellPixels;
    int height = kCellPixels;
    std::function<float(Vec)> edge;
    std::function<bool(Vec)> drawn;  // where the piece may draw at all; everywhere if empty
    bool shadow = false;
    std::vector<Vec> ornaments;
};

Image Paint(Chapter chapter, const FramePiece& piece) {
    const Palette& pal = PaletteOf(chapter);
    const float w = LineWidth(chapter);
    const bool neon = chapter == Chapter::Digital;
    Image image(piece.width, piece.height);
    for (int y = 0; y < piece.height; ++y) {
        for (int x = 0; x < piece.width; ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (piece.drawn && !piece.drawn(p)) {
                continue;
            }
            const float e = piece.edge(p);
            if (e < -1) {
                continue;
            }
            Color out{0, 0, 0, 0};
            const float onOutside = Coverage(-e);
            if (piece.shadow) {
                const float fall = 1 - SmoothStep(0, kShadowReach, e);
                out = WithAlpha(pal.shadow, pal.shadow.a * fall * fall * onOutside);
            }
            if (neon) {
                const float glow = 1 - SmoothStep(0, w + 10, e);
                out = Over(WithAlpha(pal.frame, 0.35f * glow * glow * onOutside), out);
            }
            const float line = Coverage(std::max(-e, e - w));
            if (line > 0) {
                Color c = LineColor(chapter, Clamp01(e / w));
                for (const Vec& o : piece.ornaments) {
                    c = Ornament(chapter, p, o, w, c);
                }
                out = Over(WithAlpha(c, line), out);
            }
            image.At(x, y) = ToPixel(out);
        }
    }
    return image;
}

// Distance from picture cells on the given sides of a cell (image coordinates, the cell being
// the whole 100 px sprite). Where two such sides meet, the line's inner side is rounded; its
// outer side keeps the cell's square corner, against the picture.
float FromSides(Vec p, float lineWidth, bool left, bool right, bool up, bool down) {
    const float big = 1e4f;
    const float a[4] = {left ? p.x : big, up ? p.y : big, right ? kCell - p.x : big,
                        down ? kCell - p.y : big};
    const float nearest = std::min(std::min(a[0], a[1]), std::min(a[2], a[3]));
    if (nearest <= lineWidth) {
        return nearest;
    }
    float e = nearest;
    const float r = lineWidth * kFilletFactor;
    const float reach = lineWidth + r;
    for (int i = 0; i < 4; ++i) {
        const float s1 = a[i];
        const float s2 = a[(i + 1) % 4];
        if (s1 < reach && s2 < reach) {
            e = std::min(e, reach - Length({reach - s1, reach - s2}));
        }
    }
    return e;
}

FramePiece CellPiece(Chapter chapter, bool left, bool right, bool up, bool down, bool shadow) {
    const float w = LineWidth(chapter);
    FramePiece piece;
    piece.edge = [=](Vec p) { return FromSides(p, w, left, right, up, down); };
    piece.shadow = shadow;
    return piece;
}

}  // namespace

Image RenderLineStrip(Chapter chapter, int variant) {
    FramePiece piece;
    piece.height = 2 * kStripHalf;
    piece.edge = [](Vec p) { return static_cast<float>(kStripHalf) - p.y; };
    if (variant > 0) {
        const float x = kCell * static_cast<float>(variant % kLineVariants) / kLineVariants;
        piece.ornaments.push_back({x, kStripHalf - LineWidth(chapter) * 0.5f});
    }
    return Paint(chapter, piece);
}

Image RenderSideShadow(Chapter chapter) {
    const Palette& pal = PaletteOf(chapter);
    const int half = static_cast<int>(kShadowReach);
    Image image(kCellPixels, 2 * half);
    for (int y = 0; y < half; ++y) {
        const float e = static_cast<float>(half - y) - 0.5f;
        const float fall = 1 - SmoothStep(0, kShadowReach, e);
        const Pixel px = ToPixel(WithAlpha(pal.shadow, pal.shadow.a * fall * fall));
        for (int x = 0; x < kCellPixels; ++x) {
            image.At(x, y) = px;
        }
    }
    return image;
}

Image RenderEmptyBox(Chapter chapter) {
    return Paint(chapter, CellPiece(chapter, true, true, true, true, true));
}

Image RenderBasketBox(Chapter chapter) {
    return Paint(chapter, CellPiece(chapter, true, false, true, true, false));
}

Image RenderStairBox(Chapter chapter) {
    return Paint(chapter, CellPiece(chapter, true, false, false, true, false));
}

Image RenderFloorBox(Chapter chapter) {
    return Paint(chapter, CellPiece(chapter, false, false, false, true, true));
}

Image RenderDiagonalBox(Chapter chapter) {
    const float size = kCell * 1.4f;
    const float inset = (size - kCell) * 0.5f;
    const Vec a{inset, inset};
    const Vec b{inset + kCell, inset + kCell};
    const Vec normal = Normalize({1, -1});  // towards the outside, up and to the right
    const Vec dir = Normalize(b - a);
    const float length = Length(b - a);
    const float w = LineWidth(chapter);
    FramePiece piece;
    piece.width = piece.height = static_cast<int>(std::lround(size));
    // Across the run: distance from the edge; along it, the line ends in round caps at the
    // cell's corners, where the next piece of the run takes over.
    piece.edge = [=](Vec p) {
        const float across = Dot(p - a, normal);
        const float t = Dot(p - a, dir);
        const float beyond = std::max(-t, t - length);
        if (beyond <= 0) {
            return across;
        }
        // Beyond the segment: a round cap centred on the line, with its shadow around it.
        const float mid = w * 0.5f;
        const float cap = Length({beyond, across - mid});
        return across >= mid ? mid + cap : mid - cap;
    };
    piece.shadow = true;
    return Paint(chapter, piece);
}

Image RenderCornerBox(Chapter chapter) {
    const int size = static_cast<int>(kShadowReach) * 2;
    const Vec corner{kShadowReach, kShadowReach};
    FramePiece piece;
    piece.width = piece.height = size;
    // The quarter away from the picture rounds the corner; the edge strips draw the other two.
    // It reaches on over the strips' ends to its own edges, drawn there as the strips are, line
    // only (their shadows are their own): where it meets them there is no seam however the
    // pieces fall on the screen's pixels, and no cut inside it for a scaled copy to blur.
    const float w = LineWidth(chapter);
    const auto overTop = [=](Vec p) { return p.x >= corner.x && p.y < corner.y; };
    const auto overLeft = [=](Vec p) { return p.y >= corner.y && p.x < corner.x; };
    piece.edge = [=](Vec p) {
        return overTop(p) ? corner.y - p.y : overLeft(p) ? corner.x - p.x : Length(p - corner);
    };
    piece.drawn = [=](Vec p) {
        if (overTop(p)) {
            return corner.y - p.y <= w + 1;
        }
        if (overLeft(p)) {
            return corner.x - p.x <= w + 1;
        }
        return p.x < corner.x && p.y < corner.y;
    };
    piece.shadow = true;
    return Paint(chapter, piece);
}

}  // namespace art
