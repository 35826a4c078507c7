// What "dump game" tells about the stage editor, and the driver's "type" command that types
// into the entry with the keyboard focus.
#pragma once

#include "engine/Driver.h"

namespace eng {
class World;
}

namespace tessera {

// Null in a normal run; else the editor's fields, its controls and the picker's buttons with
// their screen rectangles, the shape maker's grid and the last message.
eng::Driver::Json DumpEditor(eng::World& world, const eng::Driver& driver);

void InstallEditorDriver(eng::Driver& driver, eng::World& world);

}  // namespace tessera
