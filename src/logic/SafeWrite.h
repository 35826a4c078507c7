// Replaces a file so that a crash or a kill at any moment leaves either the old file or the
// new one, whole, and so that two writers of one file never mix their bytes: the text goes to a
// temporary file of this writer's own beside it, reaches the disk, is read back and checked,
// then takes the old file's name in one rename.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tessera::editor {

// Empty when `written`, the file as read back from the disk, may replace the old one; else why
// not, in a few words.
using ReadBackCheck = std::function<std::string(std::string_view written)>;

// Empty on success, else one line saying what failed (the old file is then untouched). The
// temporary file is never reached through a link, and a link at `path` is replaced, not followed.
std::string WriteFileWhole(const std::filesystem::path& path, std::string_view text,
                           const ReadBackCheck& check = {});

// Copies a file in the same way: a kill never leaves half of it under its own name. Empty on
// success, else one line.
std::string CopyFileWhole(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the temporary files in `folder` that writers killed before their rename left, and
// leaves those of writers still running.
void RemoveDeadTemporaries(const std::filesystem::path& folder);

}  // namespace tessera::editor
