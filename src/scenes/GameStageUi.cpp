/*
 * The function returns at once and adds nothing to the canvas.
 */
#include "scenes/GameStageUi.h"

#include "board/GameManager.h"
#include "engine/World.h"
#include "scenes/GameArt.h"

namespace tessera {

void BuildStageUi(eng::World&, eng::Object&, GameManager&, const GameArt&, int) {}

}  // namespace tessera
