/*
 * Creates fully transparent pictures and composites colours onto single pixels, ignoring positions
 * outside the picture or its clipped rows.
 */
#include "art/Image.h"

#include "art/Geometry.h"

namespace art {

// A negative side allocates nothing, though width and height keep it.
Image::Image(int w, int h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0)) {}

void Image::Blend(int x, int y, Color c, float coverage) {
    if (!Contains(x, y) || Clipped(y) || coverage <= 0 || c.a <= 0) {
        return;
    }
    Pixel& p = At(x, y);
    c.a *= Clamp01(coverage);
    p = ToPixel(Over(c, ToColor(p)));
}

}  // namespace art
