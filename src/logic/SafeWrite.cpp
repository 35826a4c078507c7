#include "logic/SafeWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tessera::editor {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

// Owns an open file descriptor.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes it now: 0, or the error number of a close that failed (a write that never landed).
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_ = -1;
};

constexpr std::string_view kTemporaryMark = ".tmp-";

// A temporary file beside the target under a name no other writer has (this process's id and
// the first free number), removed again unless it took the target's place.
class Temporary {
  public:
    explicit Temporary(const fs::path& target) {
        for (unsigned n = 1; n < 1000; ++n) {
            path_ = target.string() + std::string(kTemporaryMark) + std::to_string(::getpid()) +
                    "-" + std::to_string(n);
            file_ = FileHandle(
                ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
            if (file_.ok() || errno != EEXIST) {
                break;
            }
        }
        error_ = file_.ok() ? 0 : errno;
    }
    // Only a file this writer made is removed: a name it found taken is another's.
    ~Temporary() {
        if (made() && !placed_) {
            ::unlink(path_.c_str());
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // 0 once the file is made, else the error number.
    int error() const { return error_; }
    bool made() const { return error_ == 0; }
    FileHandle& file() { return file_; }
    int PlaceAt(const fs::path& target) {
        if (std::rename(path_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        placed_ = true;
        return 0;
    }

  private:
    std::string path_;
    FileHandle file_;
    int error_ = 0;
    bool placed_ = false;
};

// Writes everything: 0, or the error number.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : ENOSPC;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// The whole file from its start: 0, or the error number.
int ReadBack(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : 0;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Why what came back from the disk must not replace the old file, or empty.
std::string ReadBackProblem(std::string_view written, std::string_view text,
                            const ReadBackCheck& check) {
    if (written.size() != text.size()) {
        return "it read back as " + std::to_string(written.size()) + " bytes of the " +
               std::to_string(text.size()) + " written";
    }
    if (written != text) {
        return "it read back changed";
    }
    const std::string rejected = check ? check(written) : std::string();
    return rejected.empty() ? rejected : "it does not read back whole: " + rejected;
}

// The rename itself reaches the disk with the folder.
void FlushFolder(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.ok()) {
        ::fsync(dir.get());
    }
}

// The process that made a temporary file of ours ("name.tmp-PID-N"), or 0 for another file.
long WriterOf(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos) {
        return 0;
    }
    const char* digits = name.c_str() + mark + kTemporaryMark.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || end[1] == '\0') {
        return 0;
    }
    const char* number = end + 1;
    std::strtol(number, &end, 10);
    return *end == '\0' && pid > 0 ? pid : 0;
}

}  // namespace

std::string WriteFileWhole(const fs::path& path, std::string_view text,
                           const ReadBackCheck& check) {
    const auto failed = [&path](int error, const char* step) {
        return "cannot write " + path.string() + ": " + ErrorText(error) + " (" + step + ")";
    };
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
    }
    Temporary temp(path);
    if (temp.error() != 0) {
        return failed(temp.error(), "making its temporary file");
    }
    if (const int error = WriteAll(temp.file().get(), text); error != 0) {
        return failed(error, "writing");
    }
    if (::fsync(temp.file().get()) != 0) {
        return failed(errno, "flushing");
    }
    std::string written;
    if (const int error = ReadBack(temp.file().get(), written); error != 0) {
        return failed(error, "reading it back");
    }
    if (const std::string problem = ReadBackProblem(written, text, check); !problem.empty()) {
        return "cannot write " + path.string() + ": " + problem + "; nothing was replaced";
    }
    if (const int error = temp.file().Close(); error != 0) {
        return failed(error, "closing");
    }
    if (const int error = temp.PlaceAt(path); error != 0) {
        return failed(error, "renaming it into place");
    }
    FlushFolder(path);
    return {};
}

std::string CopyFileWhole(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        return "cannot read " + from.string() + ": " + ErrorText(errno);
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return "cannot read " + from.string() + ": " + ErrorText(errno);
    }
    return WriteFileWhole(to, bytes);
}

void RemoveDeadTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = WriterOf(it->path().filename().string());
        if (pid > 0 && it->is_regular_file(ec) && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
            errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace tessera::editor
