// Size-dependent layout of the board and the conversions between picture pixels, board cells
// and positions in the board's layers (UI units, origin at the board's centre, y up).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "logic/BoardCells.h"

namespace tessera {

// A position in a board layer, in UI units.
struct UiPoint {
    float x = 0;
    float y = 0;

    constexpr bool operator==(const UiPoint&) const = default;
};

// One picture pixel, counted from the picture's left edge and its bottom edge.
struct PicturePixel {
    int px = 0;
    int py = 0;

    constexpr bool operator==(const PicturePixel&) const = default;
};

// An atlas pixel with 8-bit channels and straight alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
};

// Everything the board's size decides, for one picture size.
struct BoardLayout {
    int imgSize = 0;        // the larger of the picture's width and height
    int maxTileNum = 3;     // the board is this many pictures wide
    int imgXStartPos = 0;   // free rows above the picture
    float TileMapSize = 0;  // edge of the whole board, UI units
    int tileCount = 0;      // N: cells along each edge
    float tileSize = 0;     // edge of one cell, UI units

    bool operator==(const BoardLayout&) const = default;
};

BoardLayout MakeBoardLayout(int imgSize, int maxTileNum = 3);

// Centre of a cell in the board's layers.
UiPoint CellCentre(const BoardLayout& layout, Cell cell);

// The cell a picture pixel is stamped on; pixels outside the picture give cells outside it.
Cell PictureToCell(const BoardLayout& layout, PicturePixel pixel);

// The picture pixel stamped on a cell, or none when the cell lies outside the picture window.
std::optional<PicturePixel> CellToPicture(const BoardLayout& layout, Cell cell);

// The cell under a point by truncation toward zero, so a point up to one cell left of or below
// the board still gives column or row 0. The result may lie outside the board.
Cell TruncatedCell(const BoardLayout& layout, UiPoint point);

// The cell under a point, or none when it is not a cell of the board.
std::optional<Cell> CellUnder(const BoardLayout& layout, UiPoint point);

// A pixel makes its cell a picture cell unless it is fully transparent or opaque white.
constexpr bool IsPicturePixel(Rgba8 p) {
    return p.a != 0 && !(p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255);
}

// Whether a cell centre lies inside the play area given by its bottom-left and top-right corners
// (all in the same world units). The margin applies at the left, right and bottom only.
bool IsInsidePlayArea(UiPoint centre, UiPoint minCorner, UiPoint maxCorner, float tileSize);

// A board of free active cells with the picture's cells marked. `pixels` holds width × height
// pixels, row by row from the bottom row; width and height must equal layout.imgSize.
BoardCells StampPicture(const BoardLayout& layout, std::span<const Rgba8> pixels);

}  // namespace tessera
