// The desktop program: a window, real time, mouse and touch, sound.
#pragma once

#include "app/Options.h"

namespace eng {
class World;
}

// Runs the world in a window until it quits; returns the exit code.
int run_desktop(eng::World& world, const Options& options);
