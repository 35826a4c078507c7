/*
 * Paints the app icon once at a fixed master size, then brings it to the size asked for. The
 * master is built from back to front, since each step blends over the last: tile, sheen, board
 * plate, free cells, blocks, outline. Sizes that divide the master evenly are averaged down; the
 * others are resampled through DrawImage.
 */
#include "art/IconArt.h"

#include <algorithm>

#include "art/BlockArt.h"
#include "art/Composite.h"
#include "art/Draw.h"
#include "art/Sdf.h"

namespace art {

namespace {

// Master's coordinates are literal pixels for this size, with 128 as the middle, so they must
// change along with it.
constexpr int kMaster = 256;

Image Master() {
    const Palette& pal = PaletteOf(Chapter::Candy);
    Image image(kMaster, kMaster);
    const Field tile = [](Vec p) { return SdRoundedBox(p, {128, 128}, {121, 121}, 54); };
    Fill(image, tile, VerticalGradient(0, Hex(0xffb3cf), 256, Hex(0xb9a4f0)));
    Fill(
        image,
        [tile](Vec p) {
            return Intersect(tile(p), SdCircle(p, {70, 40}, 120));
        },
        Hex(0xffffff, 0.18f));
    // The board plate with its free cells.
    const Field board = [](Vec p) { return SdRoundedBox(p, {128, 134}, {92, 92}, 22); };
    DropShadow(image, board, {0, 6}, 8, Hex(0x6a2a5a, 0.35f));
    Fill(image, board, pal.board);
    constexpr float kCell = 40;
    // Top-left corner of the 4 × 4 cells: {128 - 80, 134 - 80} = {48, 54}.
    const Vec origin{128 - 2 * kCell, 134 - 2 * kCell};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const Vec centre = origin + Vec{(c + 0.5f) * kCell, (r + 0.5f) * kCell};
            Fill(
                image,
                [centre](Vec p) {
                    return SdRoundedBox(p, centre, {17, 17}, 7);
                },
                pal.cell);
        }
    }
    // Three blocks in place and one being lifted in.
    BlockPainter painter(Chapter::Candy, static_cast<int>(kCell));
    struct Placed {
        BlockShape shape;
        int color;
        int col, row;  // lower-left cell on the board, row 0 at the bottom
        float turn;
        Vec lift;
    };
    const Placed blocks[] = {
        {{2, 3, {0, 1, 2, 4}}, 0, 0, 0, 0, {0, 0}},  // an L up the left side
        {{2, 2, {0, 1, 2, 3}}, 4, 2, 0, 0, {0, 0}},  // a square, lower right
        {{1, 3, {0, 1, 2}}, 2, 0, 3, -90, {0, 0}},   // a bar across the top
        {{2, 2, {0, 1, 3}}, 7, 2, 2, 8, {10, -16}},  // the piece being placed
    };
    // Table order is paint order, so the lifted piece comes last and its shadow falls on the
    // placed blocks.
    for (const Placed& b : blocks) {
        const std::optional<Image> sprite = painter.Block(b.shape, b.color);
        if (!sprite) {
            continue;
        }
        const float w = static_cast<float>(sprite->width);
        const float h = static_cast<float>(sprite->height);
        // A quarter turn swaps the sprite's sides on screen. The slight turn of the lifted piece
        // is ignored here, as these sizes only place its centre and shape its shadow.
        const bool across = b.turn == -90;
        const float drawnW = across ? h : w;
        const float drawnH = across ? w : h;
        // Rows count upwards but y grows downwards, so a block's lower edge is at (4 - row) *
        // kCell: row 3 gives 40 below the origin, the bottom of the top row.
        const Vec centre = origin +
                           Vec{b.col * kCell + drawnW * 0.5f, (4 - b.row) * kCell - drawnH * 0.5f} +
                           b.lift;
        if (b.lift.x != 0 || b.lift.y != 0) {
            const Field shadow = [centre, drawnW, drawnH](Vec p) {
                return SdRoundedBox(p, centre + Vec{-6, 14}, {drawnW * 0.42f, drawnH * 0.42f}, 10);
            };
            DropShadow(image, shadow, {0, 0}, 10, Hex(0x6a2a5a, 0.3f));
        }
        // Takes the unturned w and h, because DrawImage applies the turn itself.
        DrawImage(image, *sprite, {centre, w, h, b.turn});
    }
    Fill(image, Stroke(tile, 0.8f), Hex(0x8a4a7a, 0.5f));
    return image;
}

// Averages factor × factor blocks, weighting colour by alpha.
Image Reduce(const Image& source, int factor) {
    Image out(source.width / factor, source.height / factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const Color c = ToColor(source.At(x * factor + i, y * factor + j));
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            // Colour is divided by the summed alpha, alpha by the pixel count: one opaque red
            // pixel among four gives pure red at alpha 0.25. A wholly transparent block skips the
            // division by zero.
            out.At(x, y) = a > 0 ? ToPixel({r / a, g / a, b / a, a / (factor * factor)}) : Pixel{};
        }
    }
    return out;
}

}  // namespace

Image RenderAppIcon(int size) {
    size = std::clamp(size, 16, 1024);
    const Image master = Master();
    if (size == kMaster) {
        return master;
    }
    // After the clamp this takes 16, 32, 64 and 128, with factors 16 down to 2; 48 or 512 goes on
    // to DrawImage.
    if (kMaster % size == 0) {
        return Reduce(master, kMaster / size);
    }
    Image out(size, size);
    const float s = static_cast<float>(size);
    DrawImage(out, master, {{s * 0.5f, s * 0.5f}, s, s});
    return out;
}

}  // namespace art
