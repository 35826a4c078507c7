// The writable folder the stage editor works in: the one named by --assets, or by default a
// copy of the shipped catalogs in the user's data folder. The installed files are never edited.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessera {

// The folder the editor works in: `requested` (from --assets), or "editor" in the data folder.
std::filesystem::path EditFolderPath(const std::filesystem::path& requested,
                                     const std::filesystem::path& dataFolder);

// The folder, with Resources/Xml holding the three catalogs (copied from the shipped assets
// where missing); none with a one-line error when it cannot be made or is the shipped folder.
// The program holds the folder's lock (eng::SaveLock) while it prepares and edits it.
std::optional<std::filesystem::path> PrepareEditFolder(const std::filesystem::path& requested,
                                                       const std::filesystem::path& dataFolder,
                                                       const std::filesystem::path& shipped,
                                                       std::string& error);

}  // namespace tessera
