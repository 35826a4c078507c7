// Board layout, picture window, cell lookup, picture and visibility tests, board text.
#include <gtest/gtest.h>

#include <string>

#include "logic/BoardGeometry.h"
#include "logic/BoardText.h"
#include "support/BoardTextParse.h"

namespace tessera {
namespace {

struct LayoutCase {
    int imgSize;
    int imgXStartPos;
    float TileMapSize;
    int tileCount;
    float tileSize;
    Cell pictureLowerLeft;   // cell of pixel (0, 0)
    Cell pictureUpperRight;  // cell of the top-right pixel
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.imgSize << "x" << c.imgSize;
}

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

// Guards the size table and the window formula (a wrong row or centring shifts every stage).
TEST_P(LayoutTest, SizeTableAndPictureWindow) {
    const LayoutCase& c = GetParam();
    const BoardLayout layout = MakeBoardLayout(c.imgSize);
    EXPECT_EQ(layout.imgXStartPos, c.imgXStartPos);
    EXPECT_FLOAT_EQ(layout.TileMapSize, c.TileMapSize);
    EXPECT_EQ(layout.tileCount, c.tileCount);
    EXPECT_NEAR(layout.tileSize, c.tileSize, 0.01f);

    EXPECT_EQ(PictureToCell(layout, {0, 0}), c.pictureLowerLeft);
    EXPECT_EQ(PictureToCell(layout, {c.imgSize - 1, c.imgSize - 1}), c.pictureUpperRight);
    // Both ways: every window cell maps back to its pixel, the cells just outside to none.
    for (int py = 0; py < c.imgSize; ++py) {
        for (int px = 0; px < c.imgSize; ++px) {
            EXPECT_EQ(CellToPicture(layout, PictureToCell(layout, {px, py})),
                      (PicturePixel{px, py}));
        }
    }
    const Cell ll = c.pictureLowerLeft, ur = c.pictureUpperRight;
    EXPECT_FALSE(CellToPicture(layout, {ll.col - 1, ll.row}));
    EXPECT_FALSE(CellToPicture(layout, {ll.col, ll.row - 1}));
    EXPECT_FALSE(CellToPicture(layout, {ur.col + 1, ur.row}));
    EXPECT_FALSE(CellToPicture(layout, {ur.col, ur.row + 1}));
    EXPECT_EQ(layout.tileCount - 1 - ur.row, c.imgXStartPos);  // free rows above the picture
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest,
                         testing::Values(LayoutCase{5, 2, 800, 15, 53.33f, {5, 8}, {9, 12}},
                                         LayoutCase{6, 3, 960, 18, 53.33f, {6, 9}, {11, 14}},
                                         LayoutCase{7, 4, 1040, 21, 49.52f, {7, 10}, {13, 16}},
                                         LayoutCase{8, 4, 1120, 24, 46.67f, {8, 12}, {15, 19}},
                                         LayoutCase{9, 5, 1200, 27, 44.44f, {9, 13}, {17, 21}}));

// Cell centres put the grid symmetrically around the origin.
TEST(GeometryTest, CellCentresAreSymmetric) {
    const BoardLayout layout = MakeBoardLayout(5);
    const UiPoint first = CellCentre(layout, {0, 0});
    const UiPoint last = CellCentre(layout, {14, 14});
    EXPECT_NEAR(first.x, -400 + 800.f / 30, 1e-3);
    EXPECT_NEAR(first.y, -400 + 800.f / 30, 1e-3);
    EXPECT_NEAR(last.x, -first.x, 1e-3);
    EXPECT_NEAR(last.y, -first.y, 1e-3);
    EXPECT_NEAR(CellCentre(layout, {7, 7}).x, 0, 1e-3);
}

// The truncation toward zero lets a point up to one cell off the left or bottom edge still
// give cell 0, and never wraps far-off points.
TEST(GeometryTest, CellUnderPoint) {
    const BoardLayout layout = MakeBoardLayout(5);  // tileSize 53.33, edges at ±400
    const float t = layout.tileSize;
    struct Row {
        UiPoint point;
        std::optional<Cell> cell;
    };
    const Row rows[] = {
        {CellCentre(layout, {3, 11}), Cell{3, 11}},
        {{-400.f + 0.001f, -400.f + 0.001f}, Cell{0, 0}},
        {{-400.f - 0.4f * t, 0}, Cell{0, 7}},
        {{0, -400.f - 0.9f * t}, Cell{7, 0}},
        {{400.f + 0.01f, 0}, std::nullopt},
        {{0, 400.f + 0.01f}, std::nullopt},
        {{-400.f - 1.5f * t, 0}, std::nullopt},
        {{1e30f, -1e30f}, std::nullopt},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CellUnder(layout, r.point), r.cell) << r.point.x << "," << r.point.y;
    }
}

// Transparent and opaque white pixels are background; half-transparent white is picture.
TEST(GeometryTest, PicturePixelTest) {
    struct Row {
        Rgba8 pixel;
        bool picture;
    };
    const Row rows[] = {
        {{0, 0, 0, 0}, false},        {{255, 255, 255, 0}, false},  {{255, 255, 255, 255}, false},
        {{255, 255, 255, 128}, true}, {{254, 255, 255, 255}, true}, {{0, 0, 0, 255}, true},
        {{10, 20, 30, 1}, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IsPicturePixel(r.pixel), r.picture)
            << int(r.pixel.r) << "," << int(r.pixel.g) << "," << int(r.pixel.b) << ","
            << int(r.pixel.a);
    }
}

// Left, right and bottom keep a margin; the top has none, so any overshoot there is out.
TEST(GeometryTest, PlayAreaEdges) {
    const UiPoint lo{-5, -8}, hi{5, 8};
    const float tileSize = 40;  // margin 0.1
    struct Row {
        const char* what;
        UiPoint centre;
        bool inside;
    };
    const Row rows[] = {
        {"middle", {0, 0}, true},
        {"left inside margin", {-4.85f, 0}, true},
        {"left within margin", {-4.95f, 0}, false},
        {"right inside margin", {4.89f, 0}, true},
        {"right within margin", {4.95f, 0}, false},
        {"bottom inside margin", {0, -7.89f}, true},
        {"bottom within margin", {0, -7.95f}, false},
        {"top exactly on the edge", {0, 8}, true},
        {"top above by a hair", {0, 8.001f}, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IsInsidePlayArea(r.centre, lo, hi, tileSize), r.inside) << r.what;
    }
}

// Stamping marks exactly the window cells of picture pixels, the bottom pixel row lowest.
TEST(GeometryTest, StampPictureUsesBottomUpRows) {
    const BoardLayout layout = MakeBoardLayout(2);  // N 6, picture at columns 2..3, rows 2..3
    const Rgba8 ink{200, 0, 0, 255}, white{255, 255, 255, 255}, clear{};
    const Rgba8 pixels[] = {ink, clear,   // bottom row
                            white, ink};  // top row
    const BoardCells board = StampPicture(layout, pixels);
    EXPECT_EQ(BoardToText(board),
              "......\n"
              "......\n"
              "...#..\n"
              "..#...\n"
              "......\n"
              "......\n");
}

TEST(BoardTextTest, RoundTripAndOneLiners) {
    const std::string text = "#.X\nx##\n";
    const auto board = ParseBoardText(text);
    ASSERT_TRUE(board);
    EXPECT_EQ(BoardToText(*board), text);
    // Top row first: the first line is the highest row.
    EXPECT_EQ(board->isAnswer[board->Index(0, 1)], 1);
    EXPECT_EQ(board->isActive[board->Index(0, 0)], 0);
    EXPECT_EQ(ParseBoardText(" #.X / x## "), board);

    BoardCells covered = *board;
    ASSERT_TRUE(ParseCoverText("1.2/..1", covered));
    EXPECT_EQ(covered.isFill[covered.Index(2, 1)], 2);
    EXPECT_EQ(CoverToText(covered), "1.2\n..1\n");
}

TEST(BoardTextTest, MalformedTextGivesOneLineError) {
    struct Row {
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"", "board text has no rows"},
        {"##/#", "board text row 2 has 1 cells, expected 2"},
        {"#?", "unknown board character '?' at row 1, column 2"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(ParseBoardText(r.text, &error)) << r.text;
        EXPECT_EQ(error, r.error);
    }
    BoardCells board = BoardCells::Free(2, 1);
    std::string error;
    EXPECT_FALSE(ParseCoverText("1./..", board, &error));
    EXPECT_EQ(error, "cover text is 2x2, board is 2x1");
    EXPECT_FALSE(ParseCoverText("1a", board, &error));
    EXPECT_EQ(error, "unknown cover character 'a' at row 1, column 2");
    EXPECT_EQ(board.isFill, (std::vector<int>{0, 0}));  // a failed parse changes nothing
}

}  // namespace
}  // namespace tessera
