// The keys' focus as the driver's topics report it: the focused button or piece, its screen
// rectangle and whether the ring shows; in a stage also the keys' drag and the undo history.
#pragma once

#include "engine/Driver.h"

namespace tessera {

// {"name", "kind" ("button", "block", "empty" or null), "rect", "ringShown", "reachable": the
// buttons the arrows and Tab go among now, in Tab's order, each {"name", "rect"}}.
eng::Driver::Json DumpFocus(const eng::Driver& driver);
// The stage's keys and undo history: {"focus", "chosen", "carrying", "cursor", "undo"}.
eng::Driver::Json DumpStageKeys(const eng::Driver& driver);

}  // namespace tessera
