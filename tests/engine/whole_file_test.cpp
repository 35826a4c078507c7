// Reading a whole file: every byte of it, a size limit, files that tell no size, and the reason
// a read failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/WholeFile.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("tessera-wholefile-" + std::to_string(::getpid()));
    Scratch() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
};

// Past the size of one chunk, with every byte value: zeros, and line ends a text read would change.
std::string Binary() {
    std::string bytes;
    for (int i = 0; i < 200000; ++i) {
        bytes += static_cast<char>((i * 7) % 256);
    }
    return bytes;
}

TEST(WholeFile, ReadsEveryByteOrSaysWhyNot) {
    const Scratch s;
    const struct {
        const char* name;
        fs::path path;
        std::uintmax_t limit;
        std::optional<std::string> text;
        const char* error;
    } cases[] = {
        {"binary", s.Write("binary", Binary()), eng::any_size, Binary(), ""},
        {"empty", s.Write("empty", ""), eng::any_size, "", ""},
        {"at the limit", s.Write("ten", "0123456789"), 10, "0123456789", ""},
        {"over the limit", s.Write("eleven", "0123456789a"), 10, std::nullopt,
         "larger than 10 bytes"},
        {"missing", s.dir / "missing", eng::any_size, std::nullopt, "No such file or directory"},
        {"a folder", s.dir, eng::any_size, std::nullopt, "Is a directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto text = eng::read_whole_file(c.path, &error, c.limit);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// /proc's files say they are empty; they are read on to their end, and the limit still holds.
TEST(WholeFile, AFileThatTellsNoSizeIsReadToItsEnd) {
    const auto status = eng::read_whole_file("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->starts_with("Name:")) << *status;
    EXPECT_NE(status->find("\nPid:"), std::string::npos);
    std::string error;
    EXPECT_FALSE(eng::read_whole_file("/proc/self/status", &error, 8));
    EXPECT_EQ(error, "larger than 8 bytes");
}

}  // namespace
