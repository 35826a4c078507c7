/*
 * Validates a shape before drawing and reports the first problem found as text, an empty string
 * meaning it passed; the side limit is tested first, so the cell count computed later cannot
 * overflow.
 */
#include "art/BlockShape.h"

namespace art {

std::string CheckShape(const BlockShape& shape) {
    if (shape.width < 1 || shape.height < 1 || shape.width > kMaxShapeSide ||
        shape.height > kMaxShapeSide) {
        return "shape size " + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
               " is outside 1.." + std::to_string(kMaxShapeSide);
    }
    if (shape.cells.empty()) {
        return "shape has no cells";
    }
    const int count = shape.width * shape.height;
    int previous = -1;
    for (const int cell : shape.cells) {
        if (cell < 0 || cell >= count) {
            return "shape cell " + std::to_string(cell) + " is outside its " +
                   std::to_string(shape.width) + "x" + std::to_string(shape.height) + " grid";
        }
        // Strict ascent also rules out duplicates: cells 0, 2, 2 stop at the second 2.
        if (cell <= previous) {
            return "shape cells are not in ascending order at " + std::to_string(cell);
        }
        previous = cell;
    }
    return {};
}

}  // namespace art
