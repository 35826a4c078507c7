/*
 * Works out the frame in two stages that share one set of records and one piece list. The first
 * walks the picture cells, gives each outside cell touching one a record, clears its flags for the
 * sides facing the picture, and appends the shadows. The second walks the records twice: once to
 * choose a piece by how many sides face the picture, then once for outer corners, which read the
 * neighbours' flags and diagonal marks. Asking for records alone skips the second stage, so none
 * is marked diagonal there.
 */
#include "logic/Outline.h"

namespace tessera {

namespace {

// Takes the row first, while Contains and Index take the column first. Off the board both this and
// IsOutside are false, so a picture cell on the border gets no frame beyond it.
bool IsPicture(const BoardCells& board, int row, int col) {
    return board.Contains(col, row) && board.isAnswer[board.Index(col, row)] != 0;
}

bool IsOutside(const BoardCells& board, int row, int col) {
    return board.Contains(col, row) && board.isAnswer[board.Index(col, row)] == 0;
}

struct Offset {
    float x, y;
};

// Half a cell toward a side.
Offset TowardSide(POS side) {
    switch (side) {
        case POS::Down:
            return {0, -0.5f};
        case POS::Up:
            return {0, 0.5f};
        case POS::Left:
            return {-0.5f, 0};
        case POS::Right:
            return {0.5f, 0};
        case POS::Empty:
            break;
    }
    return {0, 0};
}

// Pieces lying along a side: lines and shadows.
float EdgeTurn(POS side) {
    switch (side) {
        case POS::Up:
            return 180;
        case POS::Left:
            return -90;
        case POS::Right:
            return 90;
        default:
            return 0;
    }
}

float OpenSideTurn(POS side) {
    switch (side) {
        case POS::Down:
            return -90;
        case POS::Up:
            return 90;
        case POS::Left:
            return 180;
        default:
            return 0;
    }
}

// Diagonal and stair pieces.
float InnerTurn(POS side) {
    // `side` stands here for a pair of picture sides: Up for below and left (turn 0), Down for
    // below and right, Right for above and right, Left for above and left.
    switch (side) {
        case POS::Down:
            return 90;
        case POS::Left:
            return -90;
        case POS::Right:
            return 180;
        default:
            return 0;
    }
}

// Here `side` names a corner of the cell: Right is lower right (turn 0), Left upper right, Up
// upper left, Down lower left. CornerPoint must keep the same naming, or a piece would be turned
// for another corner.
float CornerTurn(POS side) {
    switch (side) {
        case POS::Down:
            return -90;
        case POS::Up:
            return 180;
        case POS::Left:
            return 90;
        default:
            return 0;
    }
}

Offset CornerPoint(POS side) {
    switch (side) {
        case POS::Down:
            return {-0.5f, -0.5f};
        case POS::Up:
            return {-0.5f, 0.5f};
        case POS::Left:
            return {0.5f, 0.5f};
        default:
            return {0.5f, -0.5f};
    }
}

constexpr PieceLength kOneCell{false, 1};
constexpr PieceLength kNatural{true, 1};

OutlinePiece Piece(OutlineKind kind, int row, int col, POS side, float turn, Offset at,
                   PieceLength w, PieceLength h) {
    return {kind, row, col, side, turn, at.x, at.y, w, h};
}

// Collect first, then draw, then take; taking moves the result out, so it comes last. The board is
// held by reference and must outlive the builder.
class OutlineBuilder {
  public:
    explicit OutlineBuilder(const BoardCells& board)
        : board_(board),
          records_{board.cols, board.rows, std::vector<TileFilledData>(board.isAnswer.size()),
                   std::vector<bool>(board.isAnswer.size(), false)} {}

    void CollectRecordsAndShadows() {
        for (int y = 0; y < board_.rows; ++y) {
            for (int x = 0; x < board_.cols; ++x) {
                if (IsPicture(board_, y, x)) {
                    VisitPictureCell(y, x);
                }
            }
        }
    }

    // Corners wait for a full walk, because a cell's neighbours above and to the right are visited
    // after it and their diagonal marks would not be set yet.
    void DrawPieces() {
        ForEachRecord([this](int y, int x) { DrawFirstPass(y, x); });
        ForEachRecord([this](int y, int x) { DrawCorners(y, x); });
    }

    OutlineRecords TakeRecords() { return std::move(records_); }
    std::vector<OutlinePiece> TakePieces() { return std::move(pieces_); }

  private:
    void VisitPictureCell(int y, int x) {
        struct SideStep {
            int dy, dx;
            POS where, shadowSide;
        };
        // `where` is the outside cell's place seen from the picture cell; `shadowSide` is the
        // opposite, the edge of the outside cell that touches the picture.
        static constexpr SideStep kSides[] = {{-1, 0, POS::Down, POS::Up},
                                              {1, 0, POS::Up, POS::Down},
                                              {0, -1, POS::Left, POS::Right},
                                              {0, 1, POS::Right, POS::Left}};
        for (const SideStep& s : kSides) {
            if (IsOutside(board_, y + s.dy, x + s.dx)) {
                Record(y + s.dy, x + s.dx, s.where);
                Shadow(y + s.dy, x + s.dx, s.shadowSide);
            }
        }
        static constexpr int kDiagonals[][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
        // A cell touched only at a corner still needs a record: it draws nothing in the first walk
        // but can get an outer corner in the second.
        for (const auto& d : kDiagonals) {
            if (IsOutside(board_, y + d[0], x + d[1])) {
                Record(y + d[0], x + d[1], POS::Empty);
            }
        }
    }

    // `where` is where the outside cell lies as seen from the picture cell.
    void Record(int row, int col, POS where) {
        const int i = board_.Index(col, row);
        // Up to eight picture cells can reach the same outside cell; only the first visit resets
        // its record, so sides cleared on earlier visits stay cleared.
        if (!records_.present[i]) {
            records_.present[i] = true;
            records_.records[i] = TileFilledData{};
        }
        TileFilledData& r = records_.records[i];
        switch (where) {
            case POS::Down:
                // An outside cell below the picture cell has the picture above it, so its up flag
                // is the one to clear.
                r.filledUp = false;
                break;
            case POS::Up:
                r.filledDown = false;
                break;
            case POS::Left:
                r.filledRight = false;
                break;
            case POS::Right:
                r.filledLeft = false;
                break;
            case POS::Empty:
                break;
        }
    }

    void Shadow(int row, int col, POS side) {
        // A hole of one cell gets no shadow; otherwise it would get four, one for each picture
        // neighbour.
        if (IsPicture(board_, row - 1, col) && IsPicture(board_, row + 1, col) &&
            IsPicture(board_, row, col - 1) && IsPicture(board_, row, col + 1)) {
            return;
        }
        pieces_.push_back(Piece(OutlineKind::Shadow, row, col, side, EdgeTurn(side),
                                TowardSide(side), kOneCell, kNatural));
    }

    template <class F>
    void ForEachRecord(F f) {
        for (int y = 0; y < board_.rows; ++y) {
            for (int x = 0; x < board_.cols; ++x) {
                if (records_.present[board_.Index(x, y)]) {
                    f(y, x);
                }
            }
        }
    }

    TileFilledData* RecordAt(int row, int col) {
        if (!board_.Contains(col, row) || !records_.present[board_.Index(col, row)]) {
            return nullptr;
        }
        return &records_.records[board_.Index(col, row)];
    }

    bool HasRecord(int row, int col) { return RecordAt(row, col) != nullptr; }

    void DrawFirstPass(int y, int x) {
        const TileFilledData r = *RecordAt(y, x);
        const bool up = !r.filledUp, down = !r.filledDown;
        const bool left = !r.filledLeft, right = !r.filledRight;
        switch (r.GetFilledNum()) {
            case 4:
                Add(OutlineKind::Empty, y, x, POS::Empty, 0, {0, 0}, kOneCell, kOneCell);
                return;
            case 3: {
                const POS open = !up ? POS::Up : !down ? POS::Down : !left ? POS::Left : POS::Right;
                Add(OutlineKind::OneSide, y, x, open, OpenSideTurn(open), {0, 0}, kOneCell,
                    kOneCell);
                return;
            }
            case 2:
                DrawTwoSides(y, x, up, down, left, right);
                return;
            case 1:
                Line(y, x, up ? POS::Up : down ? POS::Down : left ? POS::Left : POS::Right);
                return;
            default:
                return;
        }
    }

    void DrawTwoSides(int y, int x, bool up, bool down, bool left, bool right) {
        if (up && down) {
            Line(y, x, POS::Up);
            Line(y, x, POS::Down);
        } else if (left && right) {
            Line(y, x, POS::Left);
            Line(y, x, POS::Right);
        } else if (up && left) {
            // With the picture above and left, the edge climbs from lower left to upper right, so
            // it is a diagonal run when both next cells on that line have records. The other pairs
            // follow the same rule.
            DiagonalOrStair(y, x, HasRecord(y - 1, x - 1) && HasRecord(y + 1, x + 1), POS::Left);
        } else if (up && right) {
            DiagonalOrStair(y, x, HasRecord(y + 1, x - 1) && HasRecord(y - 1, x + 1), POS::Right);
        } else if (down && left) {
            DiagonalOrStair(y, x, HasRecord(y + 1, x - 1) && HasRecord(y - 1, x + 1), POS::Up);
        } else {
            DiagonalOrStair(y, x, HasRecord(y - 1, x - 1) && HasRecord(y + 1, x + 1), POS::Down);
        }
    }

    void Line(int y, int x, POS side) {
        Add(OutlineKind::Line, y, x, side, EdgeTurn(side), TowardSide(side), kOneCell, kNatural);
    }

    void DiagonalOrStair(int y, int x, bool diagonal, POS side) {
        if (diagonal) {
            RecordAt(y, x)->isDiagonal = true;
            // At 1.4 cells, the centred piece reaches 0.2 cell past each side of its cell.
            const PieceLength big{false, 1.4f};
            Add(OutlineKind::Diagonal, y, x, side, InnerTurn(side), {0, 0}, big, big);
        } else {
            Add(OutlineKind::Stair, y, x, side, InnerTurn(side), {0, 0}, kOneCell, kOneCell);
        }
    }

    // A neighbour record that takes part in corner tests: present and not a diagonal piece.
    const TileFilledData* CornerRecord(int row, int col) {
        const TileFilledData* r = RecordAt(row, col);
        return r != nullptr && !r->isDiagonal ? r : nullptr;
    }

    void DrawCorners(int y, int x) {
        const TileFilledData* above = CornerRecord(y + 1, x);
        const TileFilledData* below = CornerRecord(y - 1, x);
        const TileFilledData* left = CornerRecord(y, x - 1);
        const TileFilledData* right = CornerRecord(y, x + 1);
        // Both flags concern the same cell, the one above and to the left, and are cleared when it
        // is a picture cell. Example from the next test: with a lone picture cell at row 2, column
        // 2, cell (1, 1) finds `above` (2, 1) with filledRight false and `right` (1, 2) with
        // filledUp false, so it gets a Left corner at (0.5, 0.5), turned 90.
        if (above && left && !above->filledLeft && !left->filledUp) {
            Corner(y, x, POS::Up);
        }
        if (above && right && !above->filledRight && !right->filledUp) {
            Corner(y, x, POS::Left);
        }
        if (below && left && !below->filledLeft && !left->filledDown) {
            Corner(y, x, POS::Down);
        }
        if (below && right && !below->filledRight && !right->filledDown) {
            Corner(y, x, POS::Right);
        }
    }

    void Corner(int y, int x, POS side) {
        // A corner keeps its sprite's natural size both ways, while lines and shadows keep only
        // their thickness.
        Add(OutlineKind::Corner, y, x, side, CornerTurn(side), CornerPoint(side), kNatural,
            kNatural);
    }

    void Add(OutlineKind kind, int y, int x, POS side, float turn, Offset at, PieceLength w,
             PieceLength h) {
        pieces_.push_back(Piece(kind, y, x, side, turn, at, w, h));
    }

    const BoardCells& board_;
    OutlineRecords records_;
    std::vector<OutlinePiece> pieces_;
};

}  // namespace

const TileFilledData* OutlineRecords::At(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows || col >= cols) {
        return nullptr;
    }
    // This index must match BoardCells::Index, which placed the records. The pointer leads into
    // `records` and holds only while that vector is neither resized nor destroyed.
    const auto i = static_cast<std::size_t>(row * cols + col);
    return present[i] ? &records[i] : nullptr;
}

OutlineRecords BuildOutlineRecords(const BoardCells& board) {
    OutlineBuilder builder(board);
    // Shadows are made here too, but dropped with the builder.
    builder.CollectRecordsAndShadows();
    return builder.TakeRecords();
}

std::vector<OutlinePiece> BuildOutline(const BoardCells& board) {
    OutlineBuilder builder(board);
    builder.CollectRecordsAndShadows();
    builder.DrawPieces();
    return builder.TakePieces();
}

}  // namespace tessera
