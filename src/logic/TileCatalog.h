// Reads the block shape catalog "Xml/tileInfo": numbers leniently (unparsable or missing reads
// as 0), but a repeated shape number, a side outside 0..kMaxShapeSide or a text that is not the
// catalog rejects it whole.
#pragma once

#include <string_view>

#include "logic/LoadResult.h"
#include "logic/OrderedMap.h"
#include "logic/Shape.h"
#include "logic/TileData.h"

// A shape has at most kMaxBlockCells cells, so neither side of its box is longer.
inline constexpr int kMaxShapeSide = tessera::kMaxBlockCells;

// Shape number -> shape, in document order.
using TileCatalog = OrderedMap<int, TileData>;

inline constexpr std::string_view kTileCatalogResource = "Xml/tileInfo";

LoadResult<TileCatalog> ReadTileCatalog(std::string_view text);
