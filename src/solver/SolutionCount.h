// How many ways a stage's blocks cover its picture: the check that tells an author whether a
// stage has the one solution meant, several, or more than can be counted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "logic/BoardCells.h"
#include "solver/ShapeCatalog.h"

namespace tessera::stagegen {

// A block as a stage gives it: its shape and its angle in the tray.
struct CountedBlock {
    int tileNum = 0;
    int rotateNum = 0;
};

struct SolutionCount {
    std::uint64_t count = 0;  // up to limit + 1
    bool more = false;        // more than the limit
    bool gaveUp = false;      // the search ran out of nodes first; `count` is a lower bound
    std::string error;        // a block whose shape the catalog lacks
};

// Tilings of the board's active picture cells by exactly these blocks; without turning, each
// block keeps the angle it waits at. Blocks that lie the same way are interchangeable.
SolutionCount CountSolutions(const BoardView& board, std::span<const CountedBlock> blocks,
                             std::span<const CatalogShape> shapes, bool useSpin,
                             std::uint64_t limit, std::uint64_t nodeLimit = 20'000'000);

}  // namespace tessera::stagegen
