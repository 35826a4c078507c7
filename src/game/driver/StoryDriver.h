// The headless driver's view of the story and the settings screens: the options panel, the
// pause popup, the rating prompt, the story's page and step, the tutorial step and the
// new-player hints, each button with its screen rect; and "rate", which shows the prompt as
// the new-object panel would.
#pragma once

#include "engine/Driver.h"

namespace tessera {

// The game scene's options, pause popup and hints (part of "dump game").
eng::Driver::Json DumpGameSettings(const eng::Driver& driver, eng::World& world);
// The main screen's story page, tutorial, option row and rating prompt (part of "dump main").
eng::Driver::Json DumpMainStory(const eng::Driver& driver, eng::World& world);
// The intro scene's page and step ("dump intro").
eng::Driver::Json DumpIntro(eng::World& world);
void InstallStoryDriver(eng::Driver& driver, eng::World& world);

}  // namespace tessera
