// The board a picture makes: its picture cells and the cells the play area leaves in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/BoardText.h"
#include "logic/PictureBoard.h"

namespace tessera {
namespace {

constexpr Rgba8 kInk{200, 0, 0, 255}, kWhite{255, 255, 255, 255}, kClear{};
constexpr Rgba8 kHalfWhite{255, 255, 255, 128};
constexpr float kWorldPerUi = 10.f / 1920;  // the shipped canvas
constexpr PlayArea kEverywhere{{-1e4f, -1e4f}, {1e4f, 1e4f}, kWorldPerUi};

// A 2 × 2 picture on a board three pictures wide: 6 × 6 cells of 133.33 UI units, centres at
// ±66.67, ±200 and ±333.33, the picture on columns 2..3 and rows 2..3. Board texts are top row
// first.
TEST(PictureBoardTest, PictureCellsAndCellsInPlay) {
    struct Case {
        const char* what;
        std::vector<Rgba8> pixels;  // bottom row first
        PlayArea area;
        const char* board;
    };
    const std::vector<Rgba8> ink(4, kInk);
    const Case cases[] = {
        {"a picture filling its window", ink, kEverywhere,
         "......\n......\n..##..\n..##..\n......\n......\n"},
        {"transparent and opaque white pixels are no picture cells",
         {kInk, kClear, kWhite, kHalfWhite},
         kEverywhere,
         "......\n......\n...#..\n..#...\n......\n......\n"},
        // The edge cells lie 26.67 UI units inside the left, right and bottom edges: within the
        // margin as the game measures it (in world units), so out of play; the top edge has no
        // margin, and the top row's centres lie past it.
        {"edge cells within the margin",
         ink,
         {{-360, -360}, {360, 300}, kWorldPerUi},
         "xxxxxx\nx....x\nx.##.x\nx.##.x\nx....x\nxxxxxx\n"},
        {"the margin measured in UI units is a hair",
         ink,
         {{-360, -360}, {360, 300}, 1},
         "xxxxxx\n......\n..##..\n..##..\n......\n......\n"},
        {"picture cells past the top edge",
         ink,
         {{-1e4f, -1e4f}, {1e4f, 50}, kWorldPerUi},
         "xxxxxx\nxxxxxx\nxxXXxx\n..##..\n......\n......\n"},
        {"pixels of another picture size",
         {kInk, kInk, kInk},
         kEverywhere,
         "......\n......\n......\n......\n......\n......\n"},
    };
    for (const Case& c : cases) {
        const PictureBoard board = BuildPictureBoard(c.pixels, 2, 3, c.area);
        EXPECT_EQ(board.layout, MakeBoardLayout(2, 3)) << c.what;
        EXPECT_EQ(BoardToText(board.cells), c.board) << c.what;
    }
}

}  // namespace
}  // namespace tessera
