// The parts of the picture catalog ("Xml/imgInfo") the stage generator needs: each picture's
// key, kind and place in its atlas, and for big maps the zone side and the zones not played.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::stagegen {

struct PictureEntry {
    std::string key;
    bool bigMap = false;
    int width = 0;
    int height = 0;
    int xPos = 0;  // left edge in the atlas, pixels
    int yPos = 0;  // top edge in the atlas, pixels from the top
    int size = 0;  // big maps: side of one zone
    std::vector<int> completeDivision;
};

// Reads the catalog strictly: a missing or non-numeric attribute is an error naming the line.
std::optional<std::vector<PictureEntry>> ParseImgInfo(std::string_view xml, std::string* error);

}  // namespace tessera::stagegen
