// Every sprite of the kit that does not depend on a shape, with the file name, pivot, scale and
// nine-slice border the game should load it with. Blocks and slot markers are not here: the
// game draws them for each shape with BlockPainter.
#pragma once

#include <string>
#include <vector>

#include "art/Geometry.h"
#include "art/Image.h"

namespace art {

struct SpriteAsset {
    std::string name;  // file path below the art folder, without ".png"
    std::string use;   // what the game shows it for
    Image image;
    Vec pivot{0.5f, 0.5f};  // (0, 0) is the lower-left corner
    float pixelsPerUnit = 2;
    // Nine-slice borders in pixels: left, bottom, right, top; all zero for a plain sprite.
    float border[4] = {0, 0, 0, 0};
};

std::vector<SpriteAsset> StaticSprites();

}  // namespace art
