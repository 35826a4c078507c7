// The index of the written sprites: file, size, pivot, pixels per UI unit and nine-slice
// border of each, plus the chapters' palettes, as JSON.
#pragma once

#include <string>
#include <vector>

#include "art/SpriteCatalog.h"

namespace artgen {

std::string IndexJson(const std::vector<art::SpriteAsset>& sprites);

}  // namespace artgen
