/*
 * Adds one picture to an atlas and to the texts of the picture and stage catalogs, working in
 * memory and leaving the saving to the caller. ImportPicture checks the request, settles the key
 * and has PasteBelow put the picture under the atlas. It then cuts the board, or each of a big
 * map's 25 zones, back out of that new atlas and generates its stage. Each stage edits a running
 * copy of the stage text, and the picture entry is added last. A failure at any step returns none
 * with an error, so the caller never sees half an import.
 */
#include "PictureImport.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "StageWriter.h"
#include "logic/CatalogEdit.h"
#include "logic/MapCatalog.h"

namespace tessera::stagegen {

namespace {

std::string SaveXml(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// The atlas with the picture pasted below everything in it, one pixel apart; where it went.
Atlas PasteBelow(const Atlas& atlas, const Atlas& picture, int& x, int& y) {
    // For an atlas 100 high and a 9x9 picture, y is 101 and the new height 111, with rows 100 and
    // 110 left blank. The width grows only if the atlas is narrower than 11. Nothing already in
    // the atlas moves, so the places in the picture catalog stay right.
    x = 1;
    y = atlas.height + 1;
    Atlas out;
    out.width = std::max(atlas.width, picture.width + 2);
    out.height = y + picture.height + 1;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, Rgba8{});
    for (int row = 0; row < atlas.height; ++row) {
        // Rows are copied one by one because the two atlases may differ in width; a single copy
        // would then shift every row after the first.
        std::copy_n(atlas.pixels.begin() + static_cast<std::ptrdiff_t>(row) * atlas.width,
                    atlas.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    for (int row = 0; row < picture.height; ++row) {
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * picture.width,
                    picture.width,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * out.width + x);
    }
    return out;
}

// Whether two picture cells touch, so that at least one block fits.
bool HasTwoNeighbours(const BoardCells& board) {
    const auto picture = [&](int col, int row) {
        return board.Contains(col, row) && board.isAnswer[board.Index(col, row)] != 0;
    };
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            // Looking right and to the next row is enough: a pair that touches to the left or in
            // the row before is found from its other cell. Contains answers for the cells past the
            // edge.
            if (picture(col, row) && (picture(col + 1, row) || picture(col, row + 1))) {
                return true;
            }
        }
    }
    return false;
}

// Returns the lowest free key of the chapter, or an empty text when the range is used up. In
// chapter 2 the first try is 2061 for a normal picture and 10113 for a big map. The upper ends 999
// and 99 keep the numbers from running into the next chapter's.
std::string FreeKey(const MapCatalog& maps, bool bigMap, int chapter) {
    // Past the shipped ones: pictures 61 and up, big maps 13 and up.
    for (int n = bigMap ? 13 : 61; n <= (bigMap ? 99 : 999); ++n) {
        const std::string key =
            std::to_string(bigMap ? 10000 + 100 * (chapter - 1) + n : chapter * 1000 + n);
        if (maps.find(key) == nullptr) {
            return key;
        }
    }
    return {};
}

}  // namespace

std::optional<ImportResult> ImportPicture(const ImportRequest& request, std::string& error) {
    const Atlas& pic = request.picture;
    // Width alone decides the kind. With a limit of 9, a 10x10 picture is already a big map with
    // zones of 2x2, 45x45 is the largest one, and 11x11 is refused because it does not divide by
    // 5.
    const bool bigMap = pic.width > kMaxPictureSide;
    if (pic.width != pic.height || pic.width < 1 ||
        (bigMap && (pic.width % 5 != 0 || pic.width / 5 > kMaxPictureSide))) {
        error = "the picture is " + std::to_string(pic.width) + "x" + std::to_string(pic.height) +
                "; it must be square, at most " + std::to_string(kMaxPictureSide) + "x" +
                std::to_string(kMaxPictureSide) + ", or a big map of 5x5 zones of at most " +
                std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide);
        return std::nullopt;
    }
    // FreeKey and PlanForLevel below both work from these numbers, so they are checked before
    // either runs.
    if (request.chapter < 1 || request.chapter > 4 || request.level < 0 || request.level > 4) {
        error = "the chapter is 1 to 4 and the difficulty 0 to 4";
        return std::nullopt;
    }
    const auto maps = ReadMapCatalog(request.imgInfo, SystemLanguage::English);
    if (!maps) {
        error = maps.error();
        return std::nullopt;
    }
    ImportResult result;
    result.bigMap = bigMap;
    result.key = request.key.empty() ? FreeKey(maps.value(), bigMap, request.chapter) : request.key;
    // A key from FreeKey is empty or free already; the lookup matters for a key the caller chose,
    // which must not replace an existing picture.
    if (result.key.empty() || maps.value().find(result.key) != nullptr) {
        error = "the key " + (result.key.empty() ? std::string("(none free)") : result.key) +
                " is taken";
        return std::nullopt;
    }
    int x = 0, y = 0;
    // Pasted before any stage is made, so the stages come from the very pixels the new atlas
    // holds, at the x and y the catalog entry records.
    result.atlas = PasteBelow(bigMap ? request.bigMapAtlas : request.normalAtlas, pic, x, y);

    const StagePlan plan = PlanForLevel(bigMap, request.chapter, request.level);
    const int size = bigMap ? pic.width / 5 : pic.width;
    std::string stages = request.stageInfo;
    std::string division;
    // One loop serves both kinds: a normal picture runs once as zone 0, a big map through zones 1
    // to 25.
    for (int zone = bigMap ? 1 : 0; zone <= (bigMap ? 25 : 0); ++zone) {
        const std::string stageKey = bigMap ? result.key + "|" + std::to_string(zone) : result.key;
        // Zones count from the top left, five to a row: zone 7 has column 6 % 5 = 1 and row 6 / 5
        // = 1, so it starts one zone side right and down. PasteBelow sized the atlas around the
        // whole picture, so the rectangle lies inside it.
        const auto pixels = CutPicture(result.atlas, x + (bigMap ? size * ((zone - 1) % 5) : 0),
                                       y + (bigMap ? size * ((zone - 1) / 5) : 0), size, size);
        if (bigMap && !HasTwoNeighbours(StampPicture(MakeBoardLayout(size), *pixels))) {
            // No block fits this zone: it counts as done from the start.
            division += (division.empty() ? "" : ",") + std::to_string(zone);
            continue;
        }
        std::string why;
        // The seed comes from the request's seed and the stage's own key, so a skipped zone does
        // not change the seeds of the zones after it.
        const auto made =
            GeneratePictureStage(stageKey, size, *pixels, plan, request.shapes, request.options,
                                 StageSeed(request.seed, stageKey), &why);
        if (!made) {
            error = why;
            return std::nullopt;
        }
        const editor::StageEntry entry{made->key,
                                       static_cast<int>(made->blocks.size()),
                                       made->storageSize,
                                       made->useSpin,
                                       BlocksText(made->blocks),
                                       BlocksText(made->hints),
                                       editor::EmptyText(made->empties)};
        // Each edit starts from the text the one before returned, so the stages add up while the
        // request's own text stays as it was.
        auto edited = editor::ReplaceStage(stages, entry);
        if (!edited) {
            error = edited.error();
            return std::nullopt;
        }
        stages = std::move(edited).value();
        result.stageKeys.push_back(stageKey);
    }
    // Only a big map can get here without a stage: a normal picture has either added its key or
    // returned with an error.
    if (result.stageKeys.empty()) {
        error = "no zone of the big map has two touching picture cells, so no block fits";
        return std::nullopt;
    }
    pugi::xml_document doc;
    // pugixml's default parsing drops the declaration and the comments, and saving would then lose
    // them from the catalog; the two extra flags keep them.
    if (!doc.load_buffer(request.imgInfo.data(), request.imgInfo.size(),
                         pugi::parse_default | pugi::parse_declaration | pugi::parse_comments)) {
        error = "the picture catalog is not XML";
        return std::nullopt;
    }
    const char* code = bigMap ? "3" : "2";
    // The picture joins the group of the atlas it was pasted into; a catalog without that group
    // gets a new one.
    pugi::xml_node group =
        doc.document_element().find_child_by_attribute("img_atlas", "atlasCode", code);
    if (!group) {
        group = doc.document_element().append_child("img_atlas");
        group.append_attribute("atlasCode") = code;
    }
    pugi::xml_node img = group.append_child("img");
    img.append_attribute("key") = result.key.c_str();
    for (const char* attr :
         {"name", "name_fr", "name_es", "name_de", "name_ru", "name_kr", "name_ja"}) {
        img.append_attribute(attr) = request.name.c_str();
    }
    img.append_attribute("w") = pic.width;
    img.append_attribute("h") = pic.height;
    img.append_attribute("x") = x;
    img.append_attribute("y") = y;
    if (bigMap) {
        img.append_attribute("size") = pic.width / 5;
        img.append_attribute("completeDivision") = division.c_str();
    }
    result.imgInfo = SaveXml(doc);
    // The saved text goes through the catalog reader once more and must contain the new key before
    // it is handed out.
    const auto back = ReadMapCatalog(result.imgInfo, SystemLanguage::English);
    if (!back || back.value().find(result.key) == nullptr) {
        error = "the new picture catalog would not read back: " + back.error();
        return std::nullopt;
    }

    result.stageInfo = std::move(stages);
    return result;
}

}  // namespace tessera::stagegen
