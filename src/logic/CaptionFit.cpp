/*
 * Fits a caption into a box by trying font sizes from the largest down and asking the caller's
 * measure for widths. FitCaption first tries a single line, then gets the allowed break positions
 * from LineBreaks and lets BestSplit pick the most even one at each size. Break positions are byte
 * offsets into the UTF-8 text, while the break rules look at decoded characters, so Decode keeps
 * both for each character.
 */
#include "logic/CaptionFit.h"

#include <algorithm>
#include <optional>

namespace {

struct Char {
    char32_t code;
    std::size_t begin, end;  // bytes
};

// Splits UTF-8 into code points with their byte ranges. The lead byte's high bits give the length;
// a stray byte or a sequence cut off by the end of the text becomes an entry of its own, so the
// loop advances on any input.
std::vector<Char> Decode(std::string_view s) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80         ? 1
                              : (b >> 5) == 6  ? 2
                              : (b >> 4) == 14 ? 3
                              : (b >> 3) == 30 ? 4
                                               : 1;
        // The shift leaves just the payload bits of the lead byte. For the bytes E3 81 82, n is 3
        // and the mask 0x0F, giving 3; the next two bytes add six bits each and make 0x3042.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        if (n > 1 && i + n <= s.size()) {
            for (std::size_t k = 1; k < n; ++k) {
                c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            }
            out.push_back({c, i, i + n});
            i += n;
        } else {
            out.push_back({b, i, i + 1});
            ++i;
        }
    }
    return out;
}

// Scripts written without spaces between words, where a line may break between characters.
bool Unspaced(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) ||                                  // kana
           (c >= 0x3400 && c <= 0x9FFF) ||                                  // ideographs
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
           (c >= 0x3000 && c <= 0x303F) ||                                  // CJK punctuation
           (c >= 0xFF00 && c <= 0xFFEF);                                    // full-width forms
}

// Marks that may not begin a line.
bool NoStart(char32_t c) {
    static constexpr std::u32string_view marks =
        U"、。，．・：；？！ー－～〜）」』】〕〉》〙〗｝］｠ヽヾゝゞ々〻"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U",.!?:;)]}%";
    return marks.find(c) != std::u32string_view::npos;
}

// Marks that may not end a line.
bool NoEnd(char32_t c) {
    static constexpr std::u32string_view marks = U"（「『【〔〈《〘〖｛［｟([{";
    return marks.find(c) != std::u32string_view::npos;
}

bool Space(char32_t c) {
    return c == U' ';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx.
std::size_t CharCount(std::string_view s) {
    return std::count_if(s.begin(), s.end(),
                         [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; });
}

struct Split {
    std::string first, second;
    float widest = 0;
};

// The most even split of the text at the given breaks, at one font size.
std::optional<Split> BestSplit(std::string_view text, const std::vector<std::size_t>& breaks,
                               float fontSize, const LineMeasure& measure) {
    std::optional<Split> best;
    // Breaks arrive in ascending order, so among equals a later one has the longer first line and
    // replaces the earlier. The 0.01 treats float noise as a tie. With no breaks the result is
    // empty.
    for (const std::size_t at : breaks) {
        const std::string_view a = Trim(text.substr(0, at)), b = Trim(text.substr(at));
        const float widest = std::max(measure(a, fontSize), measure(b, fontSize));
        // Even widths first; between equals the longer first line, as a reader expects.
        if (!best || widest <= best->widest + 0.01f) {
            best = Split{std::string(a), std::string(b), widest};
        }
    }
    return best;
}

}  // namespace

std::string CaptionLayout::Joined() const {
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) {
            out += '\n';
        }
        out += line;
    }
    return out;
}

// Looks at each pair of neighbouring characters and returns the byte offset where the second line
// would begin, before trimming. "ab cd" gives 2, the offset of the space; BestSplit trims that
// space away.
std::vector<std::size_t> LineBreaks(std::string_view text, bool spacesOnly) {
    const std::vector<Char> chars = Decode(text);
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < chars.size(); ++i) {
        const Char& prev = chars[i - 1];
        const Char& next = chars[i];
        bool may = false;
        if (Space(next.code) && !Space(prev.code)) {
            may = true;  // before a run of spaces; the spaces go with the break
        } else if (!spacesOnly && !Space(prev.code) && !Space(next.code) &&
                   (Unspaced(prev.code) || Unspaced(next.code)) && !NoStart(next.code) &&
                   !NoEnd(prev.code)) {
            may = true;
        }
        if (!may) {
            continue;
        }
        // No line of a single character.
        const std::string_view a = Trim(text.substr(0, next.begin));
        const std::string_view b = Trim(text.substr(next.begin));
        // Counted after trimming, so spaces don't make up the two characters. Four ideographs of
        // three bytes each can break only at byte 6, and trailing spaces never form a second line.
        if (CharCount(a) >= 2 && CharCount(b) >= 2) {
            breaks.push_back(next.begin);
        }
    }
    return breaks;
}

bool IsPhraseBreak(std::string_view text, std::size_t at) {
    if (at == 0 || at > text.size()) {
        return false;
    }
    if (at < text.size() && text[at] == ' ') {
        return true;
    }
    // The character that ends the line: back over the continuation bytes to its first byte.
    std::size_t begin = at - 1;
    while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) {
        --begin;
    }
    const std::vector<Char> last = Decode(text.substr(begin, at - begin));
    static constexpr std::u32string_view marks = U"、。，．！？：；,.!?:;";
    // Malformed bytes can decode to several entries, hence the size test before the lookup.
    return last.size() == 1 && marks.find(last.front().code) != std::u32string_view::npos;
}

CaptionLayout FitCaption(std::string_view text, const CaptionBox& box, const LineMeasure& measure) {
    text = Trim(text);
    // At least 1, so the loops below end even for a very small or zero maximum size.
    const float step = std::max(1.f, box.maxFontSize * 0.02f);
    const auto oneLineFits = [&](float size) {
        return measure(text, size) <= box.width && size * box.lineHeight <= box.height;
    };
    // A single line is preferred down to 80 % of the maximum, even where two lines would fit at a
    // larger size. With a maximum of 50 the step is 1 and sizes 50 to 40 are tried.
    for (float size = box.maxFontSize; size >= box.maxFontSize * 0.8f; size -= step) {
        if (oneLineFits(size)) {
            return {{std::string(text)}, size, true};
        }
    }
    const std::vector<std::size_t> spaced = LineBreaks(text, true);
    const std::vector<std::size_t> any = LineBreaks(text, false);
    // Starts again from the maximum, now with two lines. The 0.01 lets the minimum size still be
    // tried when repeated subtraction lands slightly under it.
    for (float size = box.maxFontSize; size >= box.minFontSize - 0.01f; size -= step) {
        // Too tall for two lines at this size, so just one line is tried. With a line height of
        // 1.45 and a box 100 high, two lines need a size of about 34.4 or less.
        if (2 * size * box.lineHeight > box.height) {
            if (oneLineFits(size)) {
                return {{std::string(text)}, size, true};
            }
            continue;
        }
        // The order matters: at a given size a split at a space wins over a more even split
        // between characters.
        for (const auto* breaks : {&spaced, &any}) {
            const std::optional<Split> split = BestSplit(text, *breaks, size, measure);
            if (split && split->widest <= box.width) {
                return {{split->first, split->second}, size, true};
            }
        }
        if (oneLineFits(size)) {
            return {{std::string(text)}, size, true};
        }
    }
    // Nothing fits: the smallest size and the most even split there is.
    const float size = box.minFontSize;
    if (const std::optional<Split> split = BestSplit(text, any, size, measure)) {
        return {{split->first, split->second}, size, false};
    }
    // The text has no allowed break, so it stays on one line and overflows.
    return {{std::string(text)}, size, false};
}
