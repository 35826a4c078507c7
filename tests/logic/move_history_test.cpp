// The undo history's rules and where the keys carry a block.
#include <gtest/gtest.h>

#include "logic/KeyLanding.h"
#include "logic/Landing.h"
#include "logic/MoveHistory.h"
#include "support/BoardTextParse.h"

namespace tessera {
namespace {

// Undo walks back to the start and no further, redo forward to the last move, a move equal to
// the present state is none, a new move drops what lay ahead, and Forget leaves nothing.
TEST(MoveHistory, WalksBackAndForthAndDropsWhatLayAhead) {
    MoveHistory<int> h;
    h.Begin(0);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_TRUE(h.Record(1));
    EXPECT_FALSE(h.Record(1));
    EXPECT_TRUE(h.Record(2));
    EXPECT_EQ(h.Undo(), 1);
    EXPECT_EQ(h.Undo(), 0);
    EXPECT_EQ(h.Undo(), std::nullopt);
    EXPECT_EQ(h.Redo(), 1);
    EXPECT_TRUE(h.Record(5));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Undo(), 1);
    EXPECT_EQ(h.Redo(), 5);
    EXPECT_EQ(h.Steps(), 2u);
    h.Forget();
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
}

// A block lifted by the keys appears over the free place nearest the board's middle; none
// where it fits nowhere; the arrows stay on the board.
TEST(KeyLanding, NearestFreePlaceAndStepsHeldOnTheBoard) {
    // '#' picture cell, '.' free, 'x' out of play; top row first.
    const auto parsed = ParseBoardText("xxxxx/x...x/x.#.x/x...x/xxxxx");
    ASSERT_TRUE(parsed.has_value());
    const BoardCells& board = *parsed;
    const ShapeData square{2, 2, {0, 1, 2, 3}};
    const ShapeView view{square.tileWidth, square.tileHeight, square.activeTileSet};
    const auto at = NearestLanding(board.View(), view, 0, {2, 2});
    ASSERT_TRUE(at.has_value());
    BlockCells cells;
    EXPECT_TRUE(CanLand(board.View(), view, 0, *at, cells));
    const ShapeData bar{4, 1, {0, 1, 2, 3}};
    EXPECT_EQ(
        NearestLanding(board.View(), {bar.tileWidth, bar.tileHeight, bar.activeTileSet}, 0, {2, 2}),
        std::nullopt);
    EXPECT_EQ(StepOnBoard(board.View(), {0, 0}, -1, -1), (Cell{0, 0}));
    EXPECT_EQ(StepOnBoard(board.View(), {4, 4}, 1, 1), (Cell{4, 4}));
    EXPECT_EQ(StepOnBoard(board.View(), {2, 2}, 1, -1), (Cell{3, 1}));
}

}  // namespace
}  // namespace tessera
