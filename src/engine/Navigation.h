// Spatial navigation among controls by the arrow keys: the control an arrow leads to from the
// one in focus, and the order Tab walks them in.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class Direction { Left, Right, Up, Down };

// Of the screen rectangles (x, y of the top left, y downwards), the one an arrow in `direction`
// leads to from `from`: the nearest whose centre lies that way, a step aside counting twice as
// much as a step ahead. None when nothing lies that way.
std::optional<std::size_t> NextInDirection(std::span<const Rect> rects, std::size_t from,
                                           Direction direction);

// Reading order: top to bottom by rows (centres within half the smaller height count as one
// row), left to right within a row. Returns the indices in that order.
std::vector<std::size_t> ReadingOrder(std::span<const Rect> rects);

}  // namespace eng
