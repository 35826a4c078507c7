// Fuzzes the cloud folder's readers on a folder of its own: the achievements file, a saved
// game with its metadata and a sync tool's conflict copy with its own, given as one input cut
// at NUL bytes. The saved game read is stored as the game would store it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/CloudFolderClient.h"
#include "logic/MemoryPrefs.h"
#include "logic/ProgressRecord.h"

namespace {

namespace fs = std::filesystem;

// The files the input fills, in order.
constexpr const char* kFiles[] = {"achievements.json", "GameDB", "GameDB.json",
                                  "GameDB.sync-conflict-1", "GameDB.sync-conflict-1.json"};

std::vector<std::string_view> Parts(std::string_view input) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; parts.size() < std::size(kFiles);) {
        const std::size_t nul = input.find('\0', start);
        parts.push_back(input.substr(start, nul == std::string_view::npos ? nul : nul - start));
        if (nul == std::string_view::npos) {
            break;
        }
        start = nul + 1;
    }
    return parts;
}

// A folder of this process's own, made for every input and removed after it (libFuzzer ends
// without running exit handlers, so nothing is left for the end).
const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("tessera-fuzz-cloud-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    const std::vector<std::string_view> parts = Parts(input);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::ofstream(Folder() / kFiles[i], std::ios::binary)
            .write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
    }
    CloudFolderClient client(Folder());
    std::string error;
    if (!client.Authenticate(&error)) {
        std::abort();  // the folder is ours and writable
    }
    for (const auto& [id, achievement] : client.Achievements(&error)) {
        if (achievement.progress < 0 || achievement.progress > 100) {
            std::abort();
        }
    }
    (void)client.ReadMetadata("GameDB");
    const auto saved = client.OpenAndRead("GameDB", &error);
    if (saved) {
        MemoryPrefs prefs;
        ProgressRecord record;
        (void)record.StringToGameData(*saved, prefs);
    }
    (void)client.ReportProgress("achievement_first_step", 50, "now", &error);
    fs::remove_all(Folder(), ec);
    return 0;
}
