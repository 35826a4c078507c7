// The game scene under load: loading a 9 x 9 stage (with the stage catalog read again from a
// catalog of 1,500 stages), one frame while a block is dragged over the largest board, and the
// heap allocations of one drag event.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Driver.h"
#include "engine/WholeFile.h"
#include "engine/World.h"
#include "engine/sdl/ImageFiles.h"
#include "game/Game.h"
#include "game/common/DataBase.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"
#include "game/play/TileMove.h"

#include "AllocationCounter.h"

using bench::allocations;

namespace {

namespace fs = std::filesystem;

// The test catalog with its stage catalog grown to 1,500 stages.
fs::path BigCatalog() {
    // The process id in the name keeps two benchmark runs on one machine out of each other's
    // folder. Within one process the path is the same each time, so only one Game may exist at
    // once.
    const fs::path dir =
        fs::temp_directory_path() / ("tessera-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(fs::path(TESSERA_TEST_DATA) / "catalog", dir, fs::copy_options::recursive);
    const fs::path stages = dir / "Resources" / "Xml" / "stageInfo.xml";
    std::string xml = eng::read_whole_file(stages).value_or("");
    std::string extra;
    // The size test holds only on the first pass, so the count decides: i runs from 0 to 1489 and
    // adds 1,490 stages with keys 20000 to 21489.
    for (int i = 0; extra.size() < 1 || i < 1490; ++i) {
        extra += "  <stage key=\"" + std::to_string(20000 + i) +
                 "\" blocknum=\"8\" storageSize=\"0.55\" spin=\"False\" "
                 "data=\"0|0|-300|-700|0|2|1|-100|-760|0|3|2|100|-700|0|4|3|300|-760|0|0|4|-300|-"
                 "820|0|2|5|-100|-880|0|"
                 "3|6|100|-820|0|4|7|300|-880|0\" "
                 "hintdata=\"0|0|-106.67|266.67|0|2|1|0|213.33|0|3|2|-106.67|106.67|0|4|3|53.33|"
                 "106.67|0|0|4|1|2|0|"
                 "2|5|3|4|0|3|6|5|6|0|4|7|7|8|0\" emptydata=\"\" />\n";
    }
    // New stages must go before the closing tag. If the text lacks that tag, rfind returns npos
    // and insert throws std::out_of_range.
    xml.insert(xml.rfind("</stageinfo>"), extra);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game opens it.
    std::ofstream(stages) << xml;
    return dir;
}

// Member order matters: driver is bound to world, and catalog is written to disk before the
// constructor body passes its path to the setup.
struct Game {
    eng::World world;
    eng::Driver driver{world};
    fs::path catalog = BigCatalog();

    Game() {
        tessera::Setup setup;
        setup.assets = TESSERA_SOURCE_ASSETS;
        setup.overlay = catalog.string();
        setup.save_dir = (catalog / "save").string();
        setup.headless = true;
        setup.lang = "en";
        setup.textureLoader = [](const std::string& f, std::string* e) {
            return eng::sdl::load_texture(f, e);
        };
        std::string error;
        tessera::InstallGame(world, setup, error);
        tessera::InstallDriver(driver, world);
        world.view().screen_width = 1080;
        world.view().screen_height = 1920;
        world.tick(eng::Time::fixed_step);
        driver.run("stage 1005");
        driver.run("wait 2");
    }
    // This body runs before the members are destroyed, so the folder goes while world still
    // exists.
    ~Game() { fs::remove_all(catalog); }
};

void LoadStageOfA9x9Picture(benchmark::State& state) {
    Game game;
    GameManager* gm = GameManager::GetInstance();
    for (auto _ : state) {
        gm->LoadStage();
        // Only LoadStage is timed. The clean-up tick stays outside the clock, yet has to run each
        // time or old boards would pile up.
        state.PauseTiming();
        game.world.tick(eng::Time::fixed_step);  // frees the previous board's objects
        state.ResumeTiming();
    }
    state.counters["cells"] = gm->tileInfoSet.rows * gm->tileInfoSet.cols;
}
BENCHMARK(LoadStageOfA9x9Picture)->Unit(benchmark::kMicrosecond);

// Picks the first block up from the tray and keeps it moving over the board.
TileMove& PickUp(Game& game, eng::Vec2& finger) {
    BlockTray* tray = BlockTray::GetInstance();
    eng::Object& block = *tray->gameTileSet.front();
    // Pointer events take screen coordinates, so the block's world position is converted first.
    finger = game.world.view().world_to_screen(block.world_position());
    // Later moves must use the same pointer id, 1, to continue this press.
    game.world.events().pointer_down(1, finger);
    game.world.tick(eng::Time::fixed_step);
    return *block.get_component<TileMove>();
}

void FrameWhileDraggingOverTheLargestBoard(benchmark::State& state) {
    Game game;
    eng::Vec2 finger;
    PickUp(game, finger);
    int step = 0;
    for (auto _ : state) {
        // dx sweeps from -120 to 114 in steps of 6: step 0 puts the finger at (420, 640), step 39
        // at (654, 757), and step 40 jumps back to the start.
        const float dx = static_cast<float>((step++ % 40) - 20) * 6;
        game.world.events().pointer_move(1, {540 + dx, 700 + dx * 0.5f});
        game.world.tick(eng::Time::fixed_step);
    }
}
BENCHMARK(FrameWhileDraggingOverTheLargestBoard)->Unit(benchmark::kMicrosecond);

// Calls on_drag directly, without the event queue or a tick, so the rest of a frame adds nothing
// to the count.
void AllocationsPerDragEvent(benchmark::State& state) {
    Game game;
    eng::Vec2 finger;
    TileMove& move = PickUp(game, finger);
    eng::PointerEvent e;
    e.pointer_id = 1;
    long total = 0, events = 0;
    int step = 0;
    for (auto _ : state) {
        const float dx = static_cast<float>((step++ % 40) - 20) * 6;
        e.position = {540 + dx, 700 + dx * 0.5f};
        // The counter covers the whole program, so only the difference across the call belongs to
        // the drag.
        const long before = allocations.load();
        move.on_drag(e);
        total += allocations.load() - before;
        ++events;
    }
    state.counters["allocations_per_event"] =
        static_cast<double>(total) / static_cast<double>(events);
}
BENCHMARK(AllocationsPerDragEvent);

}  // namespace

namespace {

void StageCatalogReadOf1500Stages(benchmark::State& state) {
    // Must outlive the loop, because its destructor deletes the catalog folder.
    Game game;
    DataBase* db = DataBase::GetInstance();
    for (auto _ : state) {
        db->StageDataFileLoad();
    }
    state.counters["stages"] = static_cast<double>(db->stageData.size());
}
BENCHMARK(StageCatalogReadOf1500Stages)->Unit(benchmark::kMicrosecond);

}  // namespace
