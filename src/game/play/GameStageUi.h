// The game scene's parts for the end of a stage and for help: the clear popup, the hint and
// reset buttons, the undo button, the easy-mode cat and the tip panel.
#pragma once

#include <functional>
#include <vector>

namespace eng {
class World;
class Object;
}  // namespace eng
class StageHelp;
class StageClear;
class StageHistory;

namespace tessera {

struct GameArt;

void BuildStageUi(eng::World& world, eng::Object& canvas, StageHelp& help, StageClear& clear,
                  StageHistory& history, const GameArt& art, int chapter);

// The pictures those parts paint for a chapter into the world, one step each, so that they can
// be painted ahead, a step a frame, while the main screen holds the game scene's load.
std::vector<std::function<void()>> StageUiPaintSteps(eng::World& world, int chapter);
// How many of those pictures the world has painted so far.
int StageUiPaintCount(eng::World& world);

}  // namespace tessera
