// Files dropped on the window become pictures of the shelf: each a stage played at once, or a
// notice with the line that refused it.
#pragma once

#include <functional>
#include <string>

#include "game/shelf/ShelfImport.h"

namespace eng {
class World;
}

namespace tessera {

// Takes every file waiting in the platform's drop queue, oldest first.
void TakeDroppedFiles(eng::World& world, const std::function<void(const std::string&)>& play);
// What the last dropped file gave.
ShelfOutcome& LastDrop(eng::World& world);

}  // namespace tessera
