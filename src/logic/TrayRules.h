// When a block goes home to its tray slot, and how far a block picked from the tray is lifted
// above the pointer.
#pragma once

#include <optional>
#include <span>

namespace tessera {

// Whether a released block goes back to the tray: it found no landing place, its landing place
// lies at or below the tray line, or it was let go over the tray (below the tray line),
// wherever the landing shadow was left. `carriedY` is the pointer's height plus the lift the
// drag carries the block at (none but from the tray with a finger), so that a finger under a
// block lifted onto the board's lowest rows does not send it home. Heights are world heights,
// y up.
bool GoesBackToTray(std::optional<float> shadowY, float carriedY, float trayLineY);

// Whether a click on a placed block sends it home: on the desktop, a right-click or a
// double-click does.
bool ClickSendsHome(bool mouse, bool secondaryButton, int clickCount);

// A point, in world units.
struct WorldPoint {
    float x = 0;
    float y = 0;
};

// The block a press on the tray picks: the one whose pivot lies nearest the press, closer than
// `radius`; on equal distances the earlier one in stage order. None when no pivot is that close.
std::optional<std::size_t> NearestPivot(std::span<const WorldPoint> pivots, WorldPoint press,
                                        float radius);

// World units a block picked from the tray is lifted above the pointer: a finger would hide
// it, so it goes well above; a mouse pointer hides nothing, so the block stays under it and
// lands where the pointer is.
float TrayLift(bool mouse);

}  // namespace tessera
