/*
 * Estimates the width of a line of UTF-8 text without a font. The text is decoded one code point
 * at a time, each adds a share of an em by its class, and the sum is scaled by the font size.
 */
#include "engine/TextMeasure.h"

namespace eng {

namespace {

// The code point starting at `i`, advancing `i` past it; a broken sequence reads as one byte.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    const int length = b < 0x80         ? 1
                       : (b >> 5) == 6  ? 2
                       : (b >> 4) == 14 ? 3
                       : (b >> 3) == 30 ? 4
                                        : 1;
    if (length == 1 || i + length > s.size()) {
        ++i;
        return b;
    }
    // The shift leaves the lead byte's payload bits, 0x0F for three bytes: E4 B8 AD gives 4, then
    // 0x138, then 0x4E2D, which counts as wide.
    char32_t c = b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

float estimate_text_width(std::string_view utf8, float font_size, bool bold) {
    float ems = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = next_code_point(utf8, i);
        ems += c == U' ' ? 0.28f : wide(c) ? 1.f : 0.56f;
    }
    return ems * font_size * (bold ? 1.04f : 1.f);
}

}  // namespace eng
