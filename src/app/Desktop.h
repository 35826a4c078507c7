// The desktop program: a window, real time, mouse and touch, sound.
#pragma once

#include "app/Options.h"

namespace eng {
class World;
class Driver;
}  // namespace eng

// Runs the world in a window until it quits; returns the exit code. With options.script and a
// driver, plays the script in the window instead and ends with it.
int run_desktop(eng::World& world, const Options& options, eng::Driver* driver);
