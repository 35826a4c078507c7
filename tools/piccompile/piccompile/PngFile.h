// Reads and writes RGBA PNG files through SDL2_image, pixels copied exactly.
#pragma once

#include <optional>
#include <string>

#include "piccompile/Pixmap.h"

namespace pic {

// Returns an error text, or nothing on success.
std::optional<std::string> save_png(const Pixmap& pixels, const std::string& path);

// Returns nothing when the file cannot be read as an image.
std::optional<Pixmap> load_png(const std::string& path);

}  // namespace pic
