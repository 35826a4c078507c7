// A checked picture ready for the atlas: its key, names, pixels and, for big maps, zones.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "piccompile/Diagnostic.h"
#include "piccompile/PicSource.h"
#include "piccompile/PictureKey.h"
#include "piccompile/Pixmap.h"

namespace pic {

struct Picture {
    std::string path;
    int key = 0;
    KeyInfo info;
    std::array<std::string, kLanguageCount> names;
    Pixmap pixels;
    int zoneSide = 0;                   // 0 for a normal picture
    std::vector<int> completeDivision;  // ascending; big maps only
};

struct CheckedPicture {
    std::optional<Picture> picture;
    std::optional<Diagnostic> error;
};

// Applies the rules that depend on the key (size, zones, coverage of every row and column,
// the chapter folder and file name) and turns the rows into pixels.
CheckedPicture check_source(const PicSource& src);

}  // namespace pic
