// Turns a big map into the text of its picture source file and names that file.
#pragma once

#include <filesystem>
#include <string>

#include "bigmap/BigMap.h"

namespace bigmap {

// Lists only the colours the grid uses, in palette order.
std::string pic_text(const BigMap& map);
// <root>/ch<chapter>/<key>.pic
std::filesystem::path pic_path(const std::filesystem::path& root, const BigMap& map);

}  // namespace bigmap
