// The headless driver's view of the services: "dump services" (sign-in, the cloud folder, the
// rewarded video, the offer, the counter, the first start, the achievements) and commands that
// open the services' screens as the main screen's buttons do.
#pragma once

namespace eng {
class Driver;
class World;
}  // namespace eng

namespace tessera {
void InstallServicesDriver(eng::Driver& driver, eng::World& world);
}  // namespace tessera
