/*
 * Pure decisions about returning a block to the tray and lifting it, made from the arguments
 * alone.
 */
#include "blocks/logic/TrayRules.h"

namespace tessera {

bool GoesBackToTray(std::optional<float> shadowY, float carriedY, float trayLineY) {
    // Equality differs between the two heights: a shadow exactly on the line goes back, a pointer
    // exactly on it does not.
    return !shadowY || *shadowY <= trayLineY || carriedY < trayLineY;
}

bool ClickSendsHome(bool mouse, bool secondaryButton, int clickCount) {
    return mouse && (secondaryButton || clickCount >= 2);
}

float TrayLift(bool mouse) {
    return mouse ? 0.0f : 0.6f;
}

}  // namespace tessera
