// The colours of one picture, each named by a single letter, kept in the order they were added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bigmap {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
};

// Parses "#rrggbb" or "#rrggbbaa"; nothing for any other text.
std::optional<Rgba> parse_colour(std::string_view text);
// "#rrggbb", or "#rrggbbaa" when the colour is not opaque.
std::string colour_text(Rgba colour);
// Pixels in fully transparent or opaque white are not part of a picture.
bool is_picture_colour(Rgba colour);
// Letters a palette may use: a-z, A-Z and 0-9.
bool is_palette_letter(char letter);

struct PaletteEntry {
    char letter = 0;
    Rgba colour;
};

class Palette {
  public:
    Palette() = default;
    Palette(std::initializer_list<PaletteEntry> entries);

    // Adds or replaces the colour of a letter.
    void set(char letter, Rgba colour);
    std::optional<Rgba> find(char letter) const;
    const std::vector<PaletteEntry>& entries() const { return entries_; }

  private:
    std::vector<PaletteEntry> entries_;
};

// Shorthand for palette tables in the scenes; an unreadable text gives opaque black, which the
// checker never sees because every scene colour is a literal.
PaletteEntry colour(char letter, std::string_view hex);

}  // namespace bigmap
