// The game scene's work ahead: while the main screen holds the game scene's load, the popup
// pictures and the block pictures of the chapter in front are painted a few a frame, so that
// choosing a stage paints little or nothing. The story's pictures are painted ahead too, so that
// the story starts at once.
#pragma once

#include "engine/Scenes.h"

namespace tessera {
eng::SceneStep PrepareGameScene(eng::World& world);
}  // namespace tessera
