/*
 * Walks the `info` entries once, building a TileData from each and adding it to the map under its
 * number. The first entry that fails a check ends the read, and the partly filled map is dropped
 * with it.
 */
#include "logic/TileCatalog.h"

#include <string>
#include <utility>

#include "logic/CatalogXml.h"
#include "logic/TextNumbers.h"

namespace {

// 0 passes because a missing or unparsable side reads as 0; a negative side does not.
bool WithinShapeSides(int side) {
    return side >= 0 && side <= kMaxShapeSide;
}

}  // namespace

LoadResult<TileCatalog> ReadTileCatalog(std::string_view text) {
    const CatalogXml xml(kTileCatalogResource, text, "tileinfo");
    if (!xml.ok()) {
        return LoadResult<TileCatalog>::Failure(xml.error());
    }
    TileCatalog catalog;
    for (const pugi::xml_node info : xml.root().children("info")) {
        const int num = WholeOrZero(info.attribute("num").value());
        // An entry's colour is not read here; "0" is passed as text because the constructor that
        // parses texts takes all but the number that way.
        TileData shape(num, "0", info.attribute("x").value(), info.attribute("y").value(),
                       info.attribute("arr").value());
        // The shape's box is walked cell by cell and turned as a grid: it is checked before.
        if (!WithinShapeSides(shape.tileWidth) || !WithinShapeSides(shape.tileHeight)) {
            return LoadResult<TileCatalog>::Failure(xml.ErrorAt(
                info, "shape " + std::to_string(num) + " is " + std::to_string(shape.tileWidth) +
                          " x " + std::to_string(shape.tileHeight) +
                          " cells; a shape's sides are 0 to " + std::to_string(kMaxShapeSide)));
        }
        // Two entries without a readable number both count as 0, so the second is refused as a
        // repeat.
        if (!catalog.insert(num, std::move(shape))) {
            return LoadResult<TileCatalog>::Failure(
                xml.ErrorAt(info, "shape number " + std::to_string(num) + " is used twice"));
        }
    }
    return LoadResult<TileCatalog>::Success(std::move(catalog));
}
