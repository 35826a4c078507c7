// Pictures of the big-map screens: zone plates, the board's card, the not-complete picture,
// the badge, the selection frame and the white icons (close, play, pause, replay, pointer).
#pragma once

#include "art/Color.h"
#include "art/Image.h"

namespace art {

// A zone still to play, `px` square; darker when pressed.
Image BigMapZonePlate(int px, bool pressed);
// A zone that counts as done without being played.
Image BigMapDisabledPlate(int px);
// A rounded card with a soft shadow, `margin` pixels of shadow room on each side.
Image BigMapCard(int w, int h, int margin, Color fill, Color rim);
// A big map not complete yet: its 5 x 5 zones as dim tiles under a question mark.
Image BigMapMysteryPicture(int px);
// The "complete" badge: a gold star on a ribbon.
Image BigMapCompleteBadge(int px);
// The replay strip's selection frame: a gold rounded ring, `px` square.
Image BigMapSelectFrame(int px);
// White icons on `px` square, to be tinted.
Image BigMapCloseIcon(int px);
Image BigMapPlayIcon(int px);
Image BigMapPauseIcon(int px);
Image BigMapReplayIcon(int px);
Image BigMapPointerIcon(int px);
// A four-point sparkle for the bursts.
Image BigMapSparkle(int px);

}  // namespace art
