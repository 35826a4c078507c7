// Reads the picture catalog "Xml/imgInfo" strictly: any broken rule rejects the whole catalog
// with one error line, and nothing is half-filled.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logic/LoadResult.h"
#include "logic/MapData.h"
#include "logic/OrderedMap.h"
#include "logic/SystemLanguage.h"

// Map key -> picture, in document order.
using MapCatalog = OrderedMap<std::string, MapData>;

inline constexpr std::string_view kMapCatalogResource = "Xml/imgInfo";

// The pixel sizes of the two picture atlases, where they are known.
struct AtlasSizes {
    struct Size {
        int width = 0, height = 0;
    };
    std::optional<Size> normal, bigMap;
};

// The largest atlas side the game reads; a picture lies within it whatever its atlas.
inline constexpr int kMaxAtlasSide = 16384;
// The largest picture a stage is played on (a normal picture, or one zone of a big map): its
// board is three times as many cells a side.
inline constexpr int kMaxStageSide = 64;

// Besides the rules of the format, pictures must be square with positive sides and
// non-negative atlas positions, lie wholly inside their atlas (inside the largest one when its
// size is not given), make a board no larger than kMaxStageSide allows, a big map must be
// 5 × 5 zones of its "size", and its listed zones must be among them. Every number is checked
// before any arithmetic is done with it.
LoadResult<MapCatalog> ReadMapCatalog(std::string_view text, SystemLanguage language,
                                      const AtlasSizes& atlases = {});
