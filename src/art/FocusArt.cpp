#include "art/FocusArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/Sdf.h"

namespace art {

Image RenderFocusRing(int size) {
    size = std::max(size, 2 * kFocusRingBorder + 2);
    Image img(size, size);
    const float half = size / 2.f;
    const Field frame = [half](Vec p) {
        return SdRoundedBox(p, {half, half}, {half - 8, half - 8}, 18);
    };
    // A dark rim outside and in, so the ring shows on light and dark screens alike.
    FillDistance(img, Stroke(frame, 7), {0.16f, 0.1f, 0.22f, 0.85f});
    FillDistance(img, Stroke(frame, 4.5f), {1, 0.84f, 0.24f, 1});
    FillDistance(img, Stroke(Shifted(frame, {0, -1}), 1.2f), {1, 0.97f, 0.8f, 1});
    return img;
}

Image RenderUndoIcon(int size, bool mirrored) {
    Image img(size, size);
    const float s = size / 96.f;
    const auto at = [s, size, mirrored](float x, float y) {
        return Vec{mirrored ? size - x * s : x * s, y * s};
    };
    // A hooked arrow: pointing back along the top, turning down round the right and back.
    const Vec top = at(58, 34), bottom = at(58, 74), centre = at(58, 54);
    const float w = 6.5f * s;
    const Field hook = [=](Vec p) {
        const float upper = SdCapsule(p, at(34, 34), top, w);
        const float lower = SdCapsule(p, at(38, 74), bottom, w);
        const bool outside = mirrored ? p.x < centre.x : p.x > centre.x;
        const float bend = outside ? SdRing(p, centre, 20 * s, w) : 1e6f;
        return std::min({upper, lower, bend});
    };
    FillDistance(img, hook, kWhite);
    const std::vector<Vec> head = {at(12, 34), at(38, 12), at(38, 56)};
    FillDistance(
        img, [&head](Vec p) { return SdPolygon(p, head); }, kWhite);
    return img;
}

}  // namespace art
