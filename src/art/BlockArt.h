// Block sprites drawn at run time for any shape: one joined, rounded, shaded piece covering the
// shape's bounding grid (transparent outside the cells), and the faint sunk silhouette that
// marks a block's home slot in the tray. Each chapter has its own finish.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "art/BlockShape.h"
#include "art/Color.h"
#include "art/Image.h"
#include "art/Palette.h"
#include "art/PolyominoField.h"

namespace art {

constexpr int kMinCellPixels = 8;
constexpr int kMaxCellPixels = 512;

// The outline of a chapter's pieces at `cellPixels` per cell.
PieceGeometry BlockGeometry(Chapter chapter, int cellPixels);

// Draws the blocks of one chapter at one cell size. A pixel's look depends only on the four
// cells around its nearest cell corner and its place near that corner, and its colour is a
// blend of the block's colour, white and the shadow; so the painter works each of the sixteen
// corner layouts out once, when a block first needs it, and every later block of any shape and
// colour reuses it. A stage's loader makes one painter and draws all its blocks with it.
class BlockPainter {
  public:
    BlockPainter(Chapter chapter, int cellPixels);

    // See RenderBlock and RenderSlotMarker below.
    std::optional<Image> Block(const BlockShape& shape, Color color, std::string* error = nullptr);
    std::optional<Image> Block(const BlockShape& shape, int colorNum, std::string* error = nullptr);
    std::optional<Image> SlotMarker(const BlockShape& shape, std::string* error = nullptr);

    Chapter GetChapter() const { return chapter_; }
    int CellPixels() const { return cellPixels_; }

    // One pixel near a cell corner, for any colour: with the row's starting tone t (itself a
    // blend of the colour and white), rgb = a·t + b·colour + e + s·shadow, over `alpha`.
    struct Texel {
        float a = 0;
        float b = 0;
        float e = 0;
        float s = 0;
        float alpha = 0;
    };

    // Part of the finish every cell shares: lift towards white (or black when negative) and
    // glow towards the chapter's glow colour.
    struct CellTexel {
        float lift = 0;
        float glow = 0;
    };

  private:
    // The pixels within half a cell of a cell corner, for one layout of the four cells around
    // it, in quarters (upper left, upper right, lower left, lower right) made as blocks need
    // them; each quarter row by row.
    template <typename T>
    using CornerTable = std::array<std::vector<T>, 4>;

    const Texel* BlockQuarter(int cells, int quarter);
    const Pixel* SlotQuarter(int cells, int quarter);
    const std::vector<CellTexel>& CellFinish();

    Chapter chapter_;
    int cellPixels_;
    std::vector<CellTexel> cellFinish_;
    std::array<CornerTable<Texel>, 16> blockCorners_;
    std::array<CornerTable<Pixel>, 16> slotCorners_;
};

// The image is width × cellPixels by height × cellPixels; row 0 of the shape is the image's
// bottom row of cells. None (and a one-line reason in `error`) for a bad shape or cell size.
std::optional<Image> RenderBlock(const BlockShape& shape, Color color, Chapter chapter,
                                 int cellPixels, std::string* error = nullptr);
// The same with the colour taken from the chapter's nine (`colorNum` 0..8).
std::optional<Image> RenderBlock(const BlockShape& shape, int colorNum, Chapter chapter,
                                 int cellPixels, std::string* error = nullptr);

std::optional<Image> RenderSlotMarker(const BlockShape& shape, Chapter chapter, int cellPixels,
                                      std::string* error = nullptr);

}  // namespace art
