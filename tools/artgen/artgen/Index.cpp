/*
 * Builds one JSON document from the sprite list and the palettes of all chapters. IndexJson writes
 * the values common to the whole set first, then an entry per sprite in the order given, then one
 * palette per chapter, with colours passing through HexOf. Nothing is written to disk here; the
 * caller gets the finished text.
 */
#include "artgen/Index.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "art/FrameArt.h"
#include "art/Palette.h"

namespace artgen {

namespace {

std::string HexOf(art::Color c) {
    const art::Pixel p = art::ToPixel(c);
    // The longest form, "#rrggbbaa", takes 9 characters and a terminator. Alpha is left out when
    // it is 255, so readers must accept both lengths.
    char text[12];
    if (p.a == 255) {
        std::snprintf(text, sizeof text, "#%02x%02x%02x", p.r, p.g, p.b);
    } else {
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", p.r, p.g, p.b, p.a);
    }
    return text;
}

nlohmann::ordered_json PaletteJson(int chapter) {
    const art::Palette& pal = art::PaletteOf(chapter);
    // ordered_json keeps keys in insertion order, so the order of these lines is the order in the
    // output.
    nlohmann::ordered_json j;
    // This number counts from 0, while the sprite folders looked up in Previews.cpp count from
    // "ch1/".
    j["chapter"] = chapter;
    j["name"] = pal.name;
    nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
    for (const art::Color& c : pal.blocks) {
        blocks.push_back(HexOf(c));
    }
    j["blocks"] = blocks;
    j["backgroundTop"] = HexOf(pal.backgroundTop);
    j["backgroundBottom"] = HexOf(pal.backgroundBottom);
    j["board"] = HexOf(pal.board);
    j["cell"] = HexOf(pal.cell);
    j["frame"] = HexOf(pal.frame);
    j["accent"] = HexOf(pal.accent);
    j["panel"] = HexOf(pal.panel);
    j["ink"] = HexOf(pal.ink);
    return j;
}

}  // namespace

std::string IndexJson(const std::vector<art::SpriteAsset>& sprites) {
    nlohmann::ordered_json root;
    root["alpha"] = "straight";
    root["cellPixels"] = art::kCellPixels;
    root["pixelsPerUnit"] = art::kPixelsPerUnit;
    root["blocks"] =
        "drawn at run time with art::BlockPainter for any shape; see preview_blocks.png";
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const art::SpriteAsset& s : sprites) {
        nlohmann::ordered_json j;
        j["name"] = s.name;
        j["file"] = s.name + ".png";
        j["width"] = s.image.width;
        j["height"] = s.image.height;
        j["pivot"] = {s.pivot.x, s.pivot.y};
        j["pixelsPerUnit"] = s.pixelsPerUnit;
        // Sprites whose border sums to zero get no "border" key at all.
        if (s.border[0] + s.border[1] + s.border[2] + s.border[3] > 0) {
            j["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
        }
        j["use"] = s.use;
        list.push_back(j);
    }
    root["sprites"] = list;
    nlohmann::ordered_json palettes = nlohmann::ordered_json::array();
    for (int ch = 0; ch < art::kChapterCount; ++ch) {
        palettes.push_back(PaletteJson(ch));
    }
    root["palettes"] = palettes;
    return root.dump(2) + "\n";
}

}  // namespace artgen
