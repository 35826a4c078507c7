/*
 * Registers the demo scene and then loads the scene the setup names, or the demo when it names
 * none.
 */
#include "scenes/Game.h"

#include "engine/Driver.h"
#include "engine/World.h"
#include "scenes/DemoScene.h"

namespace tessera {

bool InstallGame(eng::World& world, const Setup& setup, std::string&) {
    world.scenes().add("Demo", BuildDemoScene);
    world.scenes().load(setup.scene.empty() ? "Demo" : setup.scene);
    return true;
}

void InstallDriver(eng::Driver&, eng::World&) {}

void ShutdownGame(eng::World&) {}

}  // namespace tessera
