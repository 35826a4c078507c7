// Replaces a file so that a crash or a kill at any moment leaves either the old file or the
// new one, whole: the text goes to a temporary file beside it, reaches the disk, then takes
// the old file's name in one rename.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessera::editor {

// Empty on success, else one line saying what failed (the old file is then untouched).
std::string WriteFileWhole(const std::filesystem::path& path, std::string_view text);

}  // namespace tessera::editor
