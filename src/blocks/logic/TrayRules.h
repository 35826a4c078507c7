// When a block goes home to its tray slot, and how far a block picked from the tray is lifted
// above the pointer.
#pragma once

#include <optional>

namespace tessera {

// Whether a released block goes back to the tray: it found no landing place, its landing place
// lies at or below the tray line, or the pointer was released below the tray line (over the
// tray), wherever the landing shadow was left. Heights are world heights, y up.
bool GoesBackToTray(std::optional<float> shadowY, float pointerY, float trayLineY);

// Whether a click on a placed block sends it home: on the desktop, a right-click or a
// double-click does.
bool ClickSendsHome(bool mouse, bool secondaryButton, int clickCount);

// World units a block picked from the tray is lifted above the pointer: a finger would hide
// it, so it goes well above; a mouse pointer hides nothing, so the block stays under it and
// lands where the pointer is.
float TrayLift(bool mouse);

}  // namespace tessera
