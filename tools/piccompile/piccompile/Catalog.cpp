/*
 * Builds the catalog as an XML tree in memory and returns it as text, leaving file writing to the
 * caller. Both groups go through the same helper, normal pictures first, and big maps get two
 * extra attributes. Elements follow the order of the group's pictures, so a stable input order
 * gives stable text.
 */
#include "piccompile/Catalog.h"

#include <pugixml.hpp>

#include <sstream>

namespace pic {

namespace {

// Zones 4, 7 and 9 become "4,7,9"; an empty list gives an empty string.
std::string join_zones(const std::vector<int>& zones) {
    std::string text;
    for (const int zone : zones) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(zone);
    }
    return text;
}

void add_group(pugi::xml_node data, const char* code, const AtlasGroup& group, bool big_map) {
    pugi::xml_node node = data.append_child("img_atlas");
    node.append_attribute("atlasCode") = code;
    // Pictures and places are paired by index, so `places` must be at least as long as `pictures`.
    for (std::size_t i = 0; i < group.pictures.size(); ++i) {
        const Picture& p = *group.pictures[i];
        const AtlasPlace& place = group.atlas.places[i];
        pugi::xml_node img = node.append_child("img");
        img.append_attribute("key") = std::to_string(p.key).c_str();
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
            img.append_attribute(std::string(kNameAttributes[lang]).c_str()) =
                p.names[lang].c_str();
        }
        img.append_attribute("w") = p.pixels.width();
        img.append_attribute("h") = p.pixels.height();
        img.append_attribute("x") = place.x;
        img.append_attribute("y") = place.y;
        if (big_map) {
            img.append_attribute("size") = p.zoneSide;
            img.append_attribute("completeDivision") = join_zones(p.completeDivision).c_str();
        }
    }
}

}  // namespace

std::string catalog_text(const AtlasGroup& normal, const AtlasGroup& big_maps) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    // Added by hand because the declaration pugixml writes by default would not name the encoding.
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node data = doc.append_child("data");
    add_group(data, kNormalAtlasCode, normal, false);
    add_group(data, kBigMapAtlasCode, big_maps, true);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace pic
