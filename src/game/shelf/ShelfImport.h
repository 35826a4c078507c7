// Bringing a stage to "My pictures": a picture file made into a stage at the player's chosen
// difficulty, or a share code pasted; each gives the shelf's key or the one line that refused it.
#pragma once

#include <string>

#include "solver/PictureStage.h"

namespace eng {
class World;
}

namespace tessera {

struct ShelfOutcome {
    bool ok = false;
    std::string key;   // the stage's key on the shelf
    std::string line;  // why nothing was added

    explicit operator bool() const { return ok; }
};

// The difficulty new pictures are made at, as the shelf's buttons last set it.
stagegen::Difficulty ChosenDifficulty(eng::World& world);
void ChooseDifficulty(eng::World& world, stagegen::Difficulty difficulty);

// Reads the file (refused over 16 MB or 4096 pixels a side before it is decoded), fits it and
// makes its stage; nothing is written when it is refused.
ShelfOutcome ImportPictureFile(eng::World& world, const std::string& path);
ShelfOutcome ImportPicture(eng::World& world, const stagegen::Picture& picture);
ShelfOutcome OpenShareCode(eng::World& world, const std::string& code);

// The code of a stage of the shelf or of the catalogs ("1001", "10001|3", "90001"); empty with
// `error` set for a stage without one.
std::string ShareCodeOf(const std::string& stageKey, std::string& error);

}  // namespace tessera
