// Writes stages as the stage catalog "Xml/stageInfo".
#pragma once

#include <string>
#include <vector>

#include "solver/GeneratedStage.h"

namespace tessera::stagegen {

// A decimal number with "." as the decimal point, at most two decimals, no trailing zeros.
std::string FormatNumber(float value);

// The "data"/"hintdata" text: five values per block, all joined by "|".
std::string BlocksText(const std::vector<StageBlock>& blocks);

std::string StageInfoXml(const std::vector<GeneratedStage>& stages);

}  // namespace tessera::stagegen
