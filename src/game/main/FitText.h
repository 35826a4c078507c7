// Shrinks a one-line text's font, from its largest size, until it fits a width.
#pragma once

#include <string>

#include "engine/Graphic.h"

// Sets `t.font_size` to `maxSize`, or less so that `text` (default: its own) fits `width`.
void FitText(eng::Text& t, float width, float maxSize, const std::string* text = nullptr);
