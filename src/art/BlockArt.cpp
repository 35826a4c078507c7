#include "art/BlockArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/Geometry.h"
#include "art/Sdf.h"

namespace art {

namespace {

// How a chapter finishes its pieces; lengths are fractions of a cell.
struct Look {
    float margin;
    float radius;
    float fillet;
    float bevel;
    float bevelLight;
    float bevelDark;
    Vec shadowOffset;
    float shadowBlur;
};

Look LookOf(Chapter chapter) {
    switch (chapter) {
        case Chapter::Candy:
            return {0.065f, 0.24f, 0.10f, 0.16f, 0.55f, 0.30f, {0.0f, 0.022f}, 0.038f};
        case Chapter::Crystal:
            return {0.065f, 0.12f, 0.08f, 0.10f, 0.50f, 0.30f, {0.0f, 0.022f}, 0.038f};
        case Chapter::Gear:
            return {0.065f, 0.13f, 0.08f, 0.12f, 0.55f, 0.42f, {0.0f, 0.022f}, 0.038f};
        case Chapter::Digital:
            return {0.065f, 0.10f, 0.07f, 0.08f, 0.25f, 0.15f, {0.0f, 0.0f}, 0.055f};
    }
    return LookOf(Chapter::Candy);
}

float Band(float distance, float halfWidth) {
    return Coverage(std::fabs(distance) - halfWidth);
}

// A smooth step from 0 at `start` to 1 at `end`, with the division done once.
struct Ramp {
    float from;
    float inverseSpan;

    Ramp(float start, float end) : from(start), inverseSpan(1 / (end - start)) {}
    float operator()(float v) const {
        const float t = Clamp01((v - from) * inverseSpan);
        return t * t * (3 - 2 * t);
    }
};

// A colour as a blend of the pixel's starting tone, the block's colour and white:
// a·start + b·colour + e. Every shading step below blends towards white, black or a tint of
// the colour, so the result stays in this form and does not depend on the colour itself.
struct Tone {
    float a = 1;
    float b = 0;
    float e = 0;
};

// colour·ofColor + white·ofWhite: what a step blends towards.
struct Target {
    float ofColor;
    float ofWhite;
};

constexpr Target kToWhite{0, 1};
constexpr Target Tint(float towardsWhite) {
    return {1 - towardsWhite, towardsWhite};
}
constexpr Target Dimmed(float towardsBlack) {
    return {1 - towardsBlack, 0};
}

Tone Toward(Tone t, float amount, Target target) {
    const float keep = 1 - amount;
    return {t.a * keep, t.b * keep + target.ofColor * amount, t.e * keep + target.ofWhite * amount};
}
Tone Darker(Tone t, float amount) {
    const float keep = 1 - amount;
    return {t.a * keep, t.b * keep, t.e * keep};
}
Tone Lift(Tone t, float lift) {
    return lift >= 0 ? Toward(t, lift, kToWhite) : Darker(t, -lift);
}

using CellFinish = BlockPainter::CellTexel;

// A short soft highlight stroke near a cell's top-left corner.
float Glint(float c, Vec q, float from, float to, float halfWidth) {
    const float d = SdCapsule(q, {c * from, c * to}, {c * to, c * from}, c * halfWidth);
    return Clamp01(0.5f - d * 0.66f);
}

CellFinish CandyCell(float c, Vec q) {
    return {0, 0.7f * Glint(c, q, 0.27f, 0.33f, 0.035f)};
}

CellFinish CrystalCell(float c, Vec q) {
    // Four facets between the cell's edge and a flat table in its middle, lit from the top.
    const float a = (q.y - q.x) * 0.7071f;
    const float b = (q.y + q.x - c) * 0.7071f;
    const float sa = Clamp01(0.5f + a);
    const float sb = Clamp01(0.5f + b);
    const float facet = 0.16f * (1 - sa) * (1 - sb) + 0.06f * sa * (1 - sb) -
                        0.06f * (1 - sa) * sb - 0.16f * sa * sb;
    const float table =
        Coverage(SdRoundedBox(q, {c * 0.5f, c * 0.5f}, {c * 0.24f, c * 0.24f}, c * 0.03f));
    const float tableLift = 0.16f - 0.22f * Clamp01((q.y - c * 0.26f) / (c * 0.48f));
    return {Lerp(facet, tableLift, table), 0.55f * Glint(c, q, 0.33f, 0.43f, 0.022f)};
}

CellFinish GearCell(float c, Vec q) {
    // Rivets at the cell's corners, each with a small shadow.
    const float in = c * 0.2f;
    const Vec centre{q.x < c * 0.5f ? in : c - in, q.y < c * 0.5f ? in : c - in};
    const float r = c * 0.055f;
    const Vec rel = q - centre;
    const float dShadow = Length(rel - Vec{c * 0.012f, c * 0.018f}) - r;
    float lift = -0.25f * Clamp01(0.5f - dShadow / (c * 0.02f));
    const float dRivet = Length(rel) - r;
    const float cover = Coverage(dRivet);
    if (cover > 0) {
        const float light = Clamp01(0.55f - 0.5f * (rel.x + rel.y) / r);
        float rivet = Lerp(-0.25f, 0.55f, light);
        rivet = Lerp(rivet, -0.5f, Band(dRivet + 0.6f, 0.6f) * 0.6f);
        lift = Lerp(lift, rivet, cover);
    }
    return {lift, 0};
}

CellFinish DigitalCell(float c, Vec q) {
    // Faint scan lines, a thin square per cell and a centre point: the grid.
    const int row = static_cast<int>(q.y);
    const float lift = (row / std::max(1, static_cast<int>(c * 0.035f))) % 2 == 1 ? -0.18f : 0.0f;
    const float box = SdRoundedBox(q, {c * 0.5f, c * 0.5f}, {c * 0.3f, c * 0.3f}, c * 0.05f);
    const float dot = Length(q - Vec{c * 0.5f, c * 0.5f}) - c * 0.035f;
    const float glow = std::max(0.5f * Band(box, std::max(0.5f, c * 0.008f)), Coverage(dot));
    return {lift, glow};
}

CellFinish CellFinishAt(Chapter chapter, float c, Vec q) {
    switch (chapter) {
        case Chapter::Candy:
            return CandyCell(c, q);
        case Chapter::Crystal:
            return CrystalCell(c, q);
        case Chapter::Gear:
            return GearCell(c, q);
        case Chapter::Digital:
            return DigitalCell(c, q);
    }
    return {};
}

// The shading of one pixel inside the piece, from its sample and its place in its cell.
class Shader {
  public:
    Shader(Chapter chapter, int cellPixels)
        : chapter_(chapter),
          look_(LookOf(chapter)),
          c_(static_cast<float>(cellPixels)),
          light_(Normalize(kTowardsLight)),
          seamHalf_(std::max(0.6f, c_ * 0.009f)),
          seamFade_(c_ * 0.03f, c_ * 0.14f),
          glossFacing_(0.15f, 0.8f),
          rimFade_(0, c_ * 0.05f),
          neonFade_(0, c_ * 0.2f) {}

    Tone Shade(const PieceSample& s, CellFinish f) const {
        const float deep = -s.distance;
        Tone t = Edge(s, deep);
        t = Lift(t, f.lift);
        if (f.glow > 0) {
            t = Toward(t, f.glow, chapter_ == Chapter::Digital ? Tint(0.25f) : kToWhite);
        }
        t = Seams(s, t, deep);
        return Bevel(s, t, deep);
    }

  private:
    // The finish that follows the outline.
    Tone Edge(const PieceSample& s, float deep) const {
        Tone t;
        switch (chapter_) {
            case Chapter::Candy: {
                // A glossy line following the lit side of the outline.
                const float facing = Dot(s.normal, light_);
                if (facing > 0) {
                    const float line = Band(deep - c_ * 0.115f, c_ * 0.022f);
                    t = Toward(t, 0.55f * line * glossFacing_(facing), kToWhite);
                }
                break;
            }
            case Chapter::Crystal:
                // An icy rim just inside the outline.
                t = Toward(t, 0.45f * Band(deep - c_ * 0.075f, c_ * 0.012f) * rimFade_(deep),
                           kToWhite);
                break;
            case Chapter::Gear:
                break;
            case Chapter::Digital: {
                // A dark glassy body lit from its neon edge inwards, the edge itself bright.
                const float glow = 1 - neonFade_(deep);
                t = Darker(t, Lerp(0.72f, 0.3f, glow * glow));
                t = Toward(t, Clamp01(1 - (deep - c_ * 0.03f) / (c_ * 0.03f)), Tint(0.35f));
                break;
            }
        }
        return t;
    }

    // An engraved line along the cell boundaries, fading out before the outline.
    Tone Seams(const PieceSample& s, Tone t, float deep) const {
        const float seam =
            std::fabs(s.rowSeam) < std::fabs(s.columnSeam) ? s.rowSeam : s.columnSeam;
        if (std::fabs(seam) > seamHalf_ * 4 + 1) {
            return t;
        }
        const float fade = seamFade_(deep);
        if (chapter_ == Chapter::Digital) {
            return Toward(t, 0.55f * fade * Band(seam, seamHalf_), Tint(0.2f));
        }
        t = Toward(t, 0.45f * fade * Band(seam, seamHalf_), Dimmed(0.45f));
        return Toward(t, 0.28f * fade * Band(seam - 2.2f * seamHalf_, seamHalf_), kToWhite);
    }

    // Light on the edges facing the top left, shade on the others, and a crisp rim.
    Tone Bevel(const PieceSample& s, Tone t, float deep) const {
        const float width = look_.bevel * c_;
        if (deep >= width) {
            return t;
        }
        const float edge = 1 - deep / width;
        const float facing = Dot(s.normal, light_);
        const float w = edge * edge;
        t = facing > 0 ? Toward(t, look_.bevelLight * w * facing, kToWhite)
                       : Toward(t, look_.bevelDark * w * -facing, Dimmed(0.5f));
        if (chapter_ != Chapter::Digital && deep < 1.6f) {
            t = Toward(t, 0.55f * (1 - Clamp01(deep / 1.6f)), Dimmed(0.42f));
        }
        return t;
    }

    Chapter chapter_;
    Look look_;
    float c_;
    Vec light_;
    float seamHalf_;
    Ramp seamFade_;
    Ramp glossFacing_;
    Ramp rimFade_;
    Ramp neonFade_;
};

bool CheckInputs(const BlockShape& shape, int cellPixels, std::string* error) {
    std::string why = CheckShape(shape);
    if (why.empty() && (cellPixels < kMinCellPixels || cellPixels > kMaxCellPixels)) {
        why = "cell size " + std::to_string(cellPixels) + " px is outside " +
              std::to_string(kMinCellPixels) + ".." + std::to_string(kMaxCellPixels);
    }
    if (!why.empty() && error != nullptr) {
        *error = why;
    }
    return why.empty();
}

// Position of a corner table's pixel relative to its corner, and inside its own cell.
float FromCorner(int index, int c) {
    return static_cast<float>(index - c / 2) + 0.5f;
}
int InCell(int index, int c) {
    return index < c / 2 ? index - c / 2 + c : index - c / 2;
}

// Walks an image of the field's grid in runs of pixels that share a corner window and a
// quarter of it: fn(y, x0, x1, cells, quarter, index of x0 in the quarter). Pixel x lies in the
// window of corner (x + c/2) / c, at column (x + c/2) mod c of its table; rows likewise. Runs
// around a corner with no filled cell are skipped: they lie in empty cells beyond any shadow's
// reach.
template <typename PerRun>
void ForEachRun(const PolyominoField& field, int width, int height, int c, PerRun&& fn) {
    const int half = c / 2;
    std::vector<int> cells(static_cast<std::size_t>(field.Columns() + 1));
    for (int y = 0; y < height; ++y) {
        const int j = (y + half) / c;
        const int ty = (y + half) % c;
        if (y == 0 || ty == 0) {
            for (int i = 0; i <= field.Columns(); ++i) {
                cells[i] = field.CellsAround(i, j);
            }
        }
        for (int i = 0; i <= field.Columns(); ++i) {
            if (cells[i] == 0) {
                continue;
            }
            const int left = i * c - half;  // image column of the table's first column
            const int bounds[3] = {std::max(left, 0), std::clamp(i * c, 0, width),
                                   std::min(left + c, width)};
            const bool lower = ty >= half;
            const int rowInQuarter = lower ? ty - half : ty;
            for (int side = 0; side < 2; ++side) {
                const int x0 = bounds[side];
                const int x1 = bounds[side + 1];
                if (x0 < x1) {
                    const int quarterWidth = side == 0 ? half : c - half;
                    const int column = x0 - left - (side == 0 ? 0 : half);
                    fn(y, x0, x1, cells[i], (lower ? 2 : 0) + side,
                       static_cast<std::size_t>(rowInQuarter) * quarterWidth +
                           static_cast<std::size_t>(column));
                }
            }
        }
    }
}

// The table columns and rows of one quarter of a corner table (0 upper left, 1 upper right,
// 2 lower left, 3 lower right).
struct QuarterRange {
    int x0, x1, y0, y1;
};
QuarterRange RangeOf(int quarter, int c) {
    const int half = c / 2;
    const bool right = quarter % 2 == 1;
    const bool lower = quarter >= 2;
    return {right ? half : 0, right ? c : half, lower ? half : 0, lower ? c : half};
}

}  // namespace

PieceGeometry BlockGeometry(Chapter chapter, int cellPixels) {
    const Look look = LookOf(chapter);
    const float c = static_cast<float>(cellPixels);
    return {c, look.margin * c, look.radius * c, look.fillet * c};
}

BlockPainter::BlockPainter(Chapter chapter, int cellPixels)
    : chapter_(chapter), cellPixels_(cellPixels) {}

const std::vector<BlockPainter::CellTexel>& BlockPainter::CellFinish() {
    if (cellFinish_.empty()) {
        const int c = cellPixels_;
        cellFinish_.resize(static_cast<std::size_t>(c) * c);
        for (int y = 0; y < c; ++y) {
            for (int x = 0; x < c; ++x) {
                cellFinish_[static_cast<std::size_t>(y) * c + x] =
                    CellFinishAt(chapter_, static_cast<float>(c),
                                 {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            }
        }
    }
    return cellFinish_;
}

const BlockPainter::Texel* BlockPainter::BlockQuarter(int cells, int quarter) {
    std::vector<Texel>& table =
        blockCorners_[static_cast<std::size_t>(cells)][static_cast<std::size_t>(quarter)];
    if (!table.empty()) {
        return table.data();
    }
    const int c = cellPixels_;
    const std::vector<CellTexel>& finish = CellFinish();
    const Look look = LookOf(chapter_);
    const PieceGeometry g = BlockGeometry(chapter_, c);
    const Shader shader(chapter_, c);
    // Digital pieces glow in their own colour instead of casting a shadow.
    const bool glow = chapter_ == Chapter::Digital;
    const float shadowAlpha = glow ? 0.55f : PaletteOf(chapter_).shadow.a;
    const Vec offset = look.shadowOffset * static_cast<float>(c);
    const float blur = look.shadowBlur * static_cast<float>(c);
    const Ramp shadowEdge(-blur, blur);

    const QuarterRange r = RangeOf(quarter, c);
    table.reserve(static_cast<std::size_t>(r.x1 - r.x0) * (r.y1 - r.y0));
    for (int ty = r.y0; ty < r.y1; ++ty) {
        for (int tx = r.x0; tx < r.x1; ++tx) {
            const float lx = FromCorner(tx, c);
            const float ly = FromCorner(ty, c);
            const PieceSample s = SampleCorner(g, cells, lx, ly);
            const float cover = Coverage(s.distance);
            float shade = 0;
            if (cover < 1) {
                const float ds = SampleCorner(g, cells, lx - offset.x, ly - offset.y).distance;
                shade = shadowAlpha * (1 - shadowEdge(ds));
            }
            // The piece over its shadow, as straight alpha.
            const float alpha = cover + shade * (1 - cover);
            if (alpha <= 0) {
                table.push_back({});
                continue;
            }
            Tone tone{0, 0, 0};
            if (cover > 0) {
                tone = shader.Shade(
                    s, finish[static_cast<std::size_t>(InCell(ty, c)) * c + InCell(tx, c)]);
            }
            const float body = cover / alpha;
            const float under = shade * (1 - cover) / alpha;
            table.push_back({tone.a * body, tone.b * body + (glow ? under : 0), tone.e * body,
                             glow ? 0 : under, alpha});
        }
    }
    return table.data();
}

std::optional<Image> BlockPainter::Block(const BlockShape& shape, Color color, std::string* error) {
    if (!CheckInputs(shape, cellPixels_, error)) {
        return std::nullopt;
    }
    const int c = cellPixels_;
    const PolyominoField field(shape);
    Image image(shape.width * c, shape.height * c);
    const Color shadow = PaletteOf(chapter_).shadow;
    const bool brushed = chapter_ == Chapter::Gear;

    // The starting tone of each row: the piece's light falls off from top to bottom, from the
    // colour lightened by 0.12 to the colour darkened by 0.1 (tone = gamma·colour + delta).
    std::vector<float> gamma(static_cast<std::size_t>(image.height));
    std::vector<float> delta(gamma.size());
    for (int y = 0; y < image.height; ++y) {
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
        gamma[y] = Lerp(0.88f, 0.90f, t);
        delta[y] = Lerp(0.12f, 0.0f, t);
    }
    // Brushed metal: streaks along the rows, a few to a cell.
    std::vector<int> streakOf(static_cast<std::size_t>(image.width));
    for (int x = 0; x < image.width; ++x) {
        streakOf[x] = x * 5 / (2 * c);
    }
    std::vector<float> grains(static_cast<std::size_t>(streakOf.back() + 1));
    int grainRow = -1;
    ForEachRun(field, image.width, image.height, c,
               [&](int y, int x0, int x1, int cells, int quarter, std::size_t index) {
                   if (brushed && y != grainRow) {
                       grainRow = y;
                       for (std::size_t i = 0; i < grains.size(); ++i) {
                           const int streak = static_cast<int>(i) + y % 3;
                           grains[i] = (Hash01(y, streak, 3u) - 0.5f) * 0.07f;
                       }
                   }
                   const Texel* t = BlockQuarter(cells, quarter) + index;
                   Pixel* out = &image.At(x0, y);
                   for (int x = x0; x < x1; ++x, ++t, ++out) {
                       if (t->alpha <= 0) {
                           continue;
                       }
                       float g = gamma[y];
                       float d = delta[y];
                       if (brushed) {
                           const float grain = grains[static_cast<std::size_t>(streakOf[x])];
                           d = grain > 0 ? d * (1 - grain) + grain : d * (1 + grain);
                           g *= grain > 0 ? 1 - grain : 1 + grain;
                       }
                       const float ofColor = t->a * g + t->b;
                       const float ofWhite = t->a * d + t->e;
                       *out = ToPixel({ofColor * color.r + ofWhite + t->s * shadow.r,
                                       ofColor * color.g + ofWhite + t->s * shadow.g,
                                       ofColor * color.b + ofWhite + t->s * shadow.b, t->alpha});
                   }
               });
    return image;
}

std::optional<Image> BlockPainter::Block(const BlockShape& shape, int colorNum,
                                         std::string* error) {
    if (colorNum < 0 || colorNum >= kBlockColorCount) {
        if (error != nullptr) {
            *error = "block colour " + std::to_string(colorNum) + " is outside 0.." +
                     std::to_string(kBlockColorCount - 1);
        }
        return std::nullopt;
    }
    return Block(shape, PaletteOf(chapter_).blocks[static_cast<std::size_t>(colorNum)], error);
}

const Pixel* BlockPainter::SlotQuarter(int cells, int quarter) {
    std::vector<Pixel>& table =
        slotCorners_[static_cast<std::size_t>(cells)][static_cast<std::size_t>(quarter)];
    if (!table.empty()) {
        return table.data();
    }
    const int c = cellPixels_;
    const float cf = static_cast<float>(c);
    const PieceGeometry g = BlockGeometry(chapter_, c);
    const Color tone = PaletteOf(chapter_).slot;
    const Color shade = WithAlpha(Darken(tone, 0.35f), std::min(1.0f, tone.a * 2.2f));
    const Color lip = WithAlpha(kWhite, 0.5f);
    const Vec light = Normalize(kTowardsLight);
    const Ramp sunkDepth(0, cf * 0.09f);
    const Ramp seamFade(cf * 0.05f, cf * 0.16f);
    const float seamHalf = std::max(0.6f, cf * 0.01f);
    const QuarterRange r = RangeOf(quarter, c);
    table.reserve(static_cast<std::size_t>(r.x1 - r.x0) * (r.y1 - r.y0));
    for (int ty = r.y0; ty < r.y1; ++ty) {
        for (int tx = r.x0; tx < r.x1; ++tx) {
            const PieceSample s = SampleCorner(g, cells, FromCorner(tx, c), FromCorner(ty, c));
            const float cover = Coverage(s.distance);
            if (cover <= 0) {
                table.push_back({});
                continue;
            }
            const float deep = -s.distance;
            const float facing = Dot(s.normal, light);
            // Sunk into the tray: shade under the edges facing the light, a light lip at the
            // others, a crisp line on the outline and faint seams between the cells.
            Color col = Mix(tone, shade, Clamp01(facing + 0.35f) * (1 - sunkDepth(deep)));
            const float rim = 1 - Clamp01(deep / 1.8f);
            col = Mix(col, lip, rim * Clamp01(-facing) * 0.8f);
            col = Mix(col, shade, rim * Clamp01(0.3f + facing));
            const float seam =
                std::fabs(s.rowSeam) < std::fabs(s.columnSeam) ? s.rowSeam : s.columnSeam;
            col = Mix(col, shade, seamFade(deep) * 0.8f * Band(seam, seamHalf));
            col.a *= cover;
            table.push_back(ToPixel(col));
        }
    }
    return table.data();
}

std::optional<Image> BlockPainter::SlotMarker(const BlockShape& shape, std::string* error) {
    if (!CheckInputs(shape, cellPixels_, error)) {
        return std::nullopt;
    }
    const int c = cellPixels_;
    const PolyominoField field(shape);
    Image image(shape.width * c, shape.height * c);
    ForEachRun(field, image.width, image.height, c,
               [&](int y, int x0, int x1, int cells, int quarter, std::size_t index) {
                   const Pixel* from = SlotQuarter(cells, quarter) + index;
                   std::copy(from, from + (x1 - x0), &image.At(x0, y));
               });
    return image;
}

std::optional<Image> RenderBlock(const BlockShape& shape, Color color, Chapter chapter,
                                 int cellPixels, std::string* error) {
    return BlockPainter(chapter, cellPixels).Block(shape, color, error);
}

std::optional<Image> RenderBlock(const BlockShape& shape, int colorNum, Chapter chapter,
                                 int cellPixels, std::string* error) {
    return BlockPainter(chapter, cellPixels).Block(shape, colorNum, error);
}

std::optional<Image> RenderSlotMarker(const BlockShape& shape, Chapter chapter, int cellPixels,
                                      std::string* error) {
    return BlockPainter(chapter, cellPixels).SlotMarker(shape, error);
}

}  // namespace art
