/*
 * Turns a parsed source into a checked picture or one diagnostic, stopping at the first rule that
 * fails. The key is classified first, because both the place rules and the choice between normal
 * picture and big map depend on it. Only then are the rows decoded, and the partly filled Picture
 * is moved into the check for its kind, which completes it or drops it. A result holds either a
 * picture or an error, never both.
 */
#include "piccompile/Picture.h"

#include <algorithm>
#include <filesystem>

namespace pic {

namespace {

std::string side_text(int side) {
    return std::to_string(side) + "x" + std::to_string(side);
}

// Takes the side from the row count and reads every row to that width. The grid must therefore be
// square already, with each letter other than '.' present in the palette, since the lookup result
// is dereferenced directly. Cells with '.' keep the transparent fill of the new Pixmap.
Pixmap decode_rows(const PicSource& src) {
    const int side = static_cast<int>(src.rows.size());
    Pixmap pixels(side, side);
    for (int y = 0; y < side; ++y) {
        const std::string& row = src.rows[static_cast<std::size_t>(y)].pixels;
        for (int x = 0; x < side; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            if (c != kTransparentLetter) {
                pixels.at(x, y) = src.find_colour(c)->colour;
            }
        }
    }
    return pixels;
}

std::optional<Diagnostic> check_place(const PicSource& src, const KeyInfo& info) {
    const std::filesystem::path path(src.path);
    // Compared as text, so a file 01003.pic does not match key 1003.
    if (path.stem() != std::to_string(src.key)) {
        return Diagnostic{src.path, src.keyLine,
                          "key " + std::to_string(src.key) + " does not match the file name " +
                              path.filename().string()};
    }
    const std::string folder = path.parent_path().filename().string();
    const std::string expected = "ch" + std::to_string(info.chapter);
    // Only three-character names starting with "ch" are held to the chapter: key 1003 in "ch2" is
    // refused, while the same file in a folder such as "old" passes.
    if (folder.size() == 3 && folder.starts_with("ch") && folder != expected) {
        return Diagnostic{src.path, src.keyLine,
                          "key " + std::to_string(src.key) + " belongs in folder " + expected};
    }
    return std::nullopt;
}

// Rows are tested before columns, so a grid failing both ways reports the row. A row has its own
// source line to point at; a column has none and falls back to the grid line. Fully transparent
// and opaque white cells count as empty.
std::optional<Diagnostic> check_coverage(const PicSource& src, const Pixmap& pixels) {
    const int side = pixels.width();
    for (int y = 0; y < side; ++y) {
        bool any = false;
        for (int x = 0; x < side && !any; ++x) {
            any = is_picture_pixel(pixels.at(x, y));
        }
        if (!any) {
            return Diagnostic{src.path, src.rows[static_cast<std::size_t>(y)].line,
                              "row " + std::to_string(y + 1) + " has no picture pixel"};
        }
    }
    for (int x = 0; x < side; ++x) {
        bool any = false;
        for (int y = 0; y < side && !any; ++y) {
            any = is_picture_pixel(pixels.at(x, y));
        }
        if (!any) {
            return Diagnostic{src.path, src.gridLine,
                              "column " + std::to_string(x + 1) + " has no picture pixel"};
        }
    }
    return std::nullopt;
}

CheckedPicture check_normal(const PicSource& src, Picture picture) {
    // The number within the chapter sets the side: 12 gives 5 + 11 / 12 = 5, and 13 gives 5 + 12 /
    // 12 = 6.
    const int side = normal_picture_side(picture.info.number);
    auto fail = [&](int line, std::string message) {
        return CheckedPicture{std::nullopt, Diagnostic{src.path, line, std::move(message)}};
    };
    if (src.zone != 0) {
        return fail(src.zoneLine, "zone must be 0 for normal picture " + std::to_string(src.key));
    }
    if (!src.complete.empty()) {
        return fail(src.completeLine, "complete zones are only for big maps");
    }
    if (picture.pixels.width() != side) {
        return fail(src.gridLine, "grid is " + side_text(picture.pixels.width()) + " but picture " +
                                      std::to_string(src.key) + " must be " + side_text(side));
    }
    if (auto error = check_coverage(src, picture.pixels)) {
        return {std::nullopt, error};
    }
    return {std::move(picture), std::nullopt};
}

CheckedPicture check_big_map(const PicSource& src, Picture picture) {
    auto fail = [&](int line, std::string message) {
        return CheckedPicture{std::nullopt, Diagnostic{src.path, line, std::move(message)}};
    };
    // The limits in this message and in the zone number message below are written out as text, so
    // a change to the constants must be repeated there.
    if (src.zone < kMinZoneSide || src.zone > kMaxZoneSide) {
        return fail(src.zoneLine, "zone side of big map " + std::to_string(src.key) +
                                      " must be 5..9, not " + std::to_string(src.zone));
    }
    // Zone sides 5 to 9 give grids from 25x25 to 45x45.
    const int side = kZonesPerSide * src.zone;
    if (picture.pixels.width() != side) {
        return fail(src.gridLine, "grid is " + side_text(picture.pixels.width()) + " but zone " +
                                      std::to_string(src.zone) + " needs " + side_text(side));
    }
    // Indexed by zone number, so slot 0 stays unused. The range test in the loop must come before
    // the lookup, or a bad number would index outside the array.
    std::array<bool, kZoneCount + 1> complete{};
    for (const int zone : src.complete) {
        if (zone < 1 || zone > kZoneCount) {
            return fail(src.completeLine, "zone " + std::to_string(zone) + " is not in 1..25");
        }
        if (complete[static_cast<std::size_t>(zone)]) {
            return fail(src.completeLine, "zone " + std::to_string(zone) + " listed twice");
        }
        complete[static_cast<std::size_t>(zone)] = true;
    }
    // A zone without a single picture cell could never be played, so it starts complete.
    std::array<bool, kZoneCount + 1> has_cell{};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (is_picture_pixel(picture.pixels.at(x, y))) {
                has_cell[static_cast<std::size_t>(zone_at(x, y, src.zone))] = true;
            }
        }
    }
    // Merges listed and empty zones. Walking the numbers upwards keeps completeDivision ascending
    // and free of duplicates, whatever order the source listed them in.
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        const auto z = static_cast<std::size_t>(zone);
        if (complete[z] || !has_cell[z]) {
            picture.completeDivision.push_back(zone);
        }
    }
    picture.zoneSide = src.zone;
    return {std::move(picture), std::nullopt};
}

}  // namespace

CheckedPicture check_source(const PicSource& src) {
    const auto info = classify_key(src.key);
    if (!info) {
        return {std::nullopt,
                Diagnostic{src.path, src.keyLine,
                           "key " + std::to_string(src.key) +
                               " is neither a normal picture (1001..4060, last three digits "
                               "1..60) nor a big map (10001..10399)"}};
    }
    if (auto error = check_place(src, *info)) {
        return {std::nullopt, error};
    }
    Picture picture;
    picture.path = src.path;
    picture.key = src.key;
    picture.info = *info;
    picture.names = src.names;
    picture.pixels = decode_rows(src);
    return info->kind == PictureKind::Normal ? check_normal(src, std::move(picture))
                                             : check_big_map(src, std::move(picture));
}

}  // namespace pic
