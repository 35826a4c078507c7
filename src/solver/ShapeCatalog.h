// The block shape catalog ("Xml/tileInfo") as the stage generator sees it: reading and checking
// it, and making the catalog the game ships with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/Shape.h"

namespace tessera::stagegen {

struct CatalogShape {
    int tileNum = 0;
    ShapeData shape;

    bool operator==(const CatalogShape&) const = default;
};

// Reads the catalog; numbers as the game reads them, then every shape must be usable: a
// positive box, ascending cell indices inside it, connected cells, unique numbers.
std::optional<std::vector<CatalogShape>> ParseTileInfo(std::string_view xml, std::string* error);

// The shipped shapes: every polyomino of 2 to 5 cells up to quarter turns (mirror images are
// different shapes, since blocks are never flipped), then a few larger ones; numbered from 0.
std::vector<CatalogShape> ShippedShapes();

std::string TileInfoXml(const std::vector<CatalogShape>& shapes);

// Whether two shapes are the same piece up to quarter turns.
bool SameUpToTurns(const ShapeData& a, const ShapeData& b);

}  // namespace tessera::stagegen
