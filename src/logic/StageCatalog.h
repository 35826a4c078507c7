// Reads the stage catalog "Xml/stageInfo": numbers leniently, but the group structure, the keys
// and the document itself strictly; any fault rejects the catalog whole with one error line.
#pragma once

#include <string>
#include <string_view>

#include "logic/LoadResult.h"
#include "logic/OrderedMap.h"
#include "logic/StageData.h"

// Stage key ("1001", "10001|3") -> stage, in document order.
using StageCatalog = OrderedMap<std::string, StageData>;

inline constexpr std::string_view kStageCatalogResource = "Xml/stageInfo";

// Every stage read at once, for tools; the game keeps a StageCatalogIndex and reads a stage when
// it is asked for.
LoadResult<StageCatalog> ReadStageCatalog(std::string_view text);
