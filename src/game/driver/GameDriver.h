// The headless driver's game commands and topics: choosing a stage, dumping the board, the
// progress record.
#pragma once

#include <string>

namespace eng {
class Driver;
class World;
}  // namespace eng

namespace tessera {

// Writes a stage choice into DataBase as the stage list would (chapter -1: from the key).
void ChooseStage(const std::string& key, int zone, int chapter);
void InstallGameDriver(eng::Driver& driver, eng::World& world);

}  // namespace tessera
