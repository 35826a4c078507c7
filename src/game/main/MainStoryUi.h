// The main screen's parts of the story and the settings: the story's last page, the first-start
// tutorial, the row of option buttons and the rating prompt. Each is built whole here; the main
// screen places them and points them at its own controls.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace eng {
class World;
class Object;
}  // namespace eng
class TutorialManager;
class Page6Animation;
class MainOptionBtnSet;

namespace tessera {

// The page over the whole screen, inactive; `planetPos` is the main screen's planet, where the
// page's planet is put so that the story lands where the game begins.
Page6Animation& BuildIntroPanel(eng::World& world, eng::Object& canvas, eng::Object* planetPos,
                                TutorialManager* tutorial, int chapter);

// The tutorial, inactive; step 1's cut-out lies over `step1Centre` (UI units of the canvas),
// step 2's over wherever its overlay is moved (the stage list's first button).
TutorialManager& BuildTutorial(eng::World& world, eng::Object& canvas, eng::Vec2 step1Centre,
                               eng::Vec2 step1Size, eng::Vec2 step2Size);

// Round buttons in `row`: replay, music and effects, and achievements unless the screen has its
// own `achievementButton` (which then joins the row's entrance).
MainOptionBtnSet& BuildMainOptionRow(eng::World& world, eng::Object& row, int chapter,
                                     std::function<void()> replay,
                                     std::function<void()> achievements,
                                     eng::Object* achievementButton = nullptr);

// The rating prompt, inactive; "rate" opens `storePage` (only an https address).
eng::Object& BuildRatePopup(eng::World& world, eng::Object& canvas, int chapter,
                            const std::string& storePage);

// The game's page that the rating prompt opens: configuration.
std::string StorePageSetting(eng::World& world);

}  // namespace tessera
