// How wide a line of text is drawn: the back end measures with its fonts; without fonts an
// estimate by character classes stands in.
#pragma once

#include <functional>
#include <string_view>

namespace eng {

// Width in UI units of one line of UTF-8 text at a font size in UI units.
using TextMeasure = std::function<float(std::string_view utf8, float font_size, bool bold)>;

// Wide (CJK, Hangul, full-width) characters one em, spaces 0.28 em, others 0.56 em: close to
// the game's font for the texts it shows, a little generous.
float estimate_text_width(std::string_view utf8, float font_size, bool bold);

}  // namespace eng
