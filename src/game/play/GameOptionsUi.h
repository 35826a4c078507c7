// The game scene's options panel, pause popup and new-player hints.
#pragma once

#include <functional>
#include <vector>

namespace eng {
class World;
class Object;
}  // namespace eng
class GamePopups;
class StageHelp;
class StageClear;

namespace tessera {

// The options toggle with its three switches and the easy-mode pointer; built under the touch
// blocker, so that nothing is switched while a stage is being set up.
void BuildOptionsUi(eng::World& world, eng::Object& canvas, GamePopups& popups,
                    const StageHelp& help, int chapter);
// The pause popup and the new-player hints, above everything else; the first drag's goal mark
// lies on `goalLayer`, a board layer, in whose units the solution gives the blocks' places.
void BuildGamePopups(eng::World& world, eng::Object& canvas, GamePopups& popups,
                     eng::Object* goalLayer, StageClear& clear, int chapter);

// The pictures those parts paint for a chapter into the world, one step each, for the work done
// ahead while the main screen holds the game scene's load.
std::vector<std::function<void()>> OptionsUiPaintSteps(eng::World& world, int chapter);

}  // namespace tessera
