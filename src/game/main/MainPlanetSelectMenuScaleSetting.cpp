/*
 * Sets the object's scale once, by the PlanetMenuScale rule, from the screen's height over its
 * width.
 */
#include "game/main/MainPlanetSelectMenuScaleSetting.h"

#include "engine/World.h"
#include "logic/MainRules.h"

void MainPlanetSelectMenuScaleSetting::start() {
    const eng::View& v = world().view();
    const float r = static_cast<float>(v.screen_height) / static_cast<float>(v.screen_width);
    object().set_local_scale(world::PlanetMenuScale(r));
}
