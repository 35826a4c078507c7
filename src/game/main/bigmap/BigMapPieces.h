// How a big map is cut into the pieces of its story event: the 5 x 5 zones grouped 2-1-2 each
// way into nine pieces, in flight order (corners, then edges, then the middle), each flying in
// from its nearest screen edge.
#pragma once

#include <array>

namespace tessera {

struct BigMapPiece {
    int col, row;    // first zone column and row (row 0 at the top)
    int cols, rows;  // zones across and down
    int side;        // BigMapClearEvent::ANIMATIONSTARTPOS: 0 left, 1 right, 2 up, 3 down
};

inline constexpr std::array<BigMapPiece, 9> kBigMapPieces{{
    {0, 0, 2, 2, 0},  // top left
    {3, 0, 2, 2, 1},  // top right
    {3, 3, 2, 2, 1},  // bottom right
    {0, 3, 2, 2, 0},  // bottom left
    {2, 0, 1, 2, 2},  // top
    {3, 2, 2, 1, 1},  // right
    {2, 3, 1, 2, 3},  // bottom
    {0, 2, 2, 1, 0},  // left
    {2, 2, 1, 1, 3},  // middle
}};

}  // namespace tessera
