// Lays pictures out in one atlas texture: a grid of equal cells with transparent gaps.
#pragma once

#include <vector>

#include "piccompile/Picture.h"
#include "piccompile/Pixmap.h"

namespace pic {

struct AtlasPlace {
    int x = 0;  // left edge, pixels from the atlas's left side
    int y = 0;  // top edge, pixels from the atlas's top side
};

struct Atlas {
    Pixmap pixels;
    std::vector<AtlasPlace> places;  // one per picture, in the order given
};

// Each cell is as large as the largest picture plus one transparent pixel, and the atlas
// keeps a one-pixel transparent margin, so no picture touches another or the edge.
// No pictures give a 1x1 transparent atlas.
Atlas build_atlas(const std::vector<const Picture*>& pictures, int columns);

}  // namespace pic
