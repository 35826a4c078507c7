// The headless driver's game commands and topics: choosing a stage, dumping the board, the
// progress record.
#pragma once

#include <string>

namespace eng {
class Driver;
class World;
}  // namespace eng

namespace tessera {

// Writes a stage choice into DataBase as the stage list would (chapter -1: from the key), and
// leaves the main screen as its player would: that chapter's planet in front, its list in the
// view that lists the stage.
void ChooseStage(const std::string& key, int zone, int chapter);
// Chooses the stage and opens it: over the main screen as its stage buttons do, once the screen
// has started (its start would take the choice's list state for its own arrival); from any other
// scene by loading the game scene. False, with nothing done, while the main screen is starting.
bool EnterStage(eng::World& world, const std::string& key, int zone, int chapter);
void InstallGameDriver(eng::Driver& driver, eng::World& world);

}  // namespace tessera
