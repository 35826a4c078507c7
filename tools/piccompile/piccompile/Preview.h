// Enlarged views of the pictures for checking them by eye: one PNG per picture and one
// contact sheet per chapter, pixels drawn as squares on a checkerboard.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "piccompile/Picture.h"
#include "piccompile/Pixmap.h"

namespace pic {

// Each pixel becomes a scale x scale square; big maps get their zone lines drawn and
// their complete zones dimmed.
Pixmap enlarged(const Picture& picture, int scale);

// Writes <key>.png for every picture and normal-ch<N>.png / bigmap-ch<N>.png sheets
// (normal sheets show one page of twelve per row). Returns an error text on failure.
std::optional<std::string> write_previews(const std::vector<Picture>& pictures,
                                          const std::string& dir);

}  // namespace pic
