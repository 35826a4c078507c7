/*
 * Decides whether a local point touches a graphic, by rectangle or by sprite alpha, and sizes
 * images from their sprite.
 */
#include "engine/Graphic.h"

#include "engine/Object.h"

namespace eng {

bool Graphic::hit(Vec2 p) const {
    return object().local_rect().contains(p);
}

void Image::set_native_size() {
    if (sprite) {
        object().set_size(sprite->native_size());
    }
}

bool Image::hit(Vec2 p) const {
    const Rect r = object().local_rect();
    if (!r.contains(p)) {
        return false;
    }
    if (alpha_hit_threshold <= 0 || !sprite || r.w <= 0 || r.h <= 0) {
        return true;
    }
    // Position as a fraction of the rectangle: x = 0 with r.x = -50 and r.w = 100 gives 0.5.
    return sprite->alpha_at((p.x - r.x) / r.w, (p.y - r.y) / r.h) >= alpha_hit_threshold;
}

}  // namespace eng
