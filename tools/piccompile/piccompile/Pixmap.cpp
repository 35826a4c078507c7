/*
 * Copies and fills rectangles, clipping them to the target because at() does no bounds check.
 */
#include "piccompile/Pixmap.h"

#include <algorithm>

namespace pic {

// Overwrites the target, alpha included, without blending.
void Pixmap::blit(const Pixmap& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height_) {
            continue;
        }
        for (int sx = 0; sx < src.width(); ++sx) {
            const int dx = x + sx;
            if (dx >= 0 && dx < width_) {
                at(dx, dy) = src.at(sx, sy);
            }
        }
    }
}

void Pixmap::fill_rect(int x, int y, int w, int h, Rgba colour) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    // The right and bottom edges are exclusive; a rectangle wholly outside leaves an empty range
    // and draws nothing.
    const int x1 = std::min(x + w, width_);
    const int y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            at(xx, yy) = colour;
        }
    }
}

}  // namespace pic
