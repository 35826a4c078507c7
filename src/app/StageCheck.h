// Checks --stage against the stage catalog before the game starts, so that a mistyped key gets
// one clear line naming the nearest keys instead of a silent main screen.
#pragma once

#include <string>

namespace eng {
class Resources;
}

// Empty when the catalog has the stage (KEY, or KEY and ZONE of a big map) or cannot be read
// (the game itself reports that); otherwise the error line.
std::string check_stage(const eng::Resources& resources, const std::string& key, int zone);
