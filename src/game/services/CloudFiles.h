// File operations on the cloud folder, whose content anyone (a sync tool, a peer, a prank) may
// have placed there: nothing here follows a symbolic link, reads only regular files and writes
// through temporary files of the writer's own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cloudfs {

// An open file descriptor, closed with its owner.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset();

  private:
    int fd_ = -1;
};

// What reading one file of the folder gave.
struct ReadResult {
    enum class Kind {
        Read,      // `bytes` holds the whole file
        Missing,   // nothing under that name
        NotAFile,  // a link, a folder, a device...: not read
        TooBig,    // more than the reader's limit: not read
        Failed,    // the system refused (`why` says how)
    };
    Kind kind = Kind::Missing;
    std::string bytes;
    std::string why;  // for every kind but Read and Missing

    bool ok() const { return kind == Kind::Read; }
};
ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes a file whole: a new temporary file beside it (created exclusively, never through a
// link, locked while it is written), flushed, then renamed over `path`.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes, std::string* error);

// Whether a name is one of the temporary files WriteWhole makes.
bool IsOwnTemporary(const std::string& fileName);

// Removes the temporary files of writers that stopped halfway: regular files under the names
// WriteWhole makes that no live writer holds locked, and files under `oldNames` (an older
// game's, which did not lock them) untouched for a few seconds. Gives how many went.
int RemoveDeadTemporaries(const std::filesystem::path& folder,
                          const std::vector<std::string>& oldNames);

// Renames without ever replacing what is at `to`; 0 or the error number.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves `from` into the folder `into` (never through a link) under `name`, or NAME-1,
// NAME-2... when that is taken (`numbered`: always numbered, from NAME-1): nothing already
// there is ever replaced. The name it got, or none (with `error`).
std::optional<std::string> MoveToFreeName(const std::filesystem::path& from,
                                          const std::filesystem::path& into,
                                          const std::string& name, std::string* error,
                                          bool numbered = false);

// An exclusive lock on a lock file that exists only while it is held, so that it never lingers
// in the folder (nor syncs to the peers). Held: `fd` holds it; Busy: another process kept it
// past `wait`; Unsupported: no lock to be had here (`why` says why).
enum class LockState { Held, Busy, Unsupported };
LockState TakeLock(const std::filesystem::path& file, std::chrono::milliseconds wait, UniqueFd& fd,
                   std::string* why);
// Removes the lock file, then lets the lock go.
void ReleaseLock(const std::filesystem::path& file, UniqueFd& fd);

// Whether a file can be made in the folder: one of the writer's own, removed at once.
bool ProbeWritable(const std::filesystem::path& folder, std::string* error);

}  // namespace cloudfs
