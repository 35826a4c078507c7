// The container of the long-lived controllers that every scene carries a copy of.
#pragma once

namespace eng {
class World;
class Object;
}  // namespace eng

namespace tessera {
eng::Object& BuildContainer(eng::World& world);
}
