// The intro story's pictures: comic panels of the night the sky picture broke, the girl and her
// cat Miso, their little ship, and the speech bubbles (their words are texts laid over them).
#pragma once

#include "art/Geometry.h"
#include "art/Image.h"

namespace art {

enum class StoryPicture {
    Bedroom,      // asleep under the round window; the sky picture shines outside
    BrokenSky,    // the sky picture cracks and its pieces tumble away
    Telescope,    // awake at the telescope, Miso on the sill
    StarMap,      // the old star map of four planets on the table
    Workshop,     // building the ship in the attic
    LaunchRoof,   // the roof at night, ready for the ship
    Ship,         // the little ship, upright
    ShipGlow,     // the ship's glow, blinking over it
    CandyFall,    // pieces raining on the candy planet
    CrystalFall,  // pieces settling on the crystal planet
    GearFall,     // pieces landing on the gear and pixel planets
    NightTown,    // the house and its roof under the stars, a whole page
    StarrySky,    // only the stars, a whole page
    MeteorRing,   // a ring of drifting pieces
    ShipBeam,     // the ship with its soft light beam
    Armchair,     // the girl in her armchair, Miso in her lap
    Cockpit,      // looking out of the ship's window
    Flight,       // the ship flying towards the first planet
    BubbleLeft,   // a speech bubble whose tail points down-left
    BubbleRight,  // one whose tail points down-right
};
inline constexpr int kStoryPictureCount = static_cast<int>(StoryPicture::BubbleRight) + 1;

// Panels are drawn at one pixel per UI unit of the game's 1080 x 1920 canvas.
Image RenderStoryPicture(StoryPicture picture);
// Its size in pixels, known without painting it.
Vec StoryPictureSize(StoryPicture picture);

// The same picture painted in parts: a transparent image of the picture's size, then painted
// within its clip of rows, band after band. The bands together give RenderStoryPicture's pixels.
Image StoryPictureCanvas(StoryPicture picture);
void PaintStoryPicture(StoryPicture picture, Image& image);

}  // namespace art
