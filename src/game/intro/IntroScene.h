// Builder of the "Intro" scene: the story's pages.
#pragma once

namespace eng {
class World;
}

namespace tessera {
void BuildIntroScene(eng::World& world);
}
