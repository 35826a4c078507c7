/*
 * Shrinks in proportion to the measured width, but never below half of maxSize: 1200 measured at
 * size 92 against 980 gives about 75.
 */
#include "game/main/FitText.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/World.h"

void FitText(eng::Text& t, float width, float maxSize, const std::string* text) {
    const std::string& s = text != nullptr ? *text : t.text;
    const eng::TextMeasure& measure = t.object().world().text_measure();
    const float w = measure ? measure(s, maxSize, t.bold) : 0.f;
    t.wrap = false;
    t.font_size = w > width && w > 0 ? std::max(maxSize * width / w, maxSize * 0.5f) : maxSize;
}
