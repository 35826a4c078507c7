// Pictures of the coins, the reward offer, the stand-in video, the achievements, the player's
// avatar and the loading screen, painted with the art kit.
#pragma once

#include <cstdint>
#include <string>

#include "art/Image.h"

namespace art {

// A round portrait: head and shoulders on a backdrop whose colours follow `seed`.
Image DrawAvatar(int size, std::uint32_t seed);

// An achievement badge. chapter -1 is the first step; level 1..5 a chapter's item, 6 its whole
// planet. A locked badge is drawn in greys.
Image DrawAchievementIcon(int size, int chapter, int level, bool unlocked);

// One digit (0..9) of the coin counter, drawn with rounded strokes.
Image DrawDigit(int digit, int width, int height, Color color);

// Frame `frame` of `count` of a spinning coin.
Image DrawCoinFrame(int frame, int count, int size);

// The reward offer: the walking figure facing left (without its arm), its waving arm, the present,
// the video badge and the frames of the burst when the present opens.
Image DrawOfferFigure(int size);
Image DrawOfferArm(int width, int height);
Image DrawPresent(int size);
Image DrawVideoBadge(int size);
Image DrawBurstFrame(int frame, int count, int size);

// The stand-in video's panels: 0 dragging a block in, 1 turning a block, 2 a hint for a coin.
Image DrawVideoPanel(int panel, int width, int height);
constexpr int kVideoPanelCount = 3;

// A round close button with a cross.
Image DrawCloseButton(int size);

// One letter of "LOADING" (L, O, A, D, I, N or G) in the loading screen's style.
Image DrawLoadingLetter(char letter, int size);

}  // namespace art
