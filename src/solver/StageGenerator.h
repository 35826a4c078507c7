// Makes one stage from a board's picture cells: chooses empty cells, tiles the rest with
// catalog shapes, colours the blocks, gives their angles and lays out the tray.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "logic/BoardGeometry.h"
#include "solver/GeneratedStage.h"
#include "solver/ShapeCatalog.h"
#include "solver/TrayLayout.h"

namespace tessera::stagegen {

// How hard a stage is: `level` 0..4 (pages of a chapter, or big maps along it) and `progress`
// 0..1 along the chapter; turning stages and empty cells come on later levels.
struct StagePlan {
    int level = 0;
    float progress = 0;
    int chapter = 1;
    bool spin = false;
    int extraEmptyCells = 0;
};

StagePlan PlanForNormalPicture(int key);
StagePlan PlanForZone(int bigMapKey, int zone);

struct GeneratorOptions {
    TrayRect tray;
    float trayGap = 16;
    int colorCount = 9;
    std::uint64_t nodeLimit = 3'000;  // per solver attempt; hard searches restart with another seed
};

struct StageRequest {
    std::string key;
    BoardLayout layout;
    BoardCells board;  // picture cells marked
    StagePlan plan;
    std::uint32_t seed = 1;
};

std::optional<GeneratedStage> GenerateStage(const StageRequest& request,
                                            std::span<const CatalogShape> shapes,
                                            const GeneratorOptions& options, std::string* error);

// A seed for one stage, independent of the other stages of the catalog.
std::uint32_t StageSeed(std::uint32_t seed, const std::string& key);

}  // namespace tessera::stagegen
