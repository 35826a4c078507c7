// Reads the lines a text was drawn in back from a screenshot: for each band of rows with ink
// in a rectangle, the left and right ends of that ink, top to bottom.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace tessera::testing {

struct InkLine {
    int left, right;
};

// `ink(x, y)`: whether the screen pixel (x, y), origin at the top left, belongs to the text.
inline std::vector<InkLine> InkLines(int x0, int y0, int width, int height,
                                     const std::function<bool(int x, int y)>& ink) {
    std::vector<InkLine> lines;
    bool inLine = false;
    for (int y = y0; y < y0 + height; ++y) {
        int left = x0 + width, right = x0 - 1;
        for (int x = x0; x < x0 + width; ++x) {
            if (ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < left) {
            inLine = false;
            continue;
        }
        if (!inLine) {
            lines.push_back({left, right});
            inLine = true;
        }
        lines.back().left = std::min(lines.back().left, left);
        lines.back().right = std::max(lines.back().right, right);
    }
    return lines;
}

}  // namespace tessera::testing
