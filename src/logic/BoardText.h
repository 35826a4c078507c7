// A text form of a board for dumps and failure messages: one line per row, top row first.
//   '.' free cell   '#' picture cell   'x' free cell out of play   'X' picture cell out of play
// Cover counts have their own text of the same shape: '.' for 0, '1'..'9' for a count.
// (Tests and tools read these texts back with tests/support/BoardTextParse.h.)
#pragma once

#include <string>

#include "logic/BoardCells.h"

namespace tessera {

std::string BoardToText(const BoardCells& board);
std::string CoverToText(const BoardCells& board);

}  // namespace tessera
