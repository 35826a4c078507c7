/*
 * Two ways to fill a shape: from catalog texts, parsed leniently, or from ready numbers. Neither
 * checks that the cells lie inside the box.
 */
#include "logic/TileData.h"

#include <utility>

#include "logic/TextNumbers.h"

TileData::TileData(int _tileNum, std::string_view _colorNum, std::string_view _tileWidth,
                   std::string_view _tileHeight, std::string_view _activeTileSet)
    : tileNum(_tileNum),
      colorNum(WholeOrZero(_colorNum)),
      tileWidth(WholeOrZero(_tileWidth)),
      tileHeight(WholeOrZero(_tileHeight)) {
    // An empty text still splits into one piece, so it gives the cell list {0} and not an empty
    // one; "1||3" gives {1, 0, 3}.
    for (const std::string_view piece : SplitAt(_activeTileSet, '|')) {
        activeTileSet.push_back(WholeOrZero(piece));
    }
}

TileData::TileData(int _tileNum, int _colorNum, int _tileWidth, int _tileHeight,
                   std::vector<int> _activeTileSet)
    : tileNum(_tileNum),
      colorNum(_colorNum),
      tileWidth(_tileWidth),
      tileHeight(_tileHeight),
      activeTileSet(std::move(_activeTileSet)) {}
