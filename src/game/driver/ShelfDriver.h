// The headless driver's "dump mine" topic (the shelf of the player's own pictures, its buttons
// and each stage's key and code) and its commands: drop PATH, share KEY, open CODE.
#pragma once

namespace eng {
class Driver;
class World;
}  // namespace eng

namespace tessera {
void InstallShelfDriver(eng::Driver& driver, eng::World& world);
}
