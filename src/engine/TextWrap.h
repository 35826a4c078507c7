// Breaks a line of text into lines of a given width at the places its language allows, with
// the lines as even as the breaks let them be, so that no short tail is left on its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A place where a new line may begin: a byte offset into the text. At a space the space is
// dropped with the break. A phrase break (at a space, or after a clause or sentence mark) is
// where a reader would rather see the line end.
struct LineBreak {
    std::size_t at = 0;
    bool phrase = false;
};

// The places a text may break at; the game installs its languages' rules.
using LineBreaker = std::function<std::vector<LineBreak>(std::string_view utf8)>;

// Breaks at spaces only: the rule for texts written with spaces between words.
std::vector<LineBreak> space_breaks(std::string_view utf8);

// The lines of `text` no wider than `width` (by `measure`), as few as the breaks allow and as
// even as they can be; phrase breaks are used alone when they need no more lines. A stretch
// without a break wider than `width` stays whole.
std::vector<std::string> wrap_text(std::string_view text, float width,
                                   const std::function<float(std::string_view)>& measure,
                                   const std::vector<LineBreak>& breaks);

}  // namespace eng
