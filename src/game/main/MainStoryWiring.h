// Puts the story's last page, the tutorial, the row of option buttons and the rating prompt on
// the main screen, pointed at its own controls.
#pragma once

namespace eng {
class World;
class Object;
}  // namespace eng
class MainManager;

namespace tessera {

struct MainStoryPlaces {
    eng::Object* wayIn = nullptr;              // the way into the chapter: the tutorial's step 1
    eng::Object* optionRow = nullptr;          // where the option buttons go
    eng::Object* achievementButton = nullptr;  // the screen's own, joining the row's entrance
};

void WireMainStory(eng::World& world, eng::Object& canvas, MainManager& manager,
                   const MainStoryPlaces& places);

}  // namespace tessera
