/*
 * Stateless decisions on dragging, clicking and picking blocks, worked out from the arguments
 * alone.
 */
#include "logic/TrayRules.h"

#include <cmath>

namespace tessera {

// A landing place exactly on the line goes home, while a block carried exactly at the line does
// not.
bool GoesBackToTray(std::optional<float> shadowY, float carriedY, float trayLineY) {
    return !shadowY || *shadowY <= trayLineY || carriedY < trayLineY;
}

bool ClickSendsHome(bool mouse, bool secondaryButton, int clickCount) {
    return mouse && (secondaryButton || clickCount >= 2);
}

std::optional<std::size_t> NearestPivot(std::span<const WorldPoint> pivots, WorldPoint press,
                                        float radius) {
    std::optional<std::size_t> nearest;
    // Starting at `radius` makes one strict comparison serve both rules: with radius 1 and
    // distances 1, 0.5 and 0.5, index 1 wins.
    float best = radius;
    for (std::size_t i = 0; i < pivots.size(); ++i) {
        const float d = std::hypot(pivots[i].x - press.x, pivots[i].y - press.y);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

float TrayLift(bool mouse) {
    return mouse ? 0.0f : 0.6f;
}

}  // namespace tessera
