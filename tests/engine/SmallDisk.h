// A small tmpfs mounted on a folder, for the full-disk and read-only cases of the save tests.
// Mounting needs root; without it (or where mounting is refused) the case is skipped with the
// reason.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace tessera_test {

class SmallDisk {
  public:
    SmallDisk(const std::filesystem::path& dir, std::size_t bytes) : dir_(dir) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (::geteuid() != 0) {
            why_not_ = "mounting a small tmpfs needs root (running as uid " +
                       std::to_string(::geteuid()) + ")";
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_not_ = "cannot mount a tmpfs here: " + std::system_category().message(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(dir_.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }

    bool set_read_only(bool read_only) {
        const unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", flags, nullptr) == 0;
    }
    // Fills every free byte with a filler file.
    void fill() {
        std::ofstream out(dir_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
        out.close();
        // What the buffered stream could not place, byte by byte.
        std::ofstream tail(dir_ / "filler2", std::ios::binary);
        while (tail.put('x') && tail.flush()) {
        }
    }
    void free_space() {
        std::error_code ec;
        std::filesystem::remove(dir_ / "filler", ec);
        std::filesystem::remove(dir_ / "filler2", ec);
    }

  private:
    std::filesystem::path dir_;
    bool mounted_ = false;
    std::string why_not_;
};

// A folder the store cannot write to. Root writes through permission bits, so for root it is a
// read-only tmpfs over the folder; for anyone else the folder's own permissions. `prepare`
// fills the folder while it is still writable.
class ReadOnlyFolder {
  public:
    ReadOnlyFolder(const std::filesystem::path& dir, const std::function<void()>& prepare)
        : dir_(dir) {
        if (::geteuid() == 0) {
            disk_ = std::make_unique<SmallDisk>(dir, 1u << 20);
            if (!disk_->mounted()) {
                why_not_ = disk_->why_not();
                return;
            }
            prepare();
            if (!disk_->set_read_only(true)) {
                why_not_ =
                    "cannot remount the tmpfs read-only: " + std::system_category().message(errno);
            }
            return;
        }
        prepare();
        std::filesystem::permissions(
            dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    ~ReadOnlyFolder() {
        if (!disk_) {
            std::error_code ec;
            std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty when the folder is read-only now.
    const std::string& why_not() const { return why_not_; }
    // Makes it writable again.
    void release() {
        if (disk_) {
            disk_->set_read_only(false);
        } else {
            std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        }
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<SmallDisk> disk_;
    std::string why_not_;
};

}  // namespace tessera_test
