/*
 * Turns a picture size into a board layout, then uses that layout to convert between picture
 * pixels, cells and UI positions. MakeBoardLayout has to run first, since the conversions read the
 * layout's fields and do not derive them again. PictureToCell alone decides where the picture
 * sits; CellToPicture and StampPicture both go through it, so the two directions agree. No state
 * is kept between calls.
 */
#include "logic/BoardGeometry.h"

#include <cmath>

namespace tessera {

namespace {

struct SizeRow {
    int imgXStartPos;
    float TileMapSize;
};

SizeRow SizeRowFor(int imgSize) {
    if (imgSize < 6) {
        return {2, 800};
    }
    switch (imgSize) {
        case 6:
            return {3, 960};
        case 7:
            return {4, 1040};
        case 8:
            return {4, 1120};
        default:
            return {5, 1200};
    }
}

// Truncates toward zero, keeping far-off points (and NaN) from overflowing the cast.
int TruncateToCell(float v) {
    constexpr float kLimit = 1.0e6f;
    // Written as a negated comparison because NaN fails every comparison: it lands here and
    // becomes -1000000, a cell off the board.
    if (!(v > -kLimit)) {
        return -static_cast<int>(kLimit);
    }
    if (!(v < kLimit)) {
        return static_cast<int>(kLimit);
    }
    return static_cast<int>(v);
}

}  // namespace

BoardLayout MakeBoardLayout(int imgSize, int maxTileNum) {
    const SizeRow row = SizeRowFor(imgSize);
    BoardLayout layout;
    layout.imgSize = imgSize;
    layout.maxTileNum = maxTileNum;
    layout.imgXStartPos = row.imgXStartPos;
    layout.TileMapSize = row.TileMapSize;
    layout.tileCount = maxTileNum * imgSize;
    // An empty layout gets a tile size of 0, which TruncatedCell tests before dividing.
    layout.tileSize = layout.tileCount > 0 ? layout.TileMapSize / layout.tileCount : 0;
    return layout;
}

UiPoint CellCentre(const BoardLayout& layout, Cell cell) {
    const float t = layout.tileSize;
    const float half = layout.TileMapSize / 2;
    return {t / 2 + t * cell.col - half, t / 2 + t * cell.row - half};
}

// Centres the picture across and leaves imgXStartPos rows free above it. For size 8 on a board of
// 24 cells the first pixel goes to column 12 - 4 = 8 and row 24 - 4 - 8 = 12, so the picture
// covers rows 12 to 19 and rows 20 to 23 stay free.
Cell PictureToCell(const BoardLayout& layout, PicturePixel pixel) {
    const int n = layout.tileCount;
    return {n / 2 - layout.imgSize / 2 + pixel.px,
            n - layout.imgXStartPos - layout.imgSize + pixel.py};
}

std::optional<PicturePixel> CellToPicture(const BoardLayout& layout, Cell cell) {
    const Cell origin = PictureToCell(layout, {0, 0});
    const PicturePixel p{cell.col - origin.col, cell.row - origin.row};
    if (p.px < 0 || p.py < 0 || p.px >= layout.imgSize || p.py >= layout.imgSize) {
        return std::nullopt;
    }
    return p;
}

Cell TruncatedCell(const BoardLayout& layout, UiPoint point) {
    if (layout.tileSize <= 0) {
        return {-1, -1};
    }
    const float half = layout.TileMapSize / 2;
    return {TruncateToCell((point.x + half) / layout.tileSize),
            TruncateToCell((point.y + half) / layout.tileSize)};
}

std::optional<Cell> CellUnder(const BoardLayout& layout, UiPoint point) {
    const Cell c = TruncatedCell(layout, point);
    const int n = layout.tileCount;
    if (c.col < 0 || c.row < 0 || c.col >= n || c.row >= n) {
        return std::nullopt;
    }
    return c;
}

bool IsInsidePlayArea(UiPoint centre, UiPoint minCorner, UiPoint maxCorner, float tileSize) {
    const float m = tileSize * 0.5f * 0.005f;
    return !(centre.x < minCorner.x + m || centre.x > maxCorner.x - m ||
             centre.y < minCorner.y + m || centre.y > maxCorner.y);
}

BoardCells StampPicture(const BoardLayout& layout, std::span<const Rgba8> pixels) {
    const int n = layout.tileCount;
    BoardCells board = BoardCells::Free(n, n);
    const int size = layout.imgSize;
    // A pixel count that doesn't match the square picture gives a plain free board, with no
    // picture cells, and no error.
    if (size <= 0 || pixels.size() != static_cast<std::size_t>(size) * size) {
        return board;
    }
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const Cell c = PictureToCell(layout, {px, py});
            // With maxTileNum 1 the free rows push the picture's lowest rows below row 0, so
            // off-board cells are skipped here.
            if (board.Contains(c.col, c.row) && IsPicturePixel(pixels[py * size + px])) {
                board.isAnswer[board.Index(c.col, c.row)] = 1;
            }
        }
    }
    return board;
}

}  // namespace tessera
