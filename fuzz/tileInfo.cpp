// Fuzzes the block shape catalog reader, and the geometry the game works out for every shape it
// accepts: its cell elements, its quarter turns and the cells it covers on a board.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "logic/Shape.h"
#include "logic/TileCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const LoadResult<TileCatalog> catalog = ReadTileCatalog(text);
    if (!catalog) {
        if (catalog.error().empty()) {
            std::abort();  // a rejection must say why
        }
        return 0;
    }
    for (const auto& [num, tile] : catalog.value()) {
        const tessera::ShapeData shape{tile.tileWidth, tile.tileHeight, tile.activeTileSet};
        (void)tessera::CellElements(shape);
        std::array<tessera::Cell, tessera::kMaxBlockCells> cells{};
        for (int steps = 0; steps < 4; ++steps) {
            const tessera::ShapeData turned = tessera::TurnClockwise(shape, steps);
            const tessera::Cell offsets =
                tessera::AnchorOffsets(turned.tileWidth, turned.tileHeight, 90 * steps);
            (void)tessera::CoveredCells(turned, offsets, {10, 10}, cells);
        }
    }
    return 0;
}
