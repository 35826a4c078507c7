// A planet disc per chapter for the main screen's carousel: a shaded sphere with the chapter's
// surface (candy stripes and sprinkles, crystal facets, a brass gear, a neon grid) and a glow.
#pragma once

#include "art/Image.h"
#include "art/Palette.h"

namespace art {

constexpr int kPlanetPixels = 512;

Image RenderPlanet(Chapter chapter);

}  // namespace art
