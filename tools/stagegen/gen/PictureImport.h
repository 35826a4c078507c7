// Adds a small pixel picture of the author's own to a picture catalog and its atlas and makes
// its stage (or, for a big map, the stages of its 25 zones) with the shipped generator.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "StageSet.h"
#include "solver/PictureStage.h"
#include "solver/ShapeCatalog.h"
#include "solver/StageGenerator.h"

namespace tessera::stagegen {

struct ImportRequest {
    Atlas picture;          // the author's picture, top row first
    std::string name;       // its display name in every language
    std::string key;        // empty: the first free key of the chapter
    int chapter = 1;        // 1..4
    int level = 0;          // difficulty 0..4, as the pages of a chapter
    std::string imgInfo;    // the picture catalog text
    std::string stageInfo;  // the stage catalog text
    Atlas normalAtlas;      // the atlases the picture joins
    Atlas bigMapAtlas;
    std::vector<CatalogShape> shapes;
    GeneratorOptions options;
    std::uint32_t seed = 1;
};

struct ImportResult {
    std::string key;  // the picture's map key
    bool bigMap = false;
    std::string imgInfo;  // the new catalogs, each reading back with the game's readers
    std::string stageInfo;
    Atlas atlas;  // the atlas that changed: normal, or big-map for a big map
    std::vector<std::string> stageKeys;
};

// None with a one-line error: a picture of the wrong size, a key taken, no stage possible.
std::optional<ImportResult> ImportPicture(const ImportRequest& request, std::string& error);

}  // namespace tessera::stagegen
