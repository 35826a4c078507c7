// The outline decision table and the order in which pieces are created.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "logic/Outline.h"
#include "support/BoardTextParse.h"

namespace tessera {

// GoogleTest finds this printer by argument-dependent lookup, so it stands in tessera itself,
// outside the unnamed namespace below. The enums are cast to int to be streamed, and "n*" marks a
// natural length: kNat prints as "n*1", kBig as "1.4".
void PrintTo(const OutlinePiece& p, std::ostream* os) {
    *os << "{kind " << static_cast<int>(p.kind) << " row " << p.row << " col " << p.col << " side "
        << static_cast<int>(p.side) << " turn " << p.turn << " at (" << p.offsetX << ","
        << p.offsetY << ") size (" << (p.width.natural ? "n*" : "") << p.width.cells << ","
        << (p.height.natural ? "n*" : "") << p.height.cells << ")}";
}

namespace {

using K = OutlineKind;
// A PieceLength is the natural flag followed by a factor. In the expectations below, lines and
// shadows are one cell long and natural across, while corners are natural both ways.
constexpr PieceLength kCell{false, 1};
constexpr PieceLength kNat{true, 1};
// Used by the diagonal piece alone, which is larger than its cell in both directions. The stair
// piece has the same side and turn but stays at kCell.
constexpr PieceLength kBig{false, 1.4f};

// Parses the text and builds its pieces. Bad text fails the test and gives an empty list.
std::vector<OutlinePiece> Outline(const char* text) {
    const auto board = ParseBoardText(text);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // so work only in void functions. The failure is still recorded, so a case that expects no
    // pieces cannot pass on unreadable text.
    EXPECT_TRUE(board) << text;
    return board ? BuildOutline(*board) : std::vector<OutlinePiece>{};
}

// Pieces on one cell, optionally leaving out the shadows.
std::vector<OutlinePiece> At(const std::vector<OutlinePiece>& pieces, int col, int row,
                             bool withShadows) {
    // The pieces keep their creation order, so a comparison with this result tests the order on
    // the cell as well as the content.
    std::vector<OutlinePiece> out;
    for (const OutlinePiece& p : pieces) {
        if (p.col == col && p.row == row && (withShadows || p.kind != K::Shadow)) {
            out.push_back(p);
        }
    }
    return out;
}

// Takes the column before the row, as CellCase does, while OutlinePiece holds the row first. The
// initialiser below swaps them, and since both are ints the compiler would not notice a mix-up.
OutlinePiece P(K kind, int col, int row, POS side, float turn, float x, float y, PieceLength w,
               PieceLength h) {
    return {kind, row, col, side, turn, x, y, w, h};
}

// One row of the decision table: a board, the cell to look at and the exact pieces expected there.
struct CellCase {
    const char* what;
    const char* board;  // top row first
    // Rows count from the bottom although the text starts at the top: in a board of four lines,
    // row 1 is the third line.
    int col, row;
    // False drops the shadows before comparing, so that a case can list just the pieces it is
    // about.
    bool withShadows;
    // In creation order; an empty list demands that the cell stays bare.
    std::vector<OutlinePiece> pieces;
};

// Prints the name alone. It has to share the unnamed namespace with CellCase for GoogleTest to
// find it.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.what;
}

class OutlineCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(OutlineCellTest, PiecesOnCell) {
    const CellCase& c = GetParam();
    // Whole lists are compared, so a missing, extra or reordered piece fails the case.
    EXPECT_EQ(At(Outline(c.board), c.col, c.row, c.withShadows), c.pieces);
}

// The offset moves a piece from the cell's centre towards the picture: picture on the left gives x
// -0.5. For lines and shadows the side names where the picture lies, with turns Down 0, Right 90,
// Up 180 and Left -90. Other kinds pair side and turn differently: a corner with side Right has
// turn 0, one with side Down has -90. Don't carry a pair from one kind to another.
INSTANTIATE_TEST_SUITE_P(
    DecisionTable, OutlineCellTest,
    testing::Values(
        // A hole gets one enclosed piece and no shadows, lines or corners.
        CellCase{"enclosed hole",
                 ".....\n"
                 ".###.\n"
                 ".#.#.\n"
                 ".###.\n"
                 ".....",
                 2,
                 2,
                 true,
                 {P(K::Empty, 2, 2, POS::Empty, 0, 0, 0, kCell, kCell)}},
        // The open side names the piece's side: open to the right means no turn.
        CellCase{"notch opening to the right",
                 "......\n"
                 ".###..\n"
                 ".#....\n"
                 ".###..\n"
                 "......",
                 2,
                 2,
                 false,
                 {P(K::OneSide, 2, 2, POS::Right, 0, 0, 0, kCell, kCell)}},
        CellCase{"notch opening downwards",
                 ".....\n"
                 ".###.\n"
                 ".#.#.\n"
                 ".....",
                 2,
                 1,
                 false,
                 {P(K::OneSide, 2, 1, POS::Down, -90, 0, 0, kCell, kCell)}},
        CellCase{"picture left and right",
                 ".....\n"
                 ".#.#.\n"
                 ".....",
                 2,
                 1,
                 false,
                 {P(K::Line, 2, 1, POS::Left, -90, -0.5f, 0, kCell, kNat),
                  P(K::Line, 2, 1, POS::Right, 90, 0.5f, 0, kCell, kNat)}},
        CellCase{"picture above and below",
                 "...\n"
                 ".#.\n"
                 "...\n"
                 ".#.\n"
                 "...",
                 1,
                 2,
                 false,
                 {P(K::Line, 1, 2, POS::Up, 180, 0, 0.5f, kCell, kNat),
                  P(K::Line, 1, 2, POS::Down, 0, 0, -0.5f, kCell, kNat)}},
        // Over a straight top edge: the shadow first, then the line, both at the bottom edge.
        CellCase{"straight top edge",
                 ".....\n"
                 ".....\n"
                 ".###.\n"
                 ".###.\n"
                 ".....",
                 2,
                 3,
                 true,
                 {P(K::Shadow, 2, 3, POS::Down, 0, 0, -0.5f, kCell, kNat),
                  P(K::Line, 2, 3, POS::Down, 0, 0, -0.5f, kCell, kNat)}},
        CellCase{"straight left edge",
                 ".....\n"
                 ".###.\n"
                 ".###.\n"
                 ".....",
                 0,
                 1,
                 true,
                 {P(K::Shadow, 0, 1, POS::Right, 90, 0.5f, 0, kCell, kNat),
                  P(K::Line, 0, 1, POS::Right, 90, 0.5f, 0, kCell, kNat)}},
        // Picture above and left, in the middle of a 45-degree run: diagonal, and no corner.
        CellCase{"diagonal run",
                 ".......\n"
                 ".####..\n"
                 ".###...\n"
                 ".##....\n"
                 ".#.....\n"
                 ".......",
                 4,
                 3,
                 false,
                 {P(K::Diagonal, 4, 3, POS::Left, -90, 0, 0, kBig, kBig)}},
        // Between two diagonal pieces the corner test would fire; diagonals take no corner.
        CellCase{"no corner against diagonals",
                 ".......\n"
                 ".####..\n"
                 ".###...\n"
                 ".##....\n"
                 ".#.....\n"
                 ".......",
                 4,
                 2,
                 true,
                 {}},
        // The same sides at an inner corner of an L: a stair piece.
        CellCase{"inner corner",
                 "......\n"
                 ".####.\n"
                 ".#....\n"
                 ".#....\n"
                 "......",
                 2,
                 2,
                 false,
                 {P(K::Stair, 2, 2, POS::Left, -90, 0, 0, kCell, kCell)}},
        CellCase{"inner corner, picture below and right",
                 "......\n"
                 "....#.\n"
                 "....#.\n"
                 ".####.\n"
                 "......",
                 3,
                 2,
                 false,
                 {P(K::Stair, 3, 2, POS::Down, 90, 0, 0, kCell, kCell)}},
        // Outer corners of a rectangle, each on the point the cell shares with the picture.
        CellCase{"outer corner top-left",
                 ".....\n"
                 ".###.\n"
                 ".###.\n"
                 ".....",
                 0,
                 3,
                 true,
                 {P(K::Corner, 0, 3, POS::Right, 0, 0.5f, -0.5f, kNat, kNat)}},
        CellCase{"outer corner top-right",
                 ".....\n"
                 ".###.\n"
                 ".###.\n"
                 ".....",
                 4,
                 3,
                 true,
                 {P(K::Corner, 4, 3, POS::Down, -90, -0.5f, -0.5f, kNat, kNat)}},
        CellCase{"outer corner bottom-left",
                 ".....\n"
                 ".###.\n"
                 ".###.\n"
                 ".....",
                 0,
                 0,
                 true,
                 {P(K::Corner, 0, 0, POS::Left, 90, 0.5f, 0.5f, kNat, kNat)}},
        CellCase{"outer corner bottom-right",
                 ".....\n"
                 ".###.\n"
                 ".###.\n"
                 ".....",
                 4,
                 0,
                 true,
                 {P(K::Corner, 4, 0, POS::Up, 180, -0.5f, 0.5f, kNat, kNat)}}),
    [](const testing::TestParamInfo<CellCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and each
        // name must be unique within the suite. "picture left and right" becomes
        // "picture_left_and_right"; two texts that differ only in punctuation would collide.
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char may hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// Shadows come while the picture cells are scanned, then the first pass, then the corners.
TEST(OutlineTest, CreationOrderAroundOnePixel) {
    // The picture cell is column 1, row 1. Its shadows come in the order below, above, left,
    // right, whereas lines and corners follow the board from the bottom row up, left to right
    // within a row. That is why the line above the picture comes last of the four but its shadow
    // second.
    const std::vector<OutlinePiece> expected = {
        P(K::Shadow, 1, 0, POS::Up, 180, 0, 0.5f, kCell, kNat),
        P(K::Shadow, 1, 2, POS::Down, 0, 0, -0.5f, kCell, kNat),
        P(K::Shadow, 0, 1, POS::Right, 90, 0.5f, 0, kCell, kNat),
        P(K::Shadow, 2, 1, POS::Left, -90, -0.5f, 0, kCell, kNat),
        P(K::Line, 1, 0, POS::Up, 180, 0, 0.5f, kCell, kNat),
        P(K::Line, 0, 1, POS::Right, 90, 0.5f, 0, kCell, kNat),
        P(K::Line, 2, 1, POS::Left, -90, -0.5f, 0, kCell, kNat),
        P(K::Line, 1, 2, POS::Down, 0, 0, -0.5f, kCell, kNat),
        P(K::Corner, 0, 0, POS::Left, 90, 0.5f, 0.5f, kNat, kNat),
        P(K::Corner, 2, 0, POS::Up, 180, -0.5f, 0.5f, kNat, kNat),
        P(K::Corner, 0, 2, POS::Right, 0, 0.5f, -0.5f, kNat, kNat),
        P(K::Corner, 2, 2, POS::Down, -90, -0.5f, -0.5f, kNat, kNat),
    };
    EXPECT_EQ(Outline("...\n.#.\n..."), expected);
}

// Records sit on outside cells only, with one cleared flag per picture side.
TEST(OutlineTest, RecordsOfANotch) {
    // Four rows, so the notch is column 2, row 1, with picture above, below and to the left.
    const auto board = ParseBoardText(".....\n.###.\n.#...\n.###.");
    ASSERT_TRUE(board);
    const OutlineRecords records = BuildOutlineRecords(*board);
    // At takes the row first, unlike the helpers above: this is row 1, column 2.
    const TileFilledData* notch = records.At(1, 2);
    // Fatal, as the pointer is dereferenced next.
    ASSERT_NE(notch, nullptr);
    // Counts the picture sides, three here, which are the flags that have been cleared.
    EXPECT_EQ(notch->GetFilledNum(), 3);
    // The flag reads opposite to its name: it stays true because the right side is open.
    EXPECT_TRUE(notch->filledRight);
    EXPECT_EQ(records.At(1, 1), nullptr);  // a picture cell has no record
    // Row 3, column 4 touches the picture only diagonally, at row 2, column 3. Such a cell still
    // has a record, with no side counted.
    const TileFilledData* diagonalOnly = records.At(3, 4);
    ASSERT_NE(diagonalOnly, nullptr);
    EXPECT_EQ(diagonalOnly->GetFilledNum(), 0);
}

// Picture cells on the board's edge must not reach outside the arrays.
TEST(OutlineTest, PictureTouchingTheBoardEdge) {
    // The picture cell is column 0, row 1, so its left and upper neighbours lie off the board.
    const std::vector<OutlinePiece> pieces = Outline("#.\n..");
    for (const OutlinePiece& p : pieces) {
        EXPECT_TRUE(p.col >= 0 && p.col < 2 && p.row >= 0 && p.row < 2);
    }
    // The loop above would also pass on an empty list. This shows that the edge facing into the
    // board still gets its line.
    EXPECT_EQ(At(pieces, 1, 1, false),
              (std::vector<OutlinePiece>{P(K::Line, 1, 1, POS::Left, -90, -0.5f, 0, kCell, kNat)}));
}

}  // namespace
}  // namespace tessera
