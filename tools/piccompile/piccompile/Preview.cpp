/*
 * Renders pictures as enlarged squares over a checkerboard and saves them as PNG files. Each
 * picture is drawn by the same function whether it gets its own file or a place on a chapter
 * sheet, so both views agree. Colours are blended onto an opaque background, which makes every
 * output pixel opaque.
 */
#include "piccompile/Preview.h"

#include <algorithm>
#include <filesystem>

#include "piccompile/PngFile.h"

namespace pic {

namespace {

constexpr int kNormalScale = 16;
constexpr int kBigMapScale = 8;
constexpr int kSheetPadding = 16;
constexpr Rgba kSheetBackground{48, 48, 56, 255};
constexpr Rgba kCheckLight{208, 208, 214, 255};
constexpr Rgba kCheckDark{184, 184, 192, 255};
constexpr Rgba kZoneLine{40, 40, 48, 255};

// Adding 127 rounds to nearest instead of down: 208 under 0 at alpha 128 is (26416 + 127) / 255 =
// 104, where plain division would give 103.
std::uint8_t mix(std::uint8_t under, std::uint8_t over, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

Rgba over(const Rgba& under, const Rgba& top) {
    return {mix(under.r, top.r, top.a), mix(under.g, top.g, top.a), mix(under.b, top.b, top.a),
            255};
}

Rgba dimmed(const Rgba& c) {
    return over(c, Rgba{20, 20, 28, 150});
}

// Draws the four inner borders each way, not the outer edge. With zone side 5 and scale 8 they
// fall at 40, 80, 120 and 160 of a 200 pixel view, each covering the first pixel line of the next
// zone.
void draw_zone_lines(Pixmap& view, int zone_side, int scale) {
    const int step = zone_side * scale;
    for (int k = 1; k < kZonesPerSide; ++k) {
        view.fill_rect(k * step, 0, 1, view.height(), kZoneLine);
        view.fill_rect(0, k * step, view.width(), 1, kZoneLine);
    }
}

struct SheetLayout {
    int columns = 1;
    int scale = 1;
};

Pixmap sheet(const std::vector<const Picture*>& pictures, SheetLayout layout) {
    int largest = 1;
    for (const Picture* p : pictures) {
        largest = std::max(largest, p->pixels.width());
    }
    // Each cell carries its own trailing padding, and the sheet adds one leading strip. Nine-pixel
    // pictures at scale 16 give cells of 160.
    const int cell = largest * layout.scale + kSheetPadding;
    const int count = static_cast<int>(pictures.size());
    // Rounds up, so 13 pictures in 12 columns take 24 / 12 = 2 rows.
    const int rows = (count + layout.columns - 1) / layout.columns;
    Pixmap out(kSheetPadding + layout.columns * cell, kSheetPadding + rows * cell,
               kSheetBackground);
    for (int i = 0; i < count; ++i) {
        const Picture& p = *pictures[static_cast<std::size_t>(i)];
        // Centres smaller pictures: a 5x5 among 9x9 at scale 16 moves in by 4 * 16 / 2 = 32.
        const int inset = (largest - p.pixels.width()) * layout.scale / 2;
        // The position in the list picks the cell, not the picture's number, so a gap in the
        // numbers shifts all later pictures.
        out.blit(enlarged(p, layout.scale), kSheetPadding + (i % layout.columns) * cell + inset,
                 kSheetPadding + (i / layout.columns) * cell + inset);
    }
    return out;
}

}  // namespace

Pixmap enlarged(const Picture& picture, int scale) {
    const Pixmap& src = picture.pixels;
    Pixmap view(src.width() * scale, src.height() * scale);
    // Two checks span a source pixel at even scales; the minimum of 1 avoids dividing by zero at
    // scale 1.
    const int check = std::max(scale / 2, 1);
    const std::vector<int>& done = picture.completeDivision;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const Rgba& under = ((x / check + y / check) % 2 == 0) ? kCheckLight : kCheckDark;
            Rgba c = over(under, src.at(x / scale, y / scale));
            if (picture.zoneSide > 0) {
                const int zone = zone_at(x / scale, y / scale, picture.zoneSide);
                if (std::find(done.begin(), done.end(), zone) != done.end()) {
                    c = dimmed(c);
                }
            }
            view.at(x, y) = c;
        }
    }
    // The lines go on last, since the loop above assigns every pixel and would erase them.
    if (picture.zoneSide > 0) {
        draw_zone_lines(view, picture.zoneSide, scale);
    }
    return view;
}

std::optional<std::string> write_previews(const std::vector<Picture>& pictures,
                                          const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return dir + ": cannot create folder: " + ec.message();
    }
    for (int chapter = 1; chapter <= kChapterCount; ++chapter) {
        std::vector<const Picture*> normal;
        std::vector<const Picture*> big;
        // Keeps the input order within each kind. The pointers refer into the caller's vector and
        // are used only during this call.
        for (const Picture& p : pictures) {
            if (p.info.chapter == chapter) {
                (p.info.kind == PictureKind::Normal ? normal : big).push_back(&p);
            }
        }
        const std::string ch = std::to_string(chapter);
        if (!normal.empty()) {
            if (auto e = save_png(sheet(normal, {kPageSize, kNormalScale}),
                                  dir + "/normal-ch" + ch + ".png")) {
                return e;
            }
        }
        if (!big.empty()) {
            if (auto e =
                    save_png(sheet(big, {4, kBigMapScale}), dir + "/bigmap-ch" + ch + ".png")) {
                return e;
            }
        }
    }
    // The first failed save ends the run, and files written before it stay on disk.
    for (const Picture& p : pictures) {
        const int scale = p.info.kind == PictureKind::Normal ? kNormalScale : kBigMapScale;
        if (auto e = save_png(enlarged(p, scale), dir + "/" + std::to_string(p.key) + ".png")) {
            return e;
        }
    }
    return std::nullopt;
}

}  // namespace pic
