// Drawing one image onto another, scaled, turned and tinted as the game's UI would show it;
// used to build icons and preview sheets from the kit's own sprites.
#pragma once

#include "art/Color.h"
#include "art/Geometry.h"
#include "art/Image.h"

namespace art {

struct Placement {
    Vec at;           // where the pivot lands, in target pixels
    float width = 0;  // drawn size in target pixels
    float height = 0;
    float turn = 0;         // degrees, counter-clockwise on screen
    Vec pivot{0.5f, 0.5f};  // (0, 0) is the lower-left corner, (1, 1) the upper right
};

// Bilinear sampling; the tint multiplies the source like a UI image colour does.
void DrawImage(Image& target, const Image& source, const Placement& placement, Color tint = kWhite);

}  // namespace art
