// A square grid of palette letters that the scenes paint into; '.' is a transparent pixel.
#pragma once

#include <string>
#include <vector>

namespace bigmap {

inline constexpr char kClear = '.';

class Canvas {
  public:
    explicit Canvas(int size);

    int size() const { return size_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }
    // Outside the canvas reads as transparent, so drawing code never needs bounds checks.
    char at(int x, int y) const;
    void set(int x, int y, char letter);
    // One text row per pixel row, top row first.
    std::vector<std::string> rows() const;

  private:
    int size_;
    std::vector<char> pixels_;
};

}  // namespace bigmap
