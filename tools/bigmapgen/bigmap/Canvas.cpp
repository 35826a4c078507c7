/*
 * Stores a square grid of letters in one flat array, row after row, and bounds-checks each read
 * and write.
 */
#include "bigmap/Canvas.h"

#include <cstddef>

namespace bigmap {

Canvas::Canvas(int size)
    : size_(size > 0 ? size : 0),
      pixels_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), kClear) {}

char Canvas::at(int x, int y) const {
    if (!contains(x, y)) {
        return kClear;
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                   static_cast<std::size_t>(x)];
}

// Writes outside the grid are dropped, so shapes may run over the edge.
void Canvas::set(int x, int y, char letter) {
    if (contains(x, y)) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                static_cast<std::size_t>(x)] = letter;
    }
}

std::vector<std::string> Canvas::rows() const {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(size_));
    for (int y = 0; y < size_; ++y) {
        std::string row;
        row.reserve(static_cast<std::size_t>(size_));
        for (int x = 0; x < size_; ++x) {
            row.push_back(at(x, y));
        }
        result.push_back(std::move(row));
    }
    return result;
}

}  // namespace bigmap
