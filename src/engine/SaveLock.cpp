/*
 * Takes an exclusive, non-blocking flock on a lock file during construction and keeps the
 * descriptor open for as long as the lock is held.
 */
#include "engine/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {

SaveLock::SaveLock(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / "prefs.lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        // Saved before the second open, which can overwrite errno; the reason reports the first
        // failure.
        const int error = errno;
        // A read-only folder may still hold a lock file from before; a lock on it still counts.
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            reason_ = "cannot make " + file.string() + ": " + std::system_category().message(error);
            return;
        }
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    state_ = error == EWOULDBLOCK ? State::Taken : State::Unlocked;
    reason_ = "cannot lock " + file.string() + ": " + std::system_category().message(error);
    ::close(fd_);
    fd_ = -1;
}

SaveLock::~SaveLock() {
    // The descriptor is still open only in the Held state; closing it gives the lock up.
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace eng
