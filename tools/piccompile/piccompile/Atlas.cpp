/*
 * Places pictures row by row into a grid sized by the largest one, recording each top-left corner
 * as it copies the pixels.
 */
#include "piccompile/Atlas.h"

#include <algorithm>

namespace pic {

Atlas build_atlas(const std::vector<const Picture*>& pictures, int columns) {
    if (pictures.empty()) {
        return {Pixmap(1, 1), {}};
    }
    int largest = 0;
    for (const Picture* p : pictures) {
        largest = std::max({largest, p->pixels.width(), p->pixels.height()});
    }
    const int count = static_cast<int>(pictures.size());
    const int used_columns = std::min(std::max(columns, 1), count);
    // Rounds up: 14 pictures in 12 columns take (14 + 11) / 12 = 2 rows. With a largest side of
    // 16, index 13 lands at 18, 18.
    const int rows = (count + used_columns - 1) / used_columns;
    const int cell = largest + 1;
    Atlas atlas{Pixmap(1 + used_columns * cell, 1 + rows * cell), {}};
    for (int i = 0; i < count; ++i) {
        const AtlasPlace place{1 + (i % used_columns) * cell, 1 + (i / used_columns) * cell};
        atlas.pixels.blit(pictures[static_cast<std::size_t>(i)]->pixels, place.x, place.y);
        atlas.places.push_back(place);
    }
    return atlas;
}

}  // namespace pic
