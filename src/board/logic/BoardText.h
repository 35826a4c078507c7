// A text form of a board for fixtures and dumps: one line per row, top row first.
//   '.' free cell   '#' picture cell   'x' free cell out of play   'X' picture cell out of play
// Rows may be separated by newlines or by '/'; blanks around a row are ignored.
// Cover counts have their own text of the same shape: '.' for 0, '1'..'9' for a count.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/logic/BoardCells.h"

namespace tessera {

// Parses the flags of a board; every cell uncovered. On failure returns none and, when `error`
// is given, a one-line reason.
std::optional<BoardCells> ParseBoardText(std::string_view text, std::string* error = nullptr);

// Reads cover counts into `board.isFill`; the text must have the board's size.
bool ParseCoverText(std::string_view text, BoardCells& board, std::string* error = nullptr);

std::string BoardToText(const BoardCells& board);
std::string CoverToText(const BoardCells& board);

}  // namespace tessera
