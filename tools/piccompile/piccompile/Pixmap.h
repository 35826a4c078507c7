// A plain RGBA pixel grid, top row first, used for pictures, atlases and previews.
#pragma once

#include <cstdint>
#include <vector>

namespace pic {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Rgba kTransparent{0, 0, 0, 0};

// The game leaves a pixel out of the picture when it is fully transparent or opaque white.
inline bool is_picture_pixel(const Rgba& c) {
    const bool opaque_white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    return c.a != 0 && !opaque_white;
}

class Pixmap {
  public:
    Pixmap() = default;
    Pixmap(int width, int height, Rgba fill = kTransparent)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }

    const Rgba& at(int x, int y) const { return pixels_[index(x, y)]; }
    Rgba& at(int x, int y) { return pixels_[index(x, y)]; }

    // Copies `src` with its top-left corner at (x, y); parts outside are dropped.
    void blit(const Pixmap& src, int x, int y);
    void fill_rect(int x, int y, int w, int h, Rgba colour);

  private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace pic
