/*
 * Reads the shape catalog from XML, checks it, and builds and writes the shipped one. A shape is a
 * box and an ascending list of cell indices, column + row × width, and the helpers turn this into
 * cells and back. ParseTileInfo reads numbers leniently and leaves it to CheckShape to reject what
 * comes out unusable. ShippedShapes grows polyominoes one cell at a time, each held in one
 * canonical turn so that equal pieces compare equal, and numbers them by their place in the list.
 */
#include "solver/ShapeCatalog.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>
#include <sstream>

#include <pugixml.hpp>

namespace tessera::stagegen {

namespace {

// Whole number as the game reads it: anything unparsable is 0.
int LenientInt(std::string_view s) {
    // Spaces and tabs around the number and a leading plus are dropped by hand, since from_chars
    // accepts none of them.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12a" gives 0 and not 12, and so do an empty text and a
    // number too large for int.
    return ec == std::errc{} && end == s.data() + s.size() ? v : 0;
}

std::vector<int> SplitInts(std::string_view s) {
    std::vector<int> out;
    std::size_t start = 0;
    // Runs one step past the end so that the last piece is stored too. An empty piece counts as 0:
    // "1||3" gives 1, 0, 3, and an empty text gives a single 0.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '|') {
            out.push_back(LenientInt(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return out;
}

// A flood fill from the first cell over shared edges; cells that touch only at a corner are not
// connected. Each cell is marked when pushed, so it is counted once.
bool Connected(const std::vector<Cell>& cells) {
    if (cells.empty()) {
        return false;
    }
    std::vector<bool> seen(cells.size(), false);
    std::vector<std::size_t> stack{0};
    seen[0] = true;
    std::size_t reached = 1;
    while (!stack.empty()) {
        const Cell c = cells[stack.back()];
        stack.pop_back();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!seen[i] && std::abs(cells[i].col - c.col) + std::abs(cells[i].row - c.row) == 1) {
                seen[i] = true;
                ++reached;
                stack.push_back(i);
            }
        }
    }
    return reached == cells.size();
}

// Returns the first problem found, or an empty text. The order matters: the box and the indices
// are checked before CellElements turns them into cells.
std::string CheckShape(const CatalogShape& s) {
    const ShapeData& d = s.shape;
    const std::string name = "shape " + std::to_string(s.tileNum);
    if (d.tileWidth <= 0 || d.tileHeight <= 0) {
        return name + " has a box of " + std::to_string(d.tileWidth) + "x" +
               std::to_string(d.tileHeight);
    }
    if (d.activeTileSet.empty() || static_cast<int>(d.activeTileSet.size()) > kMaxBlockCells) {
        return name + " has " + std::to_string(d.activeTileSet.size()) + " cells";
    }
    for (std::size_t i = 0; i < d.activeTileSet.size(); ++i) {
        const int v = d.activeTileSet[i];
        if (v < 0 || v >= d.tileWidth * d.tileHeight) {
            return name + ": cell index " + std::to_string(v) + " outside its " +
                   std::to_string(d.tileWidth) + "x" + std::to_string(d.tileHeight) + " box";
        }
        // Strictly ascending also rules out a cell listed twice.
        if (i > 0 && v <= d.activeTileSet[i - 1]) {
            return name + ": cell indices are not ascending";
        }
    }
    const std::vector<Cell> cells = CellElements(d);
    if (!Connected(cells)) {
        return name + ": cells are not connected";
    }
    int maxCol = 0, maxRow = 0;
    for (const Cell c : cells) {
        maxCol = std::max(maxCol, c.col);
        maxRow = std::max(maxRow, c.row);
    }
    // The last column and the last row must each hold a cell: cells 0 and 1 in a 3 × 1 box reach
    // column 1 only, and 2 is not the width 3.
    if (maxCol + 1 != d.tileWidth || maxRow + 1 != d.tileHeight) {
        return name + ": its box is larger than its cells";
    }
    return {};
}

// Cells moved so that the lowest column and row are 0, in row order.
std::vector<Cell> Normalised(std::vector<Cell> cells) {
    // The list must not be empty, as the search starts from its first cell.
    int minCol = cells.front().col, minRow = cells.front().row;
    for (const Cell c : cells) {
        minCol = std::min(minCol, c.col);
        minRow = std::min(minRow, c.row);
    }
    for (Cell& c : cells) {
        c.col -= minCol;
        c.row -= minRow;
    }
    std::sort(cells.begin(), cells.end(),
              [](Cell a, Cell b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    return cells;
}

// The width must be final before any index is formed, hence two passes. Cells (1,0), (0,1), (1,1)
// have width 2 and give 1, 2, 3; the row order from Normalised makes the indices ascend.
ShapeData FromCells(const std::vector<Cell>& cells) {
    const std::vector<Cell> n = Normalised(cells);
    ShapeData d;
    for (const Cell c : n) {
        d.tileWidth = std::max(d.tileWidth, c.col + 1);
        d.tileHeight = std::max(d.tileHeight, c.row + 1);
    }
    for (const Cell c : n) {
        d.activeTileSet.push_back(c.col + c.row * d.tileWidth);
    }
    return d;
}

// Ordering of shape data: by box, then by cell list.
bool DataLess(const ShapeData& a, const ShapeData& b) {
    if (a.tileHeight != b.tileHeight) {
        return a.tileHeight < b.tileHeight;
    }
    if (a.tileWidth != b.tileWidth) {
        // At equal height the wider box comes first, so this comparison runs the other way from
        // the one above.
        return a.tileWidth > b.tileWidth;
    }
    return a.activeTileSet < b.activeTileSet;
}

// The orientation a catalog lists: flattest first, then the smallest cell list.
ShapeData CanonicalTurn(const ShapeData& d) {
    // The least of the four turns under DataLess, so every turn of a piece leads to the same data.
    // An upright bar of three ends up lying flat, as height 1 comes before 3.
    ShapeData best = d;
    for (int steps = 1; steps < 4; ++steps) {
        const ShapeData t = TurnClockwise(d, steps);
        if (DataLess(t, best)) {
            best = t;
        }
    }
    return best;
}

// Every polyomino of `cells` cells up to quarter turns, in catalog orientation.
std::vector<ShapeData> OneSidedPolyominoes(int cells) {
    // Starts from the single cell and adds one cell per round. This misses nothing, because any
    // connected piece has a cell that can be taken away with the rest still connected.
    std::vector<ShapeData> level{ShapeData{1, 1, {0}}};
    for (int size = 2; size <= cells; ++size) {
        std::vector<ShapeData> next;
        for (const ShapeData& shape : level) {
            const std::vector<Cell> have = CellElements(shape);
            for (const Cell c : have) {
                for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const Cell add{c.col + dc, c.row + dr};
                    if (std::find(have.begin(), have.end(), add) != have.end()) {
                        continue;
                    }
                    std::vector<Cell> grown = have;
                    grown.push_back(add);
                    // Only turns are merged, never reflections, so a piece and its mirror image
                    // both stay unless a turn maps one to the other.
                    const ShapeData canon = CanonicalTurn(FromCells(grown));
                    if (std::find(next.begin(), next.end(), canon) == next.end()) {
                        next.push_back(canon);
                    }
                }
            }
        }
        // The order found here decides the numbers in ShippedShapes, so changing DataLess would
        // renumber the shapes.
        std::sort(next.begin(), next.end(), DataLess);
        level = std::move(next);
    }
    return level;
}

}  // namespace

// Only `a` is turned, which covers all relative turns; mirror images do not match.
bool SameUpToTurns(const ShapeData& a, const ShapeData& b) {
    for (int steps = 0; steps < 4; ++steps) {
        if (TurnClockwise(a, steps) == b) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<CatalogShape>> ParseTileInfo(std::string_view xml, std::string* error) {
    // Callers may pass no `error`; the catalog is then refused without a message.
    auto fail = [&](std::string message) {
        if (error != nullptr) {
            *error = "tileInfo: " + std::move(message);
        }
        return std::nullopt;
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return fail(std::string("not XML: ") + parsed.description());
    }
    const pugi::xml_node root = doc.child("tileinfo");
    if (!root) {
        return fail("no \"tileinfo\" element");
    }
    std::vector<CatalogShape> shapes;
    std::set<int> numbers;
    for (const pugi::xml_node info : root.children("info")) {
        CatalogShape s;
        // A missing attribute reads as an empty text and so as 0. Without "x" or "y" the box is
        // refused by CheckShape, and two elements without "num" clash as number 0.
        s.tileNum = LenientInt(info.attribute("num").value());
        s.shape.tileWidth = LenientInt(info.attribute("x").value());
        s.shape.tileHeight = LenientInt(info.attribute("y").value());
        s.shape.activeTileSet = SplitInts(info.attribute("arr").value());
        if (!numbers.insert(s.tileNum).second) {
            return fail("shape number " + std::to_string(s.tileNum) + " is used twice");
        }
        // One bad shape refuses the whole catalog; no partial list is returned.
        if (std::string problem = CheckShape(s); !problem.empty()) {
            return fail(problem);
        }
        shapes.push_back(std::move(s));
    }
    if (shapes.empty()) {
        return fail("no shapes");
    }
    return shapes;
}

std::vector<CatalogShape> ShippedShapes() {
    std::vector<ShapeData> all;
    // Gives 1, 2, 7 and 18 shapes for 2, 3, 4 and 5 cells, numbered 0 to 27; the larger ones added
    // below follow as 28 to 30.
    for (int cells = 2; cells <= 5; ++cells) {
        for (ShapeData& d : OneSidedPolyominoes(cells)) {
            all.push_back(std::move(d));
        }
    }
    all.push_back({3, 2, {0, 1, 2, 3, 4, 5}});           // 2×3 slab
    // The index left out is 8, column 2 of row 2.
    all.push_back({3, 3, {0, 1, 2, 3, 4, 5, 6, 7}});     // 3×3 less a corner
    all.push_back({3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}});  // 3×3 square
    std::vector<CatalogShape> shapes;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The number is the position in `all`, so a shape put in anywhere but the end shifts the
        // numbers after it.
        shapes.push_back({static_cast<int>(i), std::move(all[i])});
    }
    return shapes;
}

// Writes the element and attribute names that ParseTileInfo reads, with bars only between indices,
// as a trailing one would read back as an extra 0.
std::string TileInfoXml(const std::vector<CatalogShape>& shapes) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tileinfo>\n";
    for (const CatalogShape& s : shapes) {
        out << "  <info num=\"" << s.tileNum << "\" x=\"" << s.shape.tileWidth << "\" y=\""
            << s.shape.tileHeight << "\" arr=\"";
        for (std::size_t i = 0; i < s.shape.activeTileSet.size(); ++i) {
            out << (i > 0 ? "|" : "") << s.shape.activeTileSet[i];
        }
        out << "\" />\n";
    }
    out << "</tileinfo>\n";
    return out.str();
}

}  // namespace tessera::stagegen
