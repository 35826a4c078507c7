// tessera-stagegen --import run as an author runs it, on a folder of catalogs it must not spoil:
// killed at any moment of its work, the folder still takes the next import.
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
