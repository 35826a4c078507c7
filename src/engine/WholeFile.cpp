// One read of a whole file, straight into a string of the file's size.
#include "engine/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {

namespace {

// The open file, closed however the read ends.
class OpenFile {
  public:
    explicit OpenFile(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }

  private:
    int fd_;
};

// Bytes read into `to`, 0 at the end, -1 on an error (in errno); an interrupted read goes on.
ssize_t read_some(int fd, char* to, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, to, size);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

std::nullopt_t failed(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return std::nullopt;
}

std::nullopt_t failed_with_errno(std::string* error) {
    return failed(error, std::system_category().message(errno));
}

std::nullopt_t too_large(std::string* error, std::uintmax_t max_bytes) {
    return failed(error, "larger than " + std::to_string(max_bytes) + " bytes");
}

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::string* error,
                                           std::uintmax_t max_bytes) {
    const OpenFile file(path);
    if (file.fd() < 0) {
        return failed_with_errno(error);
    }
    // The size the file has now; one that grows meanwhile (or tells no size, as /proc's files)
    // is read on in chunks.
    std::string text;
    struct stat st {};
    if (::fstat(file.fd(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
            return too_large(error, max_bytes);
        }
        text.resize(static_cast<std::size_t>(st.st_size));
    }
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read_some(file.fd(), text.data() + got, text.size() - got);
        if (n < 0) {
            return failed_with_errno(error);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    char chunk[65536];
    for (;;) {
        const ssize_t n = read_some(file.fd(), chunk, sizeof chunk);
        if (n < 0) {
            return failed_with_errno(error);
        }
        if (n == 0) {
            return text;
        }
        if (static_cast<std::uintmax_t>(n) > max_bytes - text.size()) {
            return too_large(error, max_bytes);
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace eng
