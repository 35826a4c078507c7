// File operations on the cloud folder that never follow a link.
#include "game/services/CloudFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace cloudfs {

namespace {

// TemporaryBeside builds names from these marks and IsOwnTemporary recognises them by the same
// marks. If they change, leftovers named the old way are no longer recognised as ours.
constexpr const char* kTempMark = ".tessera-";
constexpr const char* kTempEnd = ".tmp";

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

// Temporary names unique to this process and call, so that two writers never share one.
fs::path TemporaryBeside(const fs::path& path) {
    static std::atomic<unsigned long> counter{0};
    // The file lies beside its target because a rename cannot cross file systems. For "save.json"
    // in process 123, the fourth name is ".save.json.tessera-123-4.tmp".
    return path.parent_path() /
           ("." + path.filename().string() + kTempMark + std::to_string(::getpid()) + "-" +
            std::to_string(++counter) + kTempEnd);
}

// Returns 0 or the error number. A write may take only part of the bytes, so each round goes on
// from where the last one stopped.
int WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes nothing without an error is reported as a full disk, otherwise
            // the loop could spin forever.
            return n < 0 ? errno : ENOSPC;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads at most `limit` + 1 bytes, so that a file growing past the limit is caught too.
int ReadUpTo(int fd, std::size_t limit, std::string& out) {
    char buf[65536];
    while (out.size() <= limit) {
        // Inside the loop at least one byte is still wanted, so a read of 0 does mean the end of
        // the file.
        const std::size_t want = std::min(sizeof buf, limit + 1 - out.size());
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return 0;
}

// Flushing the folder makes a rename in it last through a crash. This is a best effort: a folder
// that cannot be opened is passed over.
void SyncFolder(const fs::path& folder) {
    if (const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) {
        ::fsync(dir.get());
    }
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Renames without replacing what is at `to` (relative to `toDir`); 0 or the error number.
int RenameNoReplaceAt(int fromDir, const fs::path& from, int toDir, const char* to) {
#ifndef __EMSCRIPTEN__
    // With this flag the kernel checks for the name and renames in one step, so no other process
    // can slip a file in between.
    if (::renameat2(fromDir, from.c_str(), toDir, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two errors can mean that the file system or the kernel lacks the flag. Any other error
    // is the answer itself, including EEXIST for a taken name.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    // A file system without the flag, or the web's: look first.
    struct stat st {};
    // A symbolic link counts as a taken name even when it points nowhere.
    if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        return EEXIST;
    }
    return ::renameat(fromDir, from.c_str(), toDir, to) == 0 ? 0 : errno;
}

}  // namespace

// Descriptor 0 is a valid one, so -1 marks the empty state. Setting it keeps a second reset from
// closing a number the system has since given to another file.
void UniqueFd::reset() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
}

// The checks are made on the opened descriptor, not on the path, so the file examined is the file
// read even if the name is replaced meanwhile. Bytes are handed out only with the kind Read; an
// empty file is a successful read with no bytes.
ReadResult ReadRegularFile(const fs::path& path, std::size_t maxBytes) {
    ReadResult r;
    // Non-blocking, so that a pipe planted under the name cannot hang the game at the open.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        const int error = errno;
        // With O_NOFOLLOW, opening a link fails with ELOOP, which is reported as not a file rather
        // than as a failure.
        r.kind = error == ENOENT  ? ReadResult::Kind::Missing
                 : error == ELOOP ? ReadResult::Kind::NotAFile
                                  : ReadResult::Kind::Failed;
        r.why = error == ELOOP ? "is a symbolic link" : ErrorText(error);
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.kind = ReadResult::Kind::Failed;
        r.why = ErrorText(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.kind = ReadResult::Kind::NotAFile;
        r.why = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
        return r;
    }
    // An oversized file is turned away before anything is read. The size can still grow after
    // this, so it is checked again after the read.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.kind = ReadResult::Kind::TooBig;
        r.why = "is " + std::to_string(st.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " it may have";
        return r;
    }
    if (const int error = ReadUpTo(fd.get(), maxBytes, r.bytes); error != 0) {
        r.kind = ReadResult::Kind::Failed;
        r.why = ErrorText(error);
        r.bytes.clear();
        return r;
    }
    if (r.bytes.size() > maxBytes) {
        r.kind = ReadResult::Kind::TooBig;
        r.why = "grew past the " + std::to_string(maxBytes) + " bytes it may have";
        r.bytes.clear();
        return r;
    }
    r.kind = ReadResult::Kind::Read;
    return r;
}

// The new content is written to a temporary file, flushed, and renamed over the target, so a
// reader finds either the old file or the whole new one. On failure the target keeps its old
// content.
bool WriteWhole(const fs::path& path, const std::string& bytes, std::string* error) {
    fs::path tmp;
    UniqueFd fd;
    for (int tries = 0; tries < 100 && !fd; ++tries) {
        tmp = TemporaryBeside(path);
        fd = UniqueFd(
            ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        // Only a taken name is worth another try, as the next one has a higher counter; other
        // errors would come back each time.
        if (!fd && errno != EEXIST) {
            break;
        }
    }
    const auto fail = [&](const char* what, int code) {
        if (error != nullptr) {
            *error = std::string(what) + " " + tmp.string() + ": " + ErrorText(code);
        }
        return false;
    };
    if (!fd) {
        return fail("cannot create", errno);
    }
    // Locked while it is written: the start-up sweep leaves a live writer's file alone.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    int code = WriteAll(fd.get(), bytes);
    const char* what = "cannot write";
    // The flush must come before the rename, or a crash could leave the target's name on a file
    // whose bytes never reached the disk.
    if (code == 0 && ::fsync(fd.get()) != 0) {
        code = errno;
        what = "cannot flush";
    }
    // The rename replaces a link under the name itself, never what it points to.
    if (code == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) {
        code = errno;
        what = "cannot rename";
    }
    if (code != 0) {
        ::unlink(tmp.c_str());
        return fail(what, code);
    }
    SyncFolder(path.parent_path());
    return true;
}

// Accepts a dot, at least one character, the mark, digits, a dash, digits and the ending. In
// ".save.json.tessera-123-4.tmp" the part checked for digits is "123-4". The last mark in the name
// counts, so a target whose own name contains the mark is still read properly.
bool IsOwnTemporary(const std::string& name) {
    const std::size_t mark = name.rfind(kTempMark);
    const std::size_t endLength = std::strlen(kTempEnd);
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2 ||
        name.size() < endLength ||
        name.compare(name.size() - endLength, endLength, kTempEnd) != 0) {
        return false;
    }
    const std::size_t from = mark + std::strlen(kTempMark);
    if (from + endLength > name.size()) {
        return false;
    }
    const std::string_view numbers(name.data() + from, name.size() - endLength - from);
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && IsDigits(numbers.substr(0, dash)) &&
           IsDigits(numbers.substr(dash + 1));
}

namespace {

// Whether a temporary file's writer is gone: it holds no lock on it, or (an older writer, or a
// file system without locks) it has not touched it for a while.
bool WriterIsGone(int fd, bool locksItsFiles) {
    constexpr long kQuietSeconds = 10;
    // Getting the lock shows that no live writer holds it. It stays with the caller's descriptor,
    // so it is still held while the file is being removed.
    if (locksItsFiles && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno == EWOULDBLOCK) {
        return false;
    }
    struct stat st {};
    // A file last written 4 seconds ago is kept, one from 12 seconds ago counts as abandoned. If
    // its state cannot be read, it is kept.
    return ::fstat(fd, &st) == 0 && ::time(nullptr) - st.st_mtime >= kQuietSeconds;
}

}  // namespace

// Returns how many files were removed. Names of our own pattern get the lock test, while those
// from oldNames go without it. A folder that cannot be listed ends the loop without an exception.
int RemoveDeadTemporaries(const fs::path& folder, const std::vector<std::string>& oldNames) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool own = IsOwnTemporary(name);
        if (!own && std::find(oldNames.begin(), oldNames.end(), name) == oldNames.end()) {
            continue;
        }
        const UniqueFd fd(
            ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        // A matching name is not enough: links, folders and pipes are passed over, and so is a
        // file whose writer may still be at work.
        if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            !WriterIsGone(fd.get(), own)) {
            continue;
        }
        removed += ::unlink(it->path().c_str()) == 0;
    }
    return removed;
}

int RenameNoReplace(const fs::path& from, const fs::path& to) {
    return RenameNoReplaceAt(AT_FDCWD, from, AT_FDCWD, to.c_str());
}

// Returns the bare name the file got, not its path. With "a" and "a-1" taken, "a" becomes "a-2";
// with numbered set, the plain name is not tried and counting starts at "a-1".
std::optional<std::string> MoveToFreeName(const fs::path& from, const fs::path& into,
                                          const std::string& name, std::string* error,
                                          bool numbered) {
    // The folder is opened once, never through a link: a link swapped in for it would carry
    // the file elsewhere.
    const UniqueFd dir(::open(into.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir) {
        if (error != nullptr) {
            *error = into.string() + " is not a folder we can use: " + ErrorText(errno);
        }
        return std::nullopt;
    }
    for (unsigned n = numbered ? 1 : 0; n < 100000; ++n) {
        const std::string candidate = n == 0 ? name : name + "-" + std::to_string(n);
        const int code = RenameNoReplaceAt(AT_FDCWD, from, dir.get(), candidate.c_str());
        if (code == 0) {
            return candidate;
        }
        // A taken name leads on to the next number. Any other error would meet each candidate
        // alike, so the search ends there.
        if (code != EEXIST && code != ENOTEMPTY) {
            if (error != nullptr) {
                *error = "cannot move " + from.string() + " into " + into.string() + ": " +
                         ErrorText(code);
            }
            return std::nullopt;
        }
    }
    if (error != nullptr) {
        *error = "no free name left for " + name + " in " + into.string();
    }
    return std::nullopt;
}

namespace {

// Device and inode together identify a file. False also when the name is gone or now belongs to a
// link.
bool SameFile(int fd, const fs::path& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

// The caller's descriptor is set only when the result is Held. A wait of 0 still makes one attempt
// before Busy is returned, and the steady clock keeps the deadline clear of changes to the system
// time.
LockState TakeLock(const fs::path& file, std::chrono::milliseconds wait, UniqueFd& fd,
                   std::string* why) {
    constexpr auto kPoll = std::chrono::milliseconds(1);
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // The file is opened afresh in each round, since the name may by now stand for a newer
        // file than the one tried before.
        UniqueFd f(
            ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644));
        if (!f) {
            if (why != nullptr) {
                *why = "cannot be made (" + ErrorText(errno) + ")";
            }
            return LockState::Unsupported;
        }
        if (::flock(f.get(), LOCK_EX | LOCK_NB) == 0) {
            // The holder before us may have removed the file as it let go: then this lock is
            // on a file nobody else sees, and the one under the name must be taken instead.
            if (SameFile(f.get(), file)) {
                fd = std::move(f);
                return LockState::Held;
            }
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            if (why != nullptr) {
                *why = "cannot be locked (" + ErrorText(errno) + ")";
            }
            return LockState::Unsupported;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return LockState::Busy;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

// The name is removed while the lock is still held. The other way round, a newcomer could lock the
// file just before it is unlinked, and a third process could then create and lock another under
// the same name. Without a held descriptor the file is left alone.
void ReleaseLock(const fs::path& file, UniqueFd& fd) {
    if (fd) {
        ::unlink(file.c_str());
    }
    fd.reset();
}

bool ProbeWritable(const fs::path& folder, std::string* error) {
    // The name follows the pattern of our temporaries, so a probe left behind by a crash can be
    // swept up by RemoveDeadTemporaries.
    const fs::path tmp = TemporaryBeside(folder / ".signin-probe");
    const UniqueFd fd(
        ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) {
        if (error != nullptr) {
            *error = "cannot create " + tmp.string() + ": " + ErrorText(errno);
        }
        return false;
    }
    // Creating a file can succeed on a full disk, so a few bytes are written as well. The probe is
    // unlinked whether or not that worked.
    const int code = WriteAll(fd.get(), "ok");
    ::unlink(tmp.c_str());
    if (code != 0 && error != nullptr) {
        *error = "cannot write " + tmp.string() + ": " + ErrorText(code);
    }
    return code == 0;
}

}  // namespace cloudfs
