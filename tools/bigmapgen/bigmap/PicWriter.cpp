/*
 * Serialises a map as line-based text: key, names, palette, zone side, completed zones and finally
 * the grid rows. It does not validate anything, so a name containing a line break would split its
 * line; find_problems reports such names.
 */
#include "bigmap/PicWriter.h"

#include <sstream>

#include "bigmap/ZoneCheck.h"

namespace bigmap {

std::string pic_text(const BigMap& map) {
    std::ostringstream out;
    out << "key " << map.key << "\n";
    out << "names\n";
    out << "  en " << map.names.en << "\n";
    out << "  fr " << map.names.fr << "\n";
    out << "  es " << map.names.es << "\n";
    out << "  de " << map.names.de << "\n";
    out << "  ru " << map.names.ru << "\n";
    out << "  ko " << map.names.ko << "\n";
    out << "  ja " << map.names.ja << "\n";
    out << "palette\n";
    // Palette entries whose letter does not occur in the grid are skipped.
    const std::string used = used_letters(map);
    for (const PaletteEntry& entry : map.palette.entries()) {
        if (used.find(entry.letter) != std::string::npos) {
            out << "  " << entry.letter << " " << colour_text(entry.colour) << "\n";
        }
    }
    out << "zone " << map.zone << "\n";
    out << "complete";
    // The separator comes before each number, so zones 3 and 8 give "complete 3,8" and an empty
    // list leaves the bare word.
    for (std::size_t i = 0; i < map.complete.size(); ++i) {
        out << (i == 0 ? " " : ",") << map.complete[i];
    }
    out << "\n";
    out << "grid\n";
    for (const std::string& row : map.canvas.rows()) {
        out << "  " << row << "\n";
    }
    return out.str();
}

std::filesystem::path pic_path(const std::filesystem::path& root, const BigMap& map) {
    return root / ("ch" + std::to_string(chapter_of(map.key))) / (std::to_string(map.key) + ".pic");
}

}  // namespace bigmap
