// Enlarged PNG previews of big maps, for looking at the scenes while drawing them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bigmap/BigMap.h"

namespace bigmap {

// One map, each pixel a scale x scale square, with the zone borders drawn in when asked.
// Returns an empty text on success, otherwise the reason.
std::string save_preview(const BigMap& map, const std::filesystem::path& file, int scale,
                         bool zone_lines);
// Several maps side by side, `columns` to a row.
std::string save_sheet(const std::vector<const BigMap*>& maps, const std::filesystem::path& file,
                       int scale, int columns);

}  // namespace bigmap
