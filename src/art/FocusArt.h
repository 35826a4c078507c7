// The keys' and controller's marks: the focus ring drawn round the chosen block or button, and
// the undo and redo arrows of the on-screen button that takes a move back.
#pragma once

#include "art/Image.h"

namespace art {

// The ring is drawn for nine-slicing: this many pixels on every side are its border.
constexpr int kFocusRingBorder = 28;

// A bright rounded frame with a dark rim, clear inside, `size` pixels square (at least
// 2 × kFocusRingBorder + 2).
Image RenderFocusRing(int size);
// A curved arrow turning back to the left, white on clear, to be tinted; `mirrored` points it
// to the right (redo).
Image RenderUndoIcon(int size, bool mirrored = false);

}  // namespace art
