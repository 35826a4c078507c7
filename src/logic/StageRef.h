// Which stage the player chose: the picture, its zone when it is a big map, and the chapter it
// was chosen in. The stage list makes one, the game scene plays it.
#pragma once

#include <string>

#include "logic/StageRules.h"

struct StageRef {
    std::string mapKey;  // the picture's key in the map catalog: "1001", "10001"
    int zone = 0;        // 1..25 for a zone of a big map, 0 for a normal picture
    int chapter = 0;     // 0..3

    bool IsBigMapZone() const { return zone > 0; }
    // The stage catalog's key of the stage: "1001", "10001|3".
    std::string StageKey() const { return tessera::StageKey(mapKey, IsBigMapZone(), zone); }

    friend bool operator==(const StageRef&, const StageRef&) = default;
};
