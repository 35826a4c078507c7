// Builder of the "Main" scene: the planets, the stage lists, the big-map boards and the story
// panels.
#pragma once

namespace eng {
class World;
}

namespace tessera {
void BuildMainScene(eng::World& world);
}
