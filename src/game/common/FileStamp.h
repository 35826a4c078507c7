// How a file looked at one moment (where it is, when it was last written, its size): enough to
// tell, without reading it, that it is surely unchanged since.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

struct FileStamp {
    std::filesystem::path file;
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    // Taken long enough after the last write that any later write shows in `written`: a file
    // written again within the file system's time step keeps its time, and maybe its size.
    bool settled = false;

    // The file as it is now; none when it cannot be looked at.
    static std::optional<FileStamp> Of(const std::filesystem::path& file);
    // Whether the file is surely as it was when `earlier` was taken, `now` being how it is now.
    static bool Unchanged(const std::optional<FileStamp>& earlier,
                          const std::optional<FileStamp>& now);
};
