// Sheets that show the art in context, so that its look can be judged by eye.
#pragma once

#include <vector>

#include "art/Image.h"
#include "art/Palette.h"
#include "art/SpriteCatalog.h"

namespace artgen {

// Nine shapes in all nine colours of every chapter, with their slot markers.
art::Image BlockPreviewSheet();

// One piece per chapter at full game size, for judging edges and details up close.
art::Image BlockCloseUpSheet();

// A board as the game lays it out: cells, the picture's frame placed by the board's own
// outline rules, a few blocks, an empty cell, an overlap, and the tray with slot markers.
art::Image BoardPreview(art::Chapter chapter, const std::vector<art::SpriteAsset>& sprites);

// Every sprite on a checkerboard, so that transparency and clipping show.
art::Image ContactSheet(const std::vector<art::SpriteAsset>& sprites, int firstIndex, int count);

}  // namespace artgen
