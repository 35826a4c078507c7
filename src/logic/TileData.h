// One block shape of the shape catalog: its bounding box and filled cells, each cell given as
// column + row × tileWidth with row 0 at the bottom.
#pragma once

#include <string_view>
#include <vector>

class TileData {
  public:
    TileData() = default;
    // Catalog texts: each number read leniently (unparsable gives 0), the cells split at "|".
    TileData(int _tileNum, std::string_view _colorNum, std::string_view _tileWidth,
             std::string_view _tileHeight, std::string_view _activeTileSet);
    TileData(int _tileNum, int _colorNum, int _tileWidth, int _tileHeight,
             std::vector<int> _activeTileSet);

    int tileNum = 0;  // -1 is the one-cell shape of an empty cell
    int colorNum = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::vector<int> activeTileSet;

    bool operator==(const TileData&) const = default;
};
