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

// Besides the rules of the format, pictures must be square with positive sides and
// non-negative atlas positions, lie wholly inside their atlas when its size is given, and a big
// map must be 5 × 5 zones of its "size".
LoadResult<MapCatalog> ReadMapCatalog(std::string_view text, SystemLanguage language,
                                      const AtlasSizes& atlases = {});
