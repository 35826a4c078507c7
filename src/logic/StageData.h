// One playable stage of the stage catalog: the blocks waiting in the tray, their solution on
// the board, the pre-placed empty cells, the tray scale and whether blocks may turn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/LoadResult.h"

class StageData {
  public:
    // One block: its shape, colour, anchored position (UI units) and turn in degrees; in the
    // tray layer for the stage's blocks, in the hint layer for the solution.
    struct BlockData {
        int tileNum = 0;
        int colorNum = 0;
        float xPos = 0;
        float yPos = 0;
        int rotateNum = 0;

        bool operator==(const BlockData&) const = default;
    };

    // A pre-placed empty cell at a board column and row.
    struct EmptyData {
        int xPos = 0;
        int yPos = 0;

        bool operator==(const EmptyData&) const = default;
    };

    // A sanity limit far above any board (a 9 × 9 picture's board has 729 cells).
    static constexpr int kMaxBlockCount = 1000;

    StageData() = default;
    // Catalog texts, read leniently: numbers that do not parse read as 0, groups beyond the
    // block count and incomplete trailing groups are dropped.
    StageData(std::string_view _key, std::string_view _storageSize, std::string_view _useSpin,
              std::string_view _arrNum, std::string_view _data, std::string_view _hintData,
              std::string_view _emptyData);

    // The same construction, but a broken group structure (a group of fewer than five values,
    // more groups than blocks, an odd number of empty-cell values, a block count below 0 or
    // above the limit) is an error naming the rule.
    static LoadResult<StageData> FromCatalog(std::string_view _key, std::string_view _storageSize,
                                             std::string_view _useSpin, std::string_view _arrNum,
                                             std::string_view _data, std::string_view _hintData,
                                             std::string_view _emptyData);

    // The fault FromCatalog would report for these texts, found without reading the numbers
    // (only the block count is read); empty when there is none.
    static std::string StructureFault(std::string_view _arrNum, std::string_view _data,
                                      std::string_view _hintData, std::string_view _emptyData);

    int key = 0;  // 0 for big-map zone keys, which are not whole numbers
    float storageSize = 0;
    bool useSpin = false;
    std::optional<std::vector<BlockData>> BlockDataSet;
    std::optional<std::vector<BlockData>> hintDataSet;
    std::optional<std::vector<EmptyData>> emptyDataSet;

    bool operator==(const StageData&) const = default;

  private:
    // Fills the fields; returns what breaks the group structure, empty when nothing does.
    std::string Construct(std::string_view _key, std::string_view _storageSize,
                          std::string_view _useSpin, std::string_view _arrNum,
                          std::string_view _data, std::string_view _hintData,
                          std::string_view _emptyData);
};
