/*
 * Turns generated stages into the text of the stage catalog. StageInfoXml builds one XML element
 * per stage, using BlocksText for both its blocks and its hints, and BlocksText uses FormatNumber
 * for positions. The picture import calls BlocksText on its own to edit single stages, so a change
 * of format here reaches both ways of writing.
 */
#include "StageWriter.h"

#include "logic/CatalogEdit.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <pugixml.hpp>

namespace tessera::stagegen {

std::string FormatNumber(float value) {
    return editor::DecimalText(value);
}

// Tile 3 in colour 2 at 1.5, -2 with turn 1 gives "3|2|1.5|-2|1", and a further block goes on
// after another "|". No blocks give an empty text.
std::string BlocksText(const std::vector<StageBlock>& blocks) {
    std::string text;
    for (const StageBlock& b : blocks) {
        if (!text.empty()) {
            text += '|';
        }
        text += std::to_string(b.tileNum) + "|" + std::to_string(b.colorNum) + "|" +
                FormatNumber(b.xPos) + "|" + FormatNumber(b.yPos) + "|" +
                std::to_string(b.rotateNum);
    }
    return text;
}

std::string StageInfoXml(const std::vector<GeneratedStage>& stages) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("stageinfo");
    for (const GeneratedStage& s : stages) {
        pugi::xml_node stage = root.append_child("stage");
        // pugixml copies attribute values, so the temporary strings below need to last only for
        // their own call.
        stage.append_attribute("key") = s.key.c_str();
        stage.append_attribute("blocknum") = static_cast<int>(s.blocks.size());
        stage.append_attribute("storageSize") = FormatNumber(s.storageSize).c_str();
        stage.append_attribute("spin") = s.useSpin ? "True" : "False";
        stage.append_attribute("data") = BlocksText(s.blocks).c_str();
        stage.append_attribute("hintdata") = BlocksText(s.hints).c_str();
        // Column and row pairs in one flat list: cells (2,0) and (3,1) give "2|0|3|1".
        std::string empties;
        for (const Cell c : s.empties) {
            empties +=
                (empties.empty() ? "" : "|") + std::to_string(c.col) + "|" + std::to_string(c.row);
        }
        stage.append_attribute("emptydata") = empties.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace tessera::stagegen
