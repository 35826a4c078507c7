// Edits of the shape and stage catalogs as texts. Each edit returns the whole new catalog, and
// only one that reads back with the game's own readers and holds the edit as made.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logic/BoardCells.h"
#include "logic/LoadResult.h"
#include "logic/StageData.h"

namespace tessera::editor {

// The filled cells of a shape grid as the catalog's "arr": indices column + row × width, row 0
// first and within a row column 0 first, joined by "|". `filled` is indexed [row × width + col].
std::string ShapeArr(int width, int height, const std::vector<bool>& filled);

// Appends one "info" element numbered by the count of those already there.
LoadResult<std::string> AppendShape(std::string_view catalog, int width, int height,
                                    std::string_view arr);

// One "stage" element, attribute by attribute.
struct StageEntry {
    std::string key;  // "1001", or "10001|4" for a zone
    int blocknum = 0;
    float storageSize = 0;
    bool spin = false;
    std::string data;
    std::string hintdata;
    std::string emptydata;
};

// Removes every stage of the entry's key and appends the entry.
LoadResult<std::string> ReplaceStage(std::string_view catalog, const StageEntry& entry);

// A decimal with "." whatever the locale, at most two decimals, no trailing zeros.
std::string DecimalText(float value);

// The "data"/"hintdata" text: five values a block, all joined by "|".
std::string BlocksText(std::span<const StageData::BlockData> blocks);

// The "emptydata" text: column and row of each cell, joined by "|".
std::string EmptyText(std::span<const Cell> cells);

// The checks a written catalog passes before it replaces the old one: empty when it reads back
// whole with the game's own reader, else that reader's error line.
std::string StageCatalogProblem(std::string_view written);
std::string TileCatalogProblem(std::string_view written);
std::string MapCatalogProblem(std::string_view written);

}  // namespace tessera::editor
