// A picture of the player's own made into a stage: the refusals, the fit of a large picture to a
// board of at most 9 × 9 cells, and the shipped generator at a chosen difficulty. The game's
// import and tessera-stagegen --import both run these.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logic/LoadResult.h"
#include "logic/ShareCode.h"
#include "solver/GeneratedStage.h"
#include "solver/ShapeCatalog.h"
#include "solver/StageGenerator.h"

namespace tessera::stagegen {

// The pixels of a picture, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    bool operator==(const Picture&) const = default;
};

// The largest normal picture, and the largest zone of a big map (5 × 5 zones).
inline constexpr int kMaxPictureSide = 9;
// A picture file larger than these is refused before it is decoded: a few hundred KB of PNG
// can unpack into gigabytes.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 16u << 20;
inline constexpr std::uint32_t kMaxPictureFileSide = 4096;
// The block colours of the game: a photograph is reduced to as many picture colours.
inline constexpr int kPictureColours = 9;

// One line when a file of that many bytes is too large, else empty.
std::string PictureFileRefusal(std::string_view name, std::uintmax_t bytes);
// One line when a picture of that size (from its header) is too large, else empty.
std::string PictureSideRefusal(std::string_view name, std::uint32_t width, std::uint32_t height);

// The picture on a square of at most 9 × 9 pixels, centred, its aspect kept. Pixel art (blocks
// of one colour, a whole number of pixels a side) is sampled at its cells' centres; any other
// picture is averaged down and reduced to kPictureColours colours.
Picture FitPicture(const Picture& picture);

// One line when a fitted picture cannot make a stage (no picture cells, no two touching), else
// empty.
std::string PictureRefusal(const Picture& fitted);

// The generator's plan for a picture of that chapter (1..4) and difficulty level (0..4).
StagePlan PlanForLevel(bool bigMap, int chapter, int level);

// The stage of one square picture (or big-map zone) of `size` pixels, rows bottom first, as the
// generator makes it; none with `error` set.
std::optional<GeneratedStage> GeneratePictureStage(const std::string& key, int size,
                                                   std::span<const Rgba8> bottomFirst,
                                                   const StagePlan& plan,
                                                   std::span<const CatalogShape> shapes,
                                                   const GeneratorOptions& options,
                                                   std::uint32_t seed, std::string* error);

// The player's difficulties: easy, normal and hard are the generator's levels 0, 2 and 4.
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };
int LevelOf(Difficulty difficulty);

// A picture of any size made into a stage as the game plays it: fitted, refused with one line,
// or generated with the shipped tray and passed once through its share code, so that the stage
// on the shelf is exactly the stage its code opens.
LoadResult<SharedStage> StageOfPicture(const Picture& picture, Difficulty difficulty,
                                       std::span<const CatalogShape> shapes);

}  // namespace tessera::stagegen
