/*
 * Unpacks a block's cell list into a grid with an empty border, then reports the four cells around
 * a grid corner as the mask SampleCorner switches on.
 */
#include "art/PolyominoField.h"

namespace art {

PolyominoField::PolyominoField(const BlockShape& shape)
    : columns_(shape.width),
      rows_(shape.height),
      filled_(static_cast<std::size_t>(shape.width + 2) * (shape.height + 2), 0) {
    for (const int index : shape.cells) {
        const int col = index % shape.width;
        // Shape rows count upwards, image rows downwards: at width 3 and height 2, index 4 lands
        // in column 1, image row 0.
        const int imageRow = shape.height - 1 - index / shape.width;
        filled_[static_cast<std::size_t>(imageRow + 1) * (columns_ + 2) + col + 1] = 1;
    }
}

bool PolyominoField::Filled(int col, int imageRow) const {
    if (col < -1 || imageRow < -1 || col > columns_ || imageRow > rows_) {
        return false;
    }
    return filled_[static_cast<std::size_t>(imageRow + 1) * (columns_ + 2) + col + 1] != 0;
}

int PolyominoField::CellsAround(int i, int j) const {
    using C = CornerCells;
    return (Filled(i - 1, j - 1) ? C::kUpLeft : 0) | (Filled(i, j - 1) ? C::kUpRight : 0) |
           (Filled(i - 1, j) ? C::kDownLeft : 0) | (Filled(i, j) ? C::kDownRight : 0);
}

}  // namespace art
