// A small scene showing the art kit, texts in the seven languages, buttons and tweens.
#pragma once

namespace eng {
class World;
}

namespace tessera {
void BuildDemoScene(eng::World& world);
}
