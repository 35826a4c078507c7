// Lays a caption out in a box: one line, or two centred lines broken where the language lets
// a line break, at the largest font size between a maximum and a minimum that fits.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CaptionBox {
    float width = 0, height = 0;  // the room, in the units the measure gives
    float maxFontSize = 0, minFontSize = 0;
    float lineHeight = 1.45f;  // one line's height per unit of font size
};

struct CaptionLayout {
    std::vector<std::string> lines;  // one or two
    float fontSize = 0;
    bool fits = false;  // false: even the smallest size overflows; the best try is given

    std::string Joined() const;  // the lines with "\n" between them
};

// Width of one line at a font size.
using LineMeasure = std::function<float(std::string_view text, float fontSize)>;

// Where a line may end after byte `at` of the text: after a space (which is dropped), or
// between two characters of a script written without spaces (Japanese, Chinese, Korean
// syllables) unless the next one may not start a line (closing marks, small kana, "ー") or the
// previous one may not end it (opening marks). Every line keeps at least two characters.
std::vector<std::size_t> LineBreaks(std::string_view text, bool spacesOnly);

// Whether a break of LineBreaks at byte `at` ends the line at a phrase: at a space, or right
// after a clause or sentence mark ("、", "。", "！", ",", "." ...).
bool IsPhraseBreak(std::string_view text, std::size_t at);

// One line if it fits at no less than 80 % of the largest size; else two lines, as even in
// width as the breaks allow, at the largest size that fits; breaks at spaces are preferred.
CaptionLayout FitCaption(std::string_view text, const CaptionBox& box, const LineMeasure& measure);
