// Runs the game without a window on the fixed clock, answering commands one JSON line each.
#pragma once

#include "app/Options.h"

namespace eng {
class World;
class Driver;
}  // namespace eng

int run_headless(eng::World& world, eng::Driver& driver, const Options& options);
