#include "engine/SaveLock.h"
#include "engine/WebCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {

#ifdef __EMSCRIPTEN__

// One tab at a time plays the game: the page holds a Web Lock for as long as it is open, and a
// catalog folder is never edited in the browser.
SaveLock::SaveLock(const std::filesystem::path& dir, Target target) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    switch (target == Target::Folder ? web::LockState::None : web::save_lock_state()) {
        case web::LockState::Held:
            state_ = State::Held;
            break;
        case web::LockState::Taken:
            state_ = State::Taken;
            reason_ = "another tab holds the game";
            break;
        case web::LockState::None:
            reason_ = "the browser has no Web Locks";
            break;
    }
}

SaveLock::~SaveLock() = default;

#else

namespace {

std::string error_text(int error) {
    return std::system_category().message(error);
}

// The open lock file, or -1 with `reason` set.
int open_lock_file(const std::filesystem::path& file, std::string& reason) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        // A read-only folder may still hold a lock file from before; a lock on it still counts.
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            reason = "cannot make " + file.string() + ": " + error_text(error);
        }
    }
    return fd;
}

// The folder itself, opened to be locked, or -1 with `reason` set.
int open_folder(const std::filesystem::path& dir, std::string& reason) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot open " + dir.string() + ": " + error_text(errno);
    }
    return fd;
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& dir, Target target) {
    if (target == Target::SaveFile) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
    }
    const std::filesystem::path file = target == Target::Folder ? dir : dir / "prefs.lock";
    fd_ = target == Target::Folder ? open_folder(dir, reason_) : open_lock_file(file, reason_);
    if (fd_ < 0) {
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    state_ = error == EWOULDBLOCK ? State::Taken : State::Unlocked;
    reason_ = "cannot lock " + file.string() + ": " + error_text(error);
    ::close(fd_);
    fd_ = -1;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

#endif

}  // namespace eng
