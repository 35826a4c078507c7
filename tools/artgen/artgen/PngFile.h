// Writes an art image as a PNG file through SDL2_image.
#pragma once

#include <optional>
#include <string>

#include "art/Image.h"

namespace artgen {

// None on success, otherwise a one-line error naming the file.
std::optional<std::string> WritePng(const art::Image& image, const std::string& path);

}  // namespace artgen
