// The game scene's parts for the end of a stage and for help: the clear popup, the hint and
// reset buttons, the easy-mode cat and the tip panel.
#pragma once

namespace eng {
class World;
class Object;
}  // namespace eng
class GameManager;

namespace tessera {

struct GameArt;

void BuildStageUi(eng::World& world, eng::Object& canvas, GameManager& gm, const GameArt& art,
                  int chapter);

}  // namespace tessera
