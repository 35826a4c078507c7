/*
 * Parses the text of one picture source line by line into a `PicSource`, stopping at the first
 * error. An unindented line is a keyword that may open a section, and the indented lines after it
 * go to that section's handler. Handlers check what a single line can show and record line
 * numbers, where 0 means not seen yet. Checks that need the whole file, such as missing parts and
 * the grid's letters and shape, run once after the last line, so sections may come in any order.
 */
#include "piccompile/PicSource.h"

#include <charconv>

namespace pic {

namespace {

enum class Section { None, Names, Palette, Complete, Grid };

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && is_blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits off the first whitespace-separated word; `rest` gets the trimmed remainder.
std::string_view first_word(std::string_view s, std::string_view& rest) {
    s = trim(s);
    std::size_t end = 0;
    while (end < s.size() && !is_blank(s[end])) {
        ++end;
    }
    rest = trim(s.substr(end));
    return s.substr(0, end);
}

// The whole trimmed text must be one number that fits an int: "12" passes, while "12x", "+12" and
// an empty string give nothing. A minus sign is accepted, so callers that need a range test it
// themselves.
std::optional<int> parse_whole(std::string_view s) {
    s = trim(s);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Quotes source text for a message, escaping bytes that would garble a terminal line.
std::string quoted(std::string_view s) {
    // Counted in bytes, before escaping, so the quoted result can be longer than this.
    constexpr std::size_t kMaxShown = 40;
    static const char* digits = "0123456789abcdef";
    std::string out = "'";
    for (const char c : s.substr(0, kMaxShown)) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 to 0xf7 are kept so that UTF-8 text stays readable. An escape byte,
        // 0x1b, comes out as \x1b.
        if (u < 0x20 || u == 0x7f || u >= 0xf8) {
            out += std::string("\\x") + digits[u >> 4] + digits[u & 15];
        } else {
            out += c;
        }
    }
    return out + (s.size() > kMaxShown ? "...'" : "'");
}

// The grid is read byte by byte, so part of a multi-byte character is shown as a byte value
// instead of a broken character.
std::string shown_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) {
        static const char* digits = "0123456789abcdef";
        return std::string("byte 0x") + digits[u >> 4] + digits[u & 15];
    }
    return quoted(std::string(1, c));
}

// Good for one `run`: the result is moved out of `src_`, and the section, name lines and error are
// not reset.
class Parser {
  public:
    explicit Parser(const std::string& path) { src_.path = path; }

    ParsedSource run(std::string_view text) {
        // Skips a UTF-8 byte order mark, which would otherwise become part of the first keyword.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);
        }
        int line_no = 0;
        while (!text.empty() && !error_) {
            ++line_no;
            const std::size_t nl = text.find('\n');
            std::string_view line = text.substr(0, nl);
            // A final newline leaves the text empty and ends the loop, so "a\nb\n" counts as two
            // lines, not three.
            text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            take_line(line, line_no);
        }
        if (!error_) {
            finish(line_no);
        }
        if (error_) {
            return {std::nullopt, error_};
        }
        return {std::move(src_), std::nullopt};
    }

  private:
    // Keeps the first error and ignores later ones, so a method may carry on after a helper has
    // failed without hiding the original cause.
    void fail(int line, std::string message) {
        if (!error_) {
            error_ = Diagnostic{src_.path, line, std::move(message)};
        }
    }

    void take_line(std::string_view line, int n) {
        const std::string_view content = trim(line);
        // An indented # is not a comment but content for the current section. Blank lines are
        // skipped without closing the section.
        if (content.empty() || (content.front() == '#' && !is_blank(line.front()))) {
            return;  // blank line or a comment in the first column
        }
        if (is_blank(line.front())) {
            take_indented(content, n);
        } else {
            take_keyword(content, n);
        }
    }

    void take_keyword(std::string_view content, int n) {
        std::string_view rest;
        const std::string_view word = first_word(content, rest);
        // Any keyword closes the open section, so an indented line after `key` or `zone` is
        // reported instead of being added to an earlier section.
        section_ = Section::None;
        if (word == "key") {
            // `once` does not stop this method when the keyword is repeated. The value may still
            // be overwritten, but `run` then returns the error and drops the source.
            once(src_.keyLine, n, word);
            const auto key = parse_whole(rest);
            if (!key || *key <= 0) {
                return fail(n, "key must be a positive whole number, not " + quoted(rest));
            }
            src_.key = *key;
        } else if (word == "zone") {
            once(src_.zoneLine, n, word);
            const auto zone = parse_whole(rest);
            if (!zone || *zone < 0) {
                return fail(n, "zone must be a whole number, not " + quoted(rest));
            }
            src_.zone = *zone;
        } else if (word == "names" || word == "palette" || word == "grid") {
            int& seen = word == "names"     ? src_.namesLine
                        : word == "palette" ? src_.paletteLine
                                            : src_.gridLine;
            once(seen, n, word);
            if (!rest.empty()) {
                return fail(n, std::string(word) + " takes no value on its own line");
            }
            section_ = word == "names"     ? Section::Names
                       : word == "palette" ? Section::Palette
                                           : Section::Grid;
        } else if (word == "complete") {
            once(src_.completeLine, n, word);
            section_ = Section::Complete;
            // Zones may start on the keyword's own line and go on in indented lines below it.
            take_zone_list(rest, n);
        } else {
            fail(n, "unknown keyword " + quoted(word) +
                        " (expected key, names, palette, zone, complete or grid)");
        }
    }

    // Records where a keyword was first seen. Line numbers start at 1, which leaves 0 free to mean
    // unseen; `finish` relies on that to find missing parts.
    void once(int& seen_line, int n, std::string_view word) {
        if (seen_line != 0) {
            return fail(n, std::string(word) + " given twice (first on line " +
                               std::to_string(seen_line) + ")");
        }
        seen_line = n;
    }

    void take_indented(std::string_view content, int n) {
        switch (section_) {
            case Section::Names:
                return take_name(content, n);
            case Section::Palette:
                return take_colour(content, n);
            case Section::Complete:
                return take_zone_list(content, n);
            case Section::Grid:
                // Rows are stored unchecked with their line numbers, because the palette may come
                // later in the file. `check_grid` looks at them at the end.
                src_.rows.push_back({std::string(content), n});
                return;
            case Section::None:
                return fail(n, "indented line outside names, palette, complete or grid");
        }
    }

    void take_name(std::string_view content, int n) {
        std::string_view name;
        const std::string_view code = first_word(content, name);
        // The index found here is shared by `kLanguageCodes`, `nameLines_` and `src_.names`, so
        // all three must keep the same language order.
        std::size_t i = 0;
        while (i < kLanguageCount && kLanguageCodes[i] != code) {
            ++i;
        }
        if (i == kLanguageCount) {
            return fail(n, "unknown language " + quoted(code) + " (expected en fr es de ru ko ja)");
        }
        if (name.empty()) {
            return fail(n, "empty " + std::string(code) + " name");
        }
        for (const char c : name) {
            // The name is already trimmed, so a tab found here lies inside it and is refused as
            // well.
            if (static_cast<unsigned char>(c) < 0x20) {
                return fail(n, "control character in the " + std::string(code) + " name");
            }
        }
        if (nameLines_[i] != 0) {
            return fail(n, std::string(code) + " name given twice (first on line " +
                               std::to_string(nameLines_[i]) + ")");
        }
        nameLines_[i] = n;
        src_.names[i] = std::string(name);
    }

    void take_colour(std::string_view content, int n) {
        std::string_view value;
        const std::string_view letter = first_word(content, value);
        if (letter.size() != 1 || !is_palette_letter(letter.front())) {
            return fail(n, "palette letter must be one of a-z, A-Z, 0-9, not " + quoted(letter));
        }
        const auto colour = parse_colour(value);
        if (!colour) {
            return fail(n, "colour must be #rrggbb or #rrggbbaa, not " + quoted(value));
        }
        // Both #ffffff and #ffffffff end up as this value. White with a lower alpha, such as
        // #ffffff80, is accepted.
        if (*colour == Rgba{255, 255, 255, 255}) {
            return fail(n, "opaque white " + quoted(value) +
                               " is not part of a picture; use an off-white such as #fbf8f2");
        }
        if (const PaletteEntry* old = src_.find_colour(letter.front())) {
            return fail(n, "palette letter " + quoted(letter) + " given twice (first on line " +
                               std::to_string(old->line) + ")");
        }
        src_.palette.push_back({letter.front(), *colour, n});
    }

    // Adds the zones of one line to those already read. "3, 5," adds 3 and 5, while "3,,5" fails
    // on the empty piece. Each line is parsed on its own, so a line without a trailing comma may
    // also be followed by another.
    void take_zone_list(std::string_view text, int n) {
        text = trim(text);
        if (text.empty()) {
            return;
        }
        while (true) {
            const std::size_t comma = text.find(',');
            const std::string_view piece = trim(text.substr(0, comma));
            const auto zone = parse_whole(piece);
            if (!zone) {
                return fail(n, "zone number expected, not " + quoted(piece));
            }
            src_.complete.push_back(*zone);
            if (comma == std::string_view::npos) {
                return;
            }
            text = text.substr(comma + 1);
            if (trim(text).empty()) {
                return;  // a trailing comma before a continuation line
            }
        }
    }

    void finish(int last_line) {
        const int at = last_line == 0 ? 1 : last_line;
        if (src_.keyLine == 0) {
            return fail(at, "missing key");
        }
        if (src_.namesLine == 0) {
            return fail(at, "missing names");
        }
        for (std::size_t i = 0; i < kLanguageCount; ++i) {
            if (nameLines_[i] == 0) {
                return fail(src_.namesLine, "missing " + std::string(kLanguageCodes[i]) + " name");
            }
        }
        if (src_.paletteLine == 0) {
            return fail(at, "missing palette");
        }
        if (src_.zoneLine == 0) {
            return fail(at, "missing zone (0 for a normal picture)");
        }
        if (src_.gridLine == 0 || src_.rows.empty()) {
            return fail(src_.gridLine == 0 ? at : src_.gridLine, "missing grid rows");
        }
        // Must come after the test for empty rows, since `check_grid` reads the first row.
        check_grid();
    }

    void check_grid() {
        // Width is counted in bytes after trimming, so blanks at either end of a row do not count.
        const std::size_t width = src_.rows.front().pixels.size();
        for (const GridRow& row : src_.rows) {
            if (row.pixels.size() != width) {
                return fail(row.line, "row is " + std::to_string(row.pixels.size()) +
                                          " pixels wide, the first row " + std::to_string(width));
            }
            for (std::size_t x = 0; x < row.pixels.size(); ++x) {
                const char c = row.pixels[x];
                if (c != kTransparentLetter && !src_.find_colour(c)) {
                    return fail(row.line, "unknown palette letter " + shown_char(c) +
                                              " in column " + std::to_string(x + 1));
                }
            }
        }
        // Every row has the same width by now, so comparing the row count with it is enough to
        // prove the grid square.
        if (src_.rows.size() != width) {
            return fail(src_.gridLine, "grid is not square: " + std::to_string(width) + " wide, " +
                                           std::to_string(src_.rows.size()) + " high");
        }
    }

    PicSource src_;
    std::array<int, kLanguageCount> nameLines_{};
    Section section_ = Section::None;
    std::optional<Diagnostic> error_;
};

}  // namespace

// The pointer leads into `palette` and stops being valid when an entry is added. Letters are
// case-sensitive, so a and A are separate entries.
const PaletteEntry* PicSource::find_colour(char letter) const {
    for (const PaletteEntry& entry : palette) {
        if (entry.letter == letter) {
            return &entry;
        }
    }
    return nullptr;
}

bool is_palette_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::optional<Rgba> parse_colour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so the short form without alpha is opaque.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    // Each step reads the two digits after the #, at i + 1 and i + 2. For #fbf8f2, i is 0, 2 and
    // 4, giving 251, 248 and 242; the nine-character form adds a fourth step for alpha.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto hi = hex_digit(text[i + 1]);
        const auto lo = hex_digit(text[i + 2]);
        if (!hi || !lo) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<std::uint8_t>(*hi * 16 + *lo);
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

ParsedSource parse_source(std::string_view text, const std::string& path) {
    return Parser(path).run(text);
}

}  // namespace pic
