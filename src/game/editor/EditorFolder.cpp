#include "game/editor/EditorFolder.h"

#include "logic/SafeWrite.h"

namespace tessera {

namespace fs = std::filesystem;

fs::path EditFolderPath(const fs::path& requested, const fs::path& dataFolder) {
    return requested.empty() ? dataFolder / "editor" : requested;
}

std::optional<fs::path> PrepareEditFolder(const fs::path& requested, const fs::path& dataFolder,
                                          const fs::path& shipped, std::string& error) {
    const fs::path folder = EditFolderPath(requested, dataFolder);
    std::error_code ec;
    if (fs::exists(folder, ec) && fs::equivalent(folder, shipped, ec)) {
        error = "the editor does not write the shipped catalogs in " + shipped.string() +
                "; give another folder with --assets";
        return std::nullopt;
    }
    const fs::path xml = folder / "Resources" / "Xml";
    fs::create_directories(xml, ec);
    if (ec) {
        error = "cannot make the editor's folder " + xml.string() + ": " + ec.message();
        return std::nullopt;
    }
    // What a kill during an earlier copy or save left; the folder's lock keeps other editors
    // out, and a running writer's files are kept anyway.
    editor::RemoveDeadTemporaries(xml);
    for (const char* name : {"imgInfo.xml", "tileInfo.xml", "stageInfo.xml"}) {
        const fs::path own = xml / name;
        if (fs::exists(own, ec)) {
            continue;
        }
        // Whole under its own name or not there at all: a half copy would be kept by every later
        // start.
        if (const std::string failed =
                editor::CopyFileWhole(shipped / "Resources" / "Xml" / name, own);
            !failed.empty()) {
            error = "cannot copy " + std::string(name) + " into " + xml.string() + ": " + failed;
            return std::nullopt;
        }
    }
    return folder;
}

}  // namespace tessera
