/*
 * Composes sheets of the generated art for viewing by eye, each returned as one art::Image. Two
 * sheets paint sample blocks and slot markers straight from a BlockPainter per chapter. The board
 * preview instead looks up finished sprites by chapter-prefixed name, lets the game's own
 * BuildOutline choose the frame pieces, and adds painter blocks on top. The contact sheet tiles a
 * range of sprites as they are. Everything is drawn back to front into image coordinates, where y
 * grows downward, while board rows count upward from the bottom.
 */
#include "artgen/Previews.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/BlockArt.h"
#include "art/Composite.h"
#include "art/Draw.h"
#include "art/FrameArt.h"
#include "art/Sdf.h"
#include "logic/BoardCells.h"
#include "logic/Outline.h"

namespace artgen {

namespace {

// Each entry is width, height and the filled cells, numbered row by row across the width. In the
// first, {0, 2, 4, 5} at width 2 fills the first column of three rows and the second column of the
// last row. No shape exceeds 3 cells either way, which the slot size in BlockPreviewSheet relies
// on.
const std::array<art::BlockShape, 9> kShapes{{
    {2, 3, {0, 2, 4, 5}},     // L
    {3, 2, {0, 1, 2, 4}},     // T
    {3, 2, {0, 1, 4, 5}},     // S
    {2, 3, {0, 1, 2, 3, 4}},  // P
    {3, 1, {0, 1, 2}},        // bar
    {2, 2, {0, 1, 2, 3}},     // square
    {3, 3, {1, 3, 4, 5, 7}},  // plus
    {3, 2, {0, 1, 2, 3, 5}},  // U
    {3, 3, {0, 3, 4, 7, 8}},  // W
}};

// Centres the sprite on a point at its own pixel size times the scale, so its proportions are
// kept.
void Put(art::Image& sheet, const art::Image& sprite, art::Vec centre, float scale = 1) {
    art::DrawImage(sheet, sprite,
                   {centre, static_cast<float>(sprite.width) * scale,
                    static_cast<float>(sprite.height) * scale});
}

// The shape bounds only y, so the gradient covers the full image width between the two heights.
// That lets several bands share one sheet.
void Backdrop(art::Image& image, const art::Palette& pal, float top, float bottom) {
    art::Fill(
        image, [=](art::Vec p) { return art::Intersect(top - p.y, p.y - bottom); },
        art::VerticalGradient(top, pal.backgroundTop, bottom, pal.backgroundBottom));
}

// Returns the first sprite of that name, or null when there is none. The pointer refers into the
// vector, so it holds only while the vector lives unchanged.
const art::Image* Find(const std::vector<art::SpriteAsset>& sprites, const std::string& name) {
    for (const art::SpriteAsset& s : sprites) {
        if (s.name == name) {
            return &s.image;
        }
    }
    return nullptr;
}

}  // namespace

art::Image BlockPreviewSheet() {
    constexpr int kCell = 44;
    // A slot holds three cells plus 16 spare pixels: 3 * 44 + 16 = 148. A band is three slots plus
    // a 12-pixel margin at top and bottom, 468 in all.
    constexpr int kSlot = 3 * kCell + 16;
    constexpr int kBand = 3 * kSlot + 24;
    const int width = static_cast<int>(kShapes.size()) * kSlot + 24;
    art::Image sheet(width, art::kChapterCount * kBand);
    for (int ch = 0; ch < art::kChapterCount; ++ch) {
        const art::Chapter chapter = art::ChapterOf(ch);
        const art::Palette& pal = art::PaletteOf(chapter);
        const float top = static_cast<float>(ch * kBand);
        Backdrop(sheet, pal, top, top + kBand);
        art::Fill(
            sheet,
            [&](art::Vec p) {
                return art::SdRoundedBox(p, {width * 0.5f, top + kBand * 0.5f},
                                         {width * 0.5f - 8, kBand * 0.5f - 8}, 18);
            },
            art::WithAlpha(pal.board, 0.9f));
        art::BlockPainter painter(chapter, kCell);
        for (int i = 0; i < static_cast<int>(kShapes.size()); ++i) {
            const float x = 12 + i * kSlot + kSlot * 0.5f;
            const float y = top + 12 + kSlot * 0.5f;
            if (auto block = painter.Block(kShapes[i], i)) {
                Put(sheet, *block, {x, y});
            }
            // The second row keeps the column's colour but takes the shape four further on,
            // wrapping round: column 7 shows shape 11 % 9 = 2. Each colour is thus seen on two
            // shapes. The 9 must match the length of kShapes.
            if (auto block = painter.Block(kShapes[(i + 4) % 9], i)) {
                Put(sheet, *block, {x, y + kSlot});
            }
            if (auto marker = painter.SlotMarker(kShapes[i])) {
                Put(sheet, *marker, {x, y + 2 * kSlot});
            }
        }
    }
    return sheet;
}

art::Image BlockCloseUpSheet() {
    constexpr int kBig = 96;
    const art::BlockShape shape{3, 3, {0, 1, 2, 4, 7}};  // a tall T
    const int slot = 3 * kBig + 24;
    art::Image sheet(art::kChapterCount * slot, 2 * slot);
    for (int ch = 0; ch < art::kChapterCount; ++ch) {
        const art::Chapter chapter = art::ChapterOf(ch);
        const float left = static_cast<float>(ch * slot);
        // Limits the fill to this chapter's column, from left to left + slot; without the x bounds
        // each chapter would paint over the ones before it.
        art::Fill(
            sheet, [&](art::Vec p) { return art::Intersect(left - p.x, p.x - left - slot); },
            art::PaletteOf(chapter).board);
        art::BlockPainter painter(chapter, kBig);
        if (auto block = painter.Block(shape, ch * 2)) {
            Put(sheet, *block, {left + slot * 0.5f, slot * 0.5f});
        }
        if (auto marker = painter.SlotMarker(shape)) {
            Put(sheet, *marker, {left + slot * 0.5f, slot * 1.5f});
        }
    }
    return sheet;
}

namespace {

// A board whose '#' cells are picture cells, from rows separated by '/', top row first.
std::optional<tessera::BoardCells> PictureRows(std::string_view text) {
    std::vector<std::string_view> rows;
    // The condition is <= so that empty text still yields one empty row, which keeps rows.front()
    // valid. The last row has no '/', so find returns npos and min cuts it to the text's length;
    // start then passes the end and the loop stops.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const int cols = static_cast<int>(rows.front().size());
    tessera::BoardCells board = tessera::BoardCells::Free(cols, static_cast<int>(rows.size()));
    for (std::size_t line = 0; line < rows.size(); ++line) {
        // Rows of unequal length give no board at all; a trailing '/' counts as an extra empty row
        // and fails here too.
        if (static_cast<int>(rows[line].size()) != cols) {
            return std::nullopt;
        }
        const int row = board.rows - 1 - static_cast<int>(line);
        for (int col = 0; col < cols; ++col) {
            board.isAnswer[board.Index(col, row)] = rows[line][col] == '#' ? 1 : 0;
        }
    }
    return board;
}

}  // namespace

art::Image BoardPreview(art::Chapter chapter, const std::vector<art::SpriteAsset>& sprites) {
    // A picture with straight edges, outer and inner corners, 45-degree runs, a hole and a
    // two-cell notch.
    const char* const kBoard =
        "................"
        "/................"
        "/....######......"
        "/...########....."
        "/..####.#####...."
        "/..##########...."
        "/..###.######...."
        "/..###.######...."
        "/..##########...."
        "/...#########...."
        "/....#######....."
        "/.....#####......"
        "/......###......."
        "/................"
        "/................";
    const std::optional<tessera::BoardCells> board = PictureRows(kBoard);
    const art::Palette& pal = art::PaletteOf(chapter);
    // Sprite names number the chapters from 1, so enum value 0 looks under "ch1/".
    const std::string dir = "ch" + std::to_string(static_cast<int>(chapter) + 1) + "/";
    constexpr float kT = 56;  // preview pixels per cell
    constexpr float kTray = 240;
    const int cols = board ? board->cols : 1;
    const int rows = board ? board->rows : 1;
    art::Image image(static_cast<int>(cols * kT + 40), static_cast<int>(rows * kT + 40 + kTray));
    Backdrop(image, pal, 0, static_cast<float>(image.height));
    if (!board) {
        return image;
    }
    const art::Vec origin{20, 20};
    // Flips rows into image space: with 15 rows of 56 pixels, cell (0, 0) centres at (48, 832) and
    // cell (0, 14) at (48, 48).
    const auto centreOf = [&](int col, int row) {
        return origin + art::Vec{(col + 0.5f) * kT, (rows - row - 0.5f) * kT};
    };
    art::Fill(
        image,
        [&](art::Vec p) {
            return art::SdRoundedBox(p, origin + art::Vec{cols * kT * 0.5f, rows * kT * 0.5f},
                                     {cols * kT * 0.5f + 8, rows * kT * 0.5f + 8}, 20);
        },
        pal.board);
    const art::Image* cell = Find(sprites, dir + "cell");
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const bool picture = board->isAnswer[board->Index(col, row)] != 0;
            if (cell) {
                art::DrawImage(image, *cell, {centreOf(col, row), kT, kT},
                               picture ? art::kWhite : pal.cell);
            }
        }
    }
    const auto spriteOf = [&](tessera::OutlineKind kind) -> const art::Image* {
        switch (kind) {
            case tessera::OutlineKind::Empty:
                return Find(sprites, dir + "emptyBox");
            case tessera::OutlineKind::OneSide:
                return Find(sprites, dir + "basketBox");
            case tessera::OutlineKind::Line:
                return Find(sprites, dir + "verticalLineSet_0");
            case tessera::OutlineKind::Diagonal:
                return Find(sprites, dir + "diagonalBox");
            case tessera::OutlineKind::Stair:
                return Find(sprites, dir + "stairBox");
            case tessera::OutlineKind::Corner:
                return Find(sprites, dir + "cornerBox");
            case tessera::OutlineKind::Shadow:
                return Find(sprites, dir + "sideShadow");
        }
        return nullptr;
    };
    // A natural length scales the sprite's own pixels from art::kCellPixels per cell to kT, with
    // cells as a factor; otherwise cells is the length itself, so 2 gives 112 pixels.
    const auto length = [&](tessera::PieceLength l, int natural) {
        return l.natural ? static_cast<float>(natural) / art::kCellPixels * kT * l.cells
                         : l.cells * kT;
    };
    const std::vector<tessera::OutlinePiece> pieces = tessera::BuildOutline(*board);
    // Shadows lie in their own layer beneath the frame.
    for (const bool shadows : {true, false}) {
        for (const tessera::OutlinePiece& piece : pieces) {
            if ((piece.kind == tessera::OutlineKind::Shadow) != shadows) {
                continue;
            }
            const art::Image* sprite = spriteOf(piece.kind);
            if (!sprite) {
                continue;
            }
            // Offsets are in cells with y upward, hence the minus sign for the image.
            const art::Vec at =
                centreOf(piece.col, piece.row) + art::Vec{piece.offsetX * kT, -piece.offsetY * kT};
            art::DrawImage(image, *sprite,
                           {at, length(piece.width, sprite->width),
                            length(piece.height, sprite->height), piece.turn});
        }
    }
    // A few blocks on the picture, an empty cell and an overlap.
    art::BlockPainter painter(chapter, static_cast<int>(kT));
    struct Placed {
        art::BlockShape shape;
        int color, col, row;
    };
    // Column and row name the block's bottom left cell.
    const Placed placed[] = {
        {{2, 3, {0, 2, 4, 5}}, 0, 3, 6},
        {{3, 2, {0, 1, 2, 4}}, 3, 7, 8},
        {{2, 2, {0, 1, 2, 3}}, 5, 8, 4},
        {{3, 1, {0, 1, 2}}, 7, 5, 3},
    };
    for (const Placed& b : placed) {
        if (auto sprite = painter.Block(b.shape, b.color)) {
            const float w = static_cast<float>(sprite->width);
            const float h = static_cast<float>(sprite->height);
            // Lines up the sprite's top left corner with the block's bounding box. The first
            // block, 3 cells high at column 3, row 6, starts (15 - 6 - 3) * 56 = 336 pixels below
            // the grid's top.
            const art::Vec at = origin + art::Vec{b.col * kT + w * 0.5f,
                                                  (rows - b.row - b.shape.height) * kT + h * 0.5f};
            Put(image, *sprite, at);
        }
    }
    if (const art::Image* filled = Find(sprites, dir + "filledBox")) {
        art::DrawImage(image, *filled, {centreOf(10, 6), kT, kT});
    }
    // Both overlap sprites go on the left cell of the bar placed above, so they must be drawn
    // after the blocks, the sign over the marker.
    if (const art::Image* marker = Find(sprites, dir + "overlapMarker")) {
        art::DrawImage(image, *marker, {centreOf(5, 3), kT, kT});
    }
    if (const art::Image* sign = Find(sprites, dir + "overlapSign")) {
        art::DrawImage(image, *sign, {centreOf(5, 3), kT, kT});
    }
    // The tray: slot markers with some blocks waiting on them, at the tray's scale.
    const float trayTop = rows * kT + 40;
    art::Fill(
        image,
        [&](art::Vec p) {
            return art::SdRoundedBox(p, {image.width * 0.5f, trayTop + kTray * 0.5f - 10},
                                     {image.width * 0.5f - 20, kTray * 0.5f - 20}, 24);
        },
        art::WithAlpha(pal.board, 0.35f));
    for (int i = 0; i < 5; ++i) {
        // Takes every second shape, indices 0, 2, 4, 6 and 8. Slots 1 and 3 show a bare marker;
        // the others get a block at the same centre and scale.
        const art::BlockShape& shape = kShapes[static_cast<std::size_t>(i) * 2 % kShapes.size()];
        const art::Vec at{70.0f + i * 170.0f, trayTop + kTray * 0.5f - 10};
        if (auto marker = painter.SlotMarker(shape)) {
            Put(image, *marker, at, 0.6f);
        }
        if (i % 2 == 0) {
            if (auto block = painter.Block(shape, i + 1)) {
                Put(image, *block, at, 0.6f);
            }
        }
    }
    return image;
}

art::Image ContactSheet(const std::vector<art::SpriteAsset>& sprites, int firstIndex, int count) {
    constexpr int kSlot = 150;
    constexpr int kPerRow = 8;
    // Clips the range to the sprites that exist; a start past the end gives n = 0.
    const int last = std::min(static_cast<int>(sprites.size()), firstIndex + count);
    const int n = std::max(0, last - firstIndex);
    // Rounds up, so 9 sprites need 2 rows. With none, the sheet still keeps one row, an empty
    // checkerboard.
    const int rowsNeeded = (n + kPerRow - 1) / kPerRow;
    art::Image sheet(kPerRow * kSlot, std::max(1, rowsNeeded) * kSlot);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Squares of 10 pixels, which show through wherever a sprite is transparent.
            const bool dark = ((x / 10) + (y / 10)) % 2 == 0;
            sheet.At(x, y) = art::ToPixel(dark ? art::Hex(0x9a9a9a) : art::Hex(0xc8c8c8));
        }
    }
    for (int i = 0; i < n; ++i) {
        const art::Image& image = sprites[static_cast<std::size_t>(firstIndex + i)].image;
        // Shrinks the longer side to 140 pixels but never enlarges: a 280 by 140 sprite is drawn
        // at 0.5, a 64 by 64 one at full size.
        const float fit = std::min(1.0f, (kSlot - 10.0f) / std::max(image.width, image.height));
        // The row uses integer division before the half is added: sprite 9 lands in column 1, row
        // 1, centred at (225, 225).
        const art::Vec at{(i % kPerRow + 0.5f) * kSlot, (i / kPerRow + 0.5f) * kSlot};
        Put(sheet, image, at, fit);
    }
    return sheet;
}

}  // namespace artgen
