// The frame drawn around a picture: which outline pieces and edge shadows go on which outside
// cells, turned and placed how, in the order the board creates them.
#pragma once

#include <vector>

#include "logic/BoardCells.h"

namespace tessera {

// A side or direction of a cell: Down is toward row − 1, Left toward column − 1.
enum class POS { Down = 0, Up = 1, Left = 2, Right = 3, Empty = 4 };

// Outline flags of one outside cell next to the picture; a `filled*` flag is cleared when the
// neighbour on that side is a picture cell.
struct TileFilledData {
    bool filledLeft = true;
    bool filledRight = true;
    bool filledUp = true;
    bool filledDown = true;
    bool isDiagonal = false;

    // How many sides face picture cells.
    int GetFilledNum() const { return !filledLeft + !filledRight + !filledUp + !filledDown; }
};

enum class OutlineKind {
    Empty,     // enclosed on all four sides
    OneSide,   // enclosed on three sides, open toward `side`
    Line,      // edge line along `side`
    Diagonal,  // middle of a 45-degree run of the edge
    Stair,     // inner corner
    Corner,    // outer corner of the picture
    Shadow,    // soft shadow along `side` (drawn in the shadow layer)
};

// A side length: `cells` × tileSize, or, for pieces kept at their sprite's natural thickness,
// the sprite's natural length × tileSize ÷ 50 (the sprites are drawn for a 50-unit cell).
struct PieceLength {
    bool natural = false;
    float cells = 1;

    bool operator==(const PieceLength&) const = default;
};

struct OutlinePiece {
    OutlineKind kind = OutlineKind::Empty;
    int row = 0;
    int col = 0;
    POS side = POS::Empty;  // the builder's side argument
    float turn = 0;         // degrees, counter-clockwise
    float offsetX = 0;      // from the cell centre, in cells
    float offsetY = 0;
    PieceLength width;
    PieceLength height;

    bool operator==(const OutlinePiece&) const = default;
};

// Outline records of every outside cell that touches the picture; cols × rows entries, none
// where the cell has no record. Built as the board builds them.
struct OutlineRecords {
    int cols = 0;
    int rows = 0;
    std::vector<TileFilledData> records;
    std::vector<bool> present;

    const TileFilledData* At(int row, int col) const;
};

OutlineRecords BuildOutlineRecords(const BoardCells& board);

// Every shadow, then every piece of the first pass, then every outer corner, for the picture
// cells (`isAnswer`) of the board.
std::vector<OutlinePiece> BuildOutline(const BoardCells& board);

}  // namespace tessera
