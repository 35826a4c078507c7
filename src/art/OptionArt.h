// The pictures of the small screens around play: the option switches (drawn whole, face and
// icon, so a switch changes its look by changing its sprite), the pause and rating cards, the
// pointing hand, the new-player tips' little drawings and the tutorial's dimmed screens.
#pragma once

#include "art/Color.h"
#include "art/Geometry.h"
#include "art/Image.h"

namespace art {

enum class OptionIcon { Gear, Close, Music, Sound, EasyMode, Replay, Trophy };

// A round switch of `size` pixels in the colour `face`; `off` greys it and crosses the icon.
Image RenderOptionButton(int size, Color face, OptionIcon icon, bool off);
// A switch that cannot be used here: a flat, see-through disc with a faint icon and a small
// padlock, unlike the raised face of a switch that is on or off.
Image RenderUnavailableOptionButton(int size, OptionIcon icon);
// A warm white card with a soft shadow, `margin` pixels larger than the card on each side.
Image RenderCard(int width, int height, int margin);
// A cartoon hand pointing up with its index finger; the fingertip is at (0.42, 0.97) of it.
Image RenderPointingHand(int size);
// Five stars in a gentle arc, for the rating card.
Image RenderRatingStars(int width, int height);
// The sleeping cat of the pause card.
Image RenderNappingCat(int size);
// A turned block with the ring that turns it.
Image RenderTurnTip(int size, Color block);
// A hatched movable cell on a few board cells.
Image RenderEmptyCellTip(int size, Color cell, Color hatch);
// Black, opaque everywhere but a rounded hole of half size `half` around `centre`, with a soft
// rim; drawn at `scale` pixels per unit of the sizes given.
Image RenderCutOutDim(Vec size, Vec centre, Vec half, float radius, float scale);

}  // namespace art
