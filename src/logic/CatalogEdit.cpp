/*
 * Builds new catalog texts from old ones and composes the attribute strings that go into them.
 * AppendShape and ReplaceStage follow the same path: parse the text into a document, change it,
 * save it, then load the result with the catalog reader and look up the edited entry. A failure at
 * any step returns an error and no text, and the caller's catalog is not modified. The text
 * helpers produce the "|"-joined forms and decimals that the entries hold.
 */
#include "logic/CatalogEdit.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

#include "logic/MapCatalog.h"
#include "logic/StageCatalog.h"
#include "logic/TileCatalog.h"
#include "port/Chars.h"

namespace tessera::editor {

namespace {

std::string Save(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// The document of a catalog text, with its root element; an empty text starts a new catalog.
bool Parse(std::string_view text, const char* rootName, pugi::xml_document& doc,
           std::string& error) {
    // Blank text is handled before parsing because the XML parser reports a document without
    // elements as an error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        pugi::xml_node decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
        doc.append_child(rootName);
        return true;
    }
    // The length is passed along, so the view needs no terminating zero. The default parse options
    // drop XML comments, so they are absent from the saved text.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("the catalog is not XML: ") + parsed.description();
        return false;
    }
    if (std::string_view(doc.document_element().name()) != rootName) {
        error = std::string("the catalog's document element is not \"") + rootName + "\"";
        return false;
    }
    return true;
}

}  // namespace

// Row 0 comes first. In a 3 by 2 grid with (0,0), (2,0) and (1,1) filled, the result is "0|2|4".
// Cells beyond the end of `filled` count as empty, and a grid with nothing filled gives an empty
// text, which AppendShape refuses.
std::string ShapeArr(int width, int height, const std::vector<bool>& filled) {
    std::string arr;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const std::size_t i = static_cast<std::size_t>(row) * width + col;
            if (i < filled.size() && filled[i]) {
                arr += (arr.empty() ? "" : "|") + std::to_string(col + width * row);
            }
        }
    }
    return arr;
}

LoadResult<std::string> AppendShape(std::string_view catalog, int width, int height,
                                    std::string_view arr) {
    using Result = LoadResult<std::string>;
    if (width <= 0 || height <= 0) {
        return Result::Failure("a shape needs a positive width and height");
    }
    if (arr.empty()) {
        return Result::Failure("the shape has no filled cell");
    }
    pugi::xml_document doc;
    std::string error;
    if (!Parse(catalog, "tileinfo", doc, error)) {
        return Result::Failure(error);
    }
    pugi::xml_node tile = doc.document_element();
    // The count becomes the new number, which continues the sequence when existing shapes are
    // numbered from 0 without gaps: three elements numbered 0 to 2 give 3.
    int count = 0;
    for (pugi::xml_node n = tile.child("info"); n; n = n.next_sibling("info")) {
        ++count;
    }
    pugi::xml_node info = tile.append_child("info");
    info.append_attribute("num") = count;
    info.append_attribute("x") = width;
    info.append_attribute("y") = height;
    info.append_attribute("arr") = std::string(arr).c_str();
    std::string text = Save(doc);
    const auto back = ReadTileCatalog(text);
    if (!back) {
        return Result::Failure("the new shape catalog would not read back: " + back.error());
    }
    // If the numbering has gaps, the count may already belong to an older shape. The lookup may
    // then return that one, and a different size exposes the clash.
    const TileData* added = back.value().find(count);
    if (added == nullptr || added->tileWidth != width || added->tileHeight != height) {
        return Result::Failure("the new shape does not read back as written (shape numbers " +
                               std::to_string(count) + " already taken?)");
    }
    return Result::Success(std::move(text));
}

LoadResult<std::string> ReplaceStage(std::string_view catalog, const StageEntry& entry) {
    using Result = LoadResult<std::string>;
    pugi::xml_document doc;
    std::string error;
    if (!Parse(catalog, "stageinfo", doc, error)) {
        return Result::Failure(error);
    }
    pugi::xml_node stage = doc.document_element();
    for (pugi::xml_node n = stage.child("stage"); n;) {
        // The next sibling is taken first because remove_child destroys the node and its links.
        const pugi::xml_node next = n.next_sibling("stage");
        if (entry.key == n.attribute("key").value()) {
            stage.remove_child(n);
        }
        n = next;
    }
    // The replacement goes at the end, so an edited stage moves behind the others in the catalog.
    pugi::xml_node e = stage.append_child("stage");
    e.append_attribute("key") = entry.key.c_str();
    e.append_attribute("blocknum") = entry.blocknum;
    e.append_attribute("storageSize") = DecimalText(entry.storageSize).c_str();
    e.append_attribute("spin") = entry.spin ? "True" : "False";
    e.append_attribute("data") = entry.data.c_str();
    e.append_attribute("hintdata") = entry.hintdata.c_str();
    e.append_attribute("emptydata") = entry.emptydata.c_str();
    std::string text = Save(doc);
    const auto back = ReadStageCatalog(text);
    if (!back) {
        return Result::Failure("the new stage catalog would not read back: " + back.error());
    }
    // Builds the expected stage directly from the same attribute texts, to be compared with what
    // the reader finds under the key. An entry whose data FromCatalog rejects therefore fails here
    // too.
    const auto made = StageData::FromCatalog(
        entry.key, DecimalText(entry.storageSize), entry.spin ? "True" : "False",
        std::to_string(entry.blocknum), entry.data, entry.hintdata, entry.emptydata);
    const StageData* read = back.value().find(entry.key);
    if (!made || read == nullptr || !(*read == made.value())) {
        return Result::Failure("the stage " + entry.key + " does not read back as written");
    }
    return Result::Success(std::move(text));
}

std::string DecimalText(float value) {
    // Rounds to hundredths first, then strips what the fixed two digits leave over: 2.5 goes from
    // "2.50" to "2.5", and 2 from "2.00" through "2." to "2". The dot may go only after the zeros.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    char buffer[64];
    const auto [end, ec] = port::to_chars_fixed(buffer, buffer + sizeof buffer, rounded, 2);
    std::string text(buffer, ec == std::errc{} ? end : buffer);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative such as -0.001 rounds to minus zero and would print as "-0"; that and a
    // failed conversion both give "0".
    return text == "-0" || text.empty() ? "0" : text;
}

// The order is shape, colour, x, y, rotation. Shape 3 in colour 1 at (2.5, 0) with rotation 1
// gives "3|1|2.5|0|1", and a following block continues after another "|".
std::string BlocksText(std::span<const StageData::BlockData> blocks) {
    std::string text;
    for (const StageData::BlockData& b : blocks) {
        text += (text.empty() ? "" : "|") + std::to_string(b.tileNum) + "|" +
                std::to_string(b.colorNum) + "|" + DecimalText(b.xPos) + "|" + DecimalText(b.yPos) +
                "|" + std::to_string(b.rotateNum);
    }
    return text;
}

std::string EmptyText(std::span<const Cell> cells) {
    std::string text;
    for (const Cell c : cells) {
        text += (text.empty() ? "" : "|") + std::to_string(c.col) + "|" + std::to_string(c.row);
    }
    return text;
}

// This and the two checks below drop the loaded catalog and pass on just the reader's error, which
// has to be empty after a successful read.
std::string StageCatalogProblem(std::string_view written) {
    return ReadStageCatalog(written).error();
}

std::string TileCatalogProblem(std::string_view written) {
    return ReadTileCatalog(written).error();
}

// The map reader also takes a language, so this check covers a read in English.
std::string MapCatalogProblem(std::string_view written) {
    return ReadMapCatalog(written, SystemLanguage::English).error();
}

}  // namespace tessera::editor
