// Reads the text form of a board (logic/BoardText.h) back, for fixtures and for the
// stage player, which reads the board of "dump game". Rows may be separated by newlines or by
// '/'; blanks around a row are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logic/BoardCells.h"

namespace tessera {

// Parses the flags of a board; every cell uncovered. On failure returns none and, when `error`
// is given, a one-line reason.
std::optional<BoardCells> ParseBoardText(std::string_view text, std::string* error = nullptr);

// Reads cover counts into `board.isFill`; the text must have the board's size.
bool ParseCoverText(std::string_view text, BoardCells& board, std::string* error = nullptr);

}  // namespace tessera
