// The chapters' colours that every screen's buttons share.
#pragma once

#include "engine/Math.h"

namespace tessera::ChapterTints {

inline constexpr eng::Color button[4] = {{0.95f, 0.42f, 0.54f, 1},
                                         {0.35f, 0.55f, 0.9f, 1},
                                         {0.72f, 0.5f, 0.28f, 1},
                                         {0.1f, 0.7f, 0.85f, 1}};

}  // namespace tessera::ChapterTints
