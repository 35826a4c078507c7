/*
 * Converts colours between text and bytes and keeps the letter-to-colour table of a picture.
 * Parsing reports bad text as an empty optional, while the `colour` shorthand replaces it with
 * opaque black. The table is a plain list searched from the front, which preserves insertion order
 * and holds one entry per letter.
 */
#include "bigmap/Palette.h"

#include <cstdio>

namespace bigmap {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads text[at] and text[at + 1] unchecked, so the caller must have verified the length. "1f"
// gives 1 * 16 + 15 = 31.
std::optional<std::uint8_t> hex_byte(std::string_view text, std::size_t at) {
    const int high = hex_digit(text[at]);
    const int low = hex_digit(text[at + 1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(high * 16 + low);
}

}  // namespace

std::optional<Rgba> parse_colour(std::string_view text) {
    // The length is tested first, so empty text never reaches text[0] and the byte positions below
    // all exist.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    const auto r = hex_byte(text, 1);
    const auto g = hex_byte(text, 3);
    const auto b = hex_byte(text, 5);
    const auto a = text.size() == 9 ? hex_byte(text, 7) : std::optional<std::uint8_t>(255);
    if (!r || !g || !b || !a) {
        return std::nullopt;
    }
    return Rgba{*r, *g, *b, *a};
}

std::string colour_text(Rgba colour) {
    // Room for '#', eight digits and the closing zero.
    char buffer[10];
    if (colour.a == 255) {
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    } else {
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", colour.r, colour.g, colour.b,
                      colour.a);
    }
    return buffer;
}

bool is_picture_colour(Rgba colour) {
    if (colour.a == 0) {
        return false;
    }
    return !(colour.a == 255 && colour.r == 255 && colour.g == 255 && colour.b == 255);
}

bool is_palette_letter(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           (letter >= '0' && letter <= '9');
}

Palette::Palette(std::initializer_list<PaletteEntry> entries) {
    for (const PaletteEntry& entry : entries) {
        set(entry.letter, entry.colour);
    }
}

void Palette::set(char letter, Rgba colour) {
    // Replacing in place keeps the letter's original position, and with it the order in which the
    // palette is written out.
    for (PaletteEntry& entry : entries_) {
        if (entry.letter == letter) {
            entry.colour = colour;
            return;
        }
    }
    entries_.push_back({letter, colour});
}

std::optional<Rgba> Palette::find(char letter) const {
    for (const PaletteEntry& entry : entries_) {
        if (entry.letter == letter) {
            return entry.colour;
        }
    }
    return std::nullopt;
}

PaletteEntry colour(char letter, std::string_view hex) {
    return {letter, parse_colour(hex).value_or(Rgba{0, 0, 0, 255})};
}

}  // namespace bigmap
