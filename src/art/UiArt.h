// Interface sprites: buttons (round and pill, normal and pressed) and panels in each
// chapter's accent, the coin and its spin frames, and the stage-button plates that show a
// picture's board size before it is cleared.
#pragma once

#include "art/Image.h"
#include "art/Palette.h"

namespace art {

// The panel is drawn for nine-slicing: this many pixels on every side are its border.
constexpr int kPanelBorder = 56;

Image RenderRoundButton(Chapter chapter, bool pressed);
Image RenderPillButton(Chapter chapter, bool pressed);
Image RenderPanel(Chapter chapter);
// `turn` 0..1 is one half turn of the coin about its upright axis; 0 shows its face.
Image RenderCoin(float turn = 0);
// The plate of a picture of `side` × `side` pixels (5..9).
Image RenderSizePlate(int side);

}  // namespace art
