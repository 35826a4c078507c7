// The headless driver's "dump main" topic: the main screen's state and the screen rectangle of
// every button a player can press there.
#pragma once

namespace eng {
class Driver;
class World;
}  // namespace eng

namespace tessera {
void InstallMainDriver(eng::Driver& driver, eng::World& world);
}
