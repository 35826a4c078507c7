// A block's shape as the art needs it: the bounding grid and its occupied cells, each
// column + row × width with row 0 at the bottom, in ascending order (the catalog's form).
#pragma once

#include <string>
#include <vector>

namespace art {

struct BlockShape {
    int width = 0;
    int height = 0;
    std::vector<int> cells;
};

// Largest bounding grid the renderers accept, in cells per side.
constexpr int kMaxShapeSide = 16;

// Empty when the shape can be drawn; otherwise a one-line reason.
std::string CheckShape(const BlockShape& shape);

}  // namespace art
