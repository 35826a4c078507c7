// Turns the blocks an author has laid on the board into a stage's solution ("hintdata") and
// its empty cells ("emptydata"), once the game's completion rule says they solve the picture.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "logic/BoardCells.h"
#include "logic/StageData.h"

namespace tessera::editor {

struct SolutionCapture {
    bool solved = false;
    std::string hintData;   // the blocks' pivots and angles, in block order
    std::string emptyData;  // the empty cells
    // Why it is not solved: cells that fail the completion rule, by what is wrong with them.
    std::vector<Cell> uncovered;  // picture cells no block covers
    std::vector<Cell> doubled;    // cells more than one block covers
    std::vector<Cell> outside;    // cells outside the picture that a block covers
};

// `placed` are the blocks as they lie on the board (anchored pivot and angle); the board's
// cover counts must be theirs, with the empty cells' cells out of play.
SolutionCapture CaptureSolution(const BoardView& board,
                                std::span<const StageData::BlockData> placed,
                                std::span<const Cell> empties);

// "(3,7) (4,7)": cells for a message, at most `limit` of them, then "…".
std::string CellList(std::span<const Cell> cells, std::size_t limit = 8);

}  // namespace tessera::editor
