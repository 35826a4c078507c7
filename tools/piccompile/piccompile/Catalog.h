// Writes the picture catalog: one "img_atlas" group per atlas with one element per picture.
#pragma once

#include <string>
#include <vector>

#include "piccompile/Atlas.h"
#include "piccompile/Picture.h"

namespace pic {

inline constexpr const char* kNormalAtlasCode = "2";
inline constexpr const char* kBigMapAtlasCode = "3";

struct AtlasGroup {
    std::vector<const Picture*> pictures;
    Atlas atlas;  // places[i] belongs to pictures[i]
};

// The whole catalog document as UTF-8 text; the same input always gives the same bytes.
std::string catalog_text(const AtlasGroup& normal, const AtlasGroup& big_maps);

}  // namespace pic
