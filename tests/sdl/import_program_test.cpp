// tessera-stagegen --import run as an author runs it, on a folder of catalogs it must not spoil:
// killed at any moment of its work, the folder still takes the next import; a picture file that
// would cost more than any stage is worth is refused before it is decoded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameProgram.h"
#include "ScratchDir.h"
#include "engine/TracedChild.h"
#include "engine/sdl/ImageFiles.h"
#include "logic/MapCatalog.h"
#include "logic/StageCatalog.h"

namespace {

namespace fs = std::filesystem;
using namespace tessera_test;

// A 2 x 2 picture, the smallest stage there is.
std::string Dot(const ScratchDir& dir) {
    const std::string png = dir.file("dot.png");
    EXPECT_TRUE(
        eng::sdl::save_png(eng::Texture(2, 2, std::vector<eng::Rgba8>(4, {9, 9, 9, 255})), png));
    return png;
}

// The folder's catalogs read whole with the game's readers, `key` among their pictures and
// stages, and no temporary file is left beside them.
void ExpectWholeFolder(const std::string& folder, const std::string& key) {
    const auto maps =
        ReadMapCatalog(read_file(folder + "/Resources/Xml/imgInfo.xml"), SystemLanguage::English);
    ASSERT_TRUE(maps) << maps.error();
    EXPECT_NE(maps.value().find(key), nullptr);
    const auto stages = ReadStageCatalog(read_file(folder + "/Resources/Xml/stageInfo.xml"));
    ASSERT_TRUE(stages) << stages.error();
    EXPECT_NE(stages.value().find(key), nullptr);
    for (const char* sub : {"/Resources/Xml", "/Resources/Atlas"}) {
        for (const auto& entry : fs::directory_iterator(folder + sub)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << entry.path();
        }
    }
}

// A kill before any of the import's file changes, from the first copy of the shipped catalogs
// and atlases into a fresh folder to the last catalog it writes, leaves a folder that takes the
// next import whole, with nothing else left in it.
TEST(ImportProgram, AKillAtAnyMomentLeavesAFolderTheNextImportTakes) {
    if (!kCanTraceCalls) {
        GTEST_SKIP() << "tracing the importer's calls is done on x86-64 only";
    }
    const ScratchDir dir;
    const std::string folder = dir.file("folder");
    const std::string dot = Dot(dir);
    const auto import = [&](const std::string& key) {
        return std::vector<std::string>{
            stagegen_program(), "--assets", folder, "--import", dot, "--key", key};
    };
    Launch next;
    next.args = import("1098");
    const int last = KillAtEachChange(import("1099"), [&](int n) {
        SCOPED_TRACE("killed before change " + std::to_string(n));
        const Finished run = run_program(next, std::chrono::seconds(60));
        EXPECT_EQ(run.code, 0) << run.err;
        ExpectWholeFolder(folder, "1098");
        fs::remove_all(folder);
    });
    EXPECT_EQ(last, 0);
    ExpectWholeFolder(folder, "1099");
}

std::string Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) {
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
        }
    }
    crc ^= 0xffffffffu;
    return {static_cast<char>(crc >> 24), static_cast<char>(crc >> 16), static_cast<char>(crc >> 8),
            static_cast<char>(crc)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    const auto n = static_cast<std::uint32_t>(data.size());
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                       static_cast<char>(n >> 8), static_cast<char>(n)} +
           type + data + Crc32(type + data);
}

// A PNG file whose header says `side` x `side` RGBA pixels, with hardly any data behind it: a
// decoder sets aside the whole picture before it finds the data missing.
std::string Bomb(std::uint32_t side) {
    const std::string word = {static_cast<char>(side >> 24), static_cast<char>(side >> 16),
                              static_cast<char>(side >> 8), static_cast<char>(side)};
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           Chunk("IHDR", word + word + std::string("\x08\x06\x00\x00\x00", 5)) +
           Chunk("IDAT", std::string("\x78\x9c\x63\x00\x00", 5)) + Chunk("IEND", "");
}

std::map<std::string, std::string> FilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = read_file(entry.path().string());
        }
    }
    return files;
}

// A picture file too large for any stage is refused from its size or its header alone, in one
// line, before it is decoded (the importer runs with little memory here: decoding the picture
// its header gives would need gigabytes), and the folder keeps what it had.
TEST(ImportProgram, APictureTooLargeIsRefusedBeforeItIsDecoded) {
    const ScratchDir dir;
    const std::string folder = dir.file("folder");
    const auto import = [&](const std::string& png) {
        Launch launch;
        launch.args = {"/bin/sh",
                       "-c",
                       "ulimit -v 524288 && exec \"$@\"",
                       "sh",
                       stagegen_program(),
                       "--assets",
                       folder,
                       "--import",
                       png};
        return run_program(launch, std::chrono::seconds(60));
    };
    const Finished first = import(Dot(dir));
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string bomb = dir.file("bomb.png");
    std::ofstream(bomb, std::ios::binary) << Bomb(30000);
    // A picture the importer takes, with 17 MB after its end.
    const std::string padded = dir.file("padded.png");
    fs::copy_file(Dot(dir), padded);
    fs::resize_file(padded, 17u << 20);
    const struct {
        std::string file;
        std::string line;
    } rows[] = {
        {bomb, bomb + " is 30000x30000 pixels; a picture to import is at most 4096 pixels a side"},
        {padded, padded + " is 17 MB; a picture to import is at most 16 MB"},
    };
    const auto before = FilesIn(folder);
    for (const auto& row : rows) {
        const Finished run = import(row.file);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "tessera-stagegen: " + row.line + "\n");
        EXPECT_TRUE(FilesIn(folder) == before);
    }
}

}  // namespace
