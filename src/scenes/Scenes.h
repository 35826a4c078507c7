// Builders of the game's three scenes.
#pragma once

namespace eng {
class World;
}

namespace tessera {
void BuildMainScene(eng::World& world);
void BuildIntroScene(eng::World& world);
void BuildGameScene(eng::World& world);
}  // namespace tessera
