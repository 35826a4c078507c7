// Generates the stages of a whole picture catalog: one per normal picture and one per big-map
// zone that is not listed as complete.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "PictureCatalog.h"
#include "logic/BoardGeometry.h"
#include "solver/GeneratedStage.h"
#include "solver/PictureStage.h"
#include "solver/ShapeCatalog.h"
#include "solver/StageGenerator.h"

namespace tessera::stagegen {

// An atlas's pixels, top row first, as the picture catalog counts rows.
using Atlas = Picture;

// The rectangle's pixels bottom row first, or none when it does not lie inside the atlas.
std::optional<std::vector<Rgba8>> CutPicture(const Atlas& atlas, int xPos, int yPos, int width,
                                             int height);

struct StageSetResult {
    std::vector<GeneratedStage> stages;
    std::vector<std::string> errors;  // one line per stage that could not be made
};

StageSetResult GenerateStageSet(std::span<const PictureEntry> pictures, const Atlas& normalAtlas,
                                const Atlas& bigMapAtlas, std::span<const CatalogShape> shapes,
                                const GeneratorOptions& options, std::uint32_t seed);

}  // namespace tessera::stagegen
