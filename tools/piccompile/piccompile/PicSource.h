// A picture source file (.pic) as written by hand: key, names, palette, zone and pixel rows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "piccompile/Diagnostic.h"
#include "piccompile/Pixmap.h"

namespace pic {

inline constexpr std::size_t kLanguageCount = 7;
// Language codes of the source, in the order the catalog lists the names.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {
    "en", "fr", "es", "de", "ru", "ko", "ja"};
// Catalog attribute for each language code above.
inline constexpr std::array<std::string_view, kLanguageCount> kNameAttributes = {
    "name", "name_fr", "name_es", "name_de", "name_ru", "name_kr", "name_ja"};

inline constexpr char kTransparentLetter = '.';

struct PaletteEntry {
    char letter = 0;
    Rgba colour;
    int line = 0;
};

struct GridRow {
    std::string pixels;
    int line = 0;
};

struct PicSource {
    std::string path;
    int key = 0;
    int keyLine = 0;
    std::array<std::string, kLanguageCount> names;
    int namesLine = 0;
    std::vector<PaletteEntry> palette;
    int paletteLine = 0;
    int zone = 0;
    int zoneLine = 0;
    std::vector<int> complete;
    int completeLine = 0;
    std::vector<GridRow> rows;
    int gridLine = 0;

    const PaletteEntry* find_colour(char letter) const;
};

// True for the characters that may name a palette colour.
bool is_palette_letter(char c);

// Parses "#rrggbb" or "#rrggbbaa".
std::optional<Rgba> parse_colour(std::string_view text);

struct ParsedSource {
    std::optional<PicSource> source;
    std::optional<Diagnostic> error;
};

// Reads the text of one .pic file. Syntax errors and grid letters missing from the palette
// are reported here; the rules that depend on the key are checked by `check_source`.
ParsedSource parse_source(std::string_view text, const std::string& path);

}  // namespace pic
