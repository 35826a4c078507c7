// The headless driver's big-map commands ("bigmap view|open|replay") and its "dump bigmap"
// topic: the board, the event and the replay popup with the screen rect of every button.
#pragma once

namespace eng {
class Driver;
class World;
}  // namespace eng

namespace tessera {

void InstallBigMapDriver(eng::Driver& driver, eng::World& world);

}  // namespace tessera
