// The file stamps that spare the game reading an unchanged catalog again.
#include "game/common/FileStamp.h"

#include <chrono>

namespace {

namespace fs = std::filesystem;

// The coarsest time step of a file system the game may run on (FAT keeps two seconds).
constexpr std::chrono::seconds kTimeStep{2};

}  // namespace

std::optional<FileStamp> FileStamp::Of(const fs::path& file) {
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(file, ec);
    if (ec) {
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        return std::nullopt;
    }
    const bool settled = written + kTimeStep < fs::file_time_type::clock::now();
    return FileStamp{file, written, size, settled};
}

bool FileStamp::Unchanged(const std::optional<FileStamp>& earlier,
                          const std::optional<FileStamp>& now) {
    return earlier && now && earlier->settled && earlier->file == now->file &&
           earlier->written == now->written && earlier->size == now->size;
}
