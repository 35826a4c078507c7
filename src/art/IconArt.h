// The application icon: a small board with polyomino blocks on a candy backdrop.
#pragma once

#include "art/Image.h"

namespace art {

// Any size; drawn at 256 pixels or more and reduced, so that small icons stay crisp.
Image RenderAppIcon(int size);

}  // namespace art
