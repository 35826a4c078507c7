// Fits the planet menu to the screen's shape when it first runs.
#pragma once

#include "engine/Component.h"

class MainPlanetSelectMenuScaleSetting : public eng::Behaviour<MainPlanetSelectMenuScaleSetting> {
  protected:
    void start() override;
};
