/*
 * Turns a picture catalog into stages by cutting a square of pixels for a normal picture, or for a
 * zone of a big map, and handing it to the stage generator. GenerateStageSet picks the atlas,
 * rectangle and plan; AddStage builds the request and files the outcome under stages or errors. A
 * failed stage leaves one error and the run goes on, so the caller decides whether a partial set
 * is usable.
 */
#include "StageSet.h"

#include <algorithm>
#include <charconv>

namespace tessera::stagegen {

namespace {

// Reads the leading digits, so "12a" gives 12; a key that starts with no number, or one too large
// for an int, leaves 0.
int KeyNumber(const std::string& key) {
    int v = 0;
    std::from_chars(key.data(), key.data() + key.size(), v);
    return v;
}

void AddStage(StageSetResult& result, const std::string& stageKey, const Atlas& atlas, int x, int y,
              int size, const StagePlan& plan, std::span<const CatalogShape> shapes,
              const GeneratorOptions& options, std::uint32_t seed) {
    const std::optional<std::vector<Rgba8>> pixels = CutPicture(atlas, x, y, size, size);
    if (!pixels) {
        result.errors.push_back("stage " + stageKey + ": its picture lies outside the atlas");
        return;
    }
    StageRequest request;
    request.key = stageKey;
    request.layout = MakeBoardLayout(size);
    request.board = StampPicture(request.layout, *pixels);
    request.plan = plan;
    // The seed mixes in the stage's own key, so adding or skipping other pictures leaves this
    // stage's seed unchanged.
    request.seed = StageSeed(seed, stageKey);
    std::string error;
    if (auto stage = GenerateStage(request, shapes, options, &error)) {
        result.stages.push_back(std::move(*stage));
    } else {
        result.errors.push_back(error);
    }
}

}  // namespace

std::optional<std::vector<Rgba8>> CutPicture(const Atlas& atlas, int xPos, int yPos, int width,
                                             int height) {
    if (xPos < 0 || yPos < 0 || width <= 0 || height <= 0 || xPos + width > atlas.width ||
        yPos + height > atlas.height) {
        return std::nullopt;
    }
    std::vector<Rgba8> out;
    out.reserve(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // The atlas counts rows from the top and the result starts at the bottom, so rows are read
        // backwards: yPos 10 and height 3 give atlas rows 12, 11, 10.
        const int atlasRow = yPos + height - 1 - row;
        for (int col = 0; col < width; ++col) {
            out.push_back(
                atlas.pixels[static_cast<std::size_t>(atlasRow) * atlas.width + xPos + col]);
        }
    }
    return out;
}

StageSetResult GenerateStageSet(std::span<const PictureEntry> pictures, const Atlas& normalAtlas,
                                const Atlas& bigMapAtlas, std::span<const CatalogShape> shapes,
                                const GeneratorOptions& options, std::uint32_t seed) {
    StageSetResult result;
    for (const PictureEntry& p : pictures) {
        if (!p.bigMap) {
            if (p.width != p.height) {
                result.errors.push_back("stage " + p.key + ": the picture is not square");
                continue;
            }
            AddStage(result, p.key, normalAtlas, p.xPos, p.yPos, p.width,
                     PlanForNormalPicture(KeyNumber(p.key)), shapes, options, seed);
            continue;
        }
        // Zones run left to right, then down, five to a row: zone 7 has column (7 - 1) % 5 = 1 and
        // row 6 / 5 = 1, one size right of and one below the map's corner.
        for (int zone = 1; zone <= 25; ++zone) {
            if (std::find(p.completeDivision.begin(), p.completeDivision.end(), zone) !=
                p.completeDivision.end()) {
                continue;
            }
            AddStage(result, p.key + "|" + std::to_string(zone), bigMapAtlas,
                     p.xPos + p.size * ((zone - 1) % 5), p.yPos + p.size * ((zone - 1) / 5), p.size,
                     PlanForZone(KeyNumber(p.key), zone), shapes, options, seed);
        }
    }
    return result;
}

}  // namespace tessera::stagegen
