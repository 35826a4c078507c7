// Plays a stage's solution with the game's own rules and checks its tray, so that no stage
// ships that the game could not solve or show.
#pragma once

#include <span>
#include <string>

#include "logic/BoardGeometry.h"
#include "solver/GeneratedStage.h"
#include "solver/ShapeCatalog.h"
#include "solver/TrayLayout.h"

namespace tessera::stagegen {

// Empty when the stage is sound, else the first problem found: the solution must land block by
// block (snap test, landing) and then pass the completion rule; tray and solution must list the
// same shapes and colours, starting angles must equal the solution's unless blocks may turn,
// and the tray boxes must lie inside the tray, at least `gap` − 0.5 units apart.
std::string CheckStage(const GeneratedStage& stage, const BoardLayout& layout,
                       const BoardCells& board, std::span<const CatalogShape> shapes,
                       const TrayRect& tray, float gap);

}  // namespace tessera::stagegen
