/*
 * Checks a generated stage in full and returns the first problem as text, or an empty text when it
 * passes. CheckStage first compares the tray blocks with the solution blocks pair by pair, then
 * CheckSolution plays the solution on a copy of the board, and CheckTray measures the tray. That
 * order is needed: the last two look shapes up without testing for null, relying on the first
 * pass.
 */
#include "solver/StageCheck.h"

#include <algorithm>

#include "logic/Completion.h"
#include "logic/Landing.h"

namespace tessera::stagegen {

namespace {

// The pointer leads into the caller's shapes and lasts only as long as they do; null means the
// number is not in the catalog.
const ShapeData* FindShape(std::span<const CatalogShape> shapes, int tileNum) {
    for (const CatalogShape& s : shapes) {
        if (s.tileNum == tileNum) {
            return &s.shape;
        }
    }
    return nullptr;
}

// Angles are not wrapped first, so 360 and -90 are refused.
bool QuarterAngle(int a) {
    return a == 0 || a == 90 || a == 180 || a == 270;
}

std::string CheckSolution(const GeneratedStage& stage, const BoardLayout& layout,
                          const BoardCells& board, std::span<const CatalogShape> shapes) {
    BoardCells play = board;
    // The empty cells are switched off before any block lands, so the solution is judged on the
    // board without them. Contains comes first because Index needs a cell on the board.
    for (const Cell e : stage.empties) {
        if (!play.Contains(e.col, e.row) || play.isAnswer[play.Index(e.col, e.row)] == 0) {
            return "empty cell (" + std::to_string(e.col) + "," + std::to_string(e.row) +
                   ") is not on a picture cell";
        }
        play.isActive[play.Index(e.col, e.row)] = 0;
    }
    for (std::size_t i = 0; i < stage.hints.size(); ++i) {
        const StageBlock& h = stage.hints[i];
        const ShapeData turned =
            TurnClockwise(*FindShape(shapes, h.tileNum), StartingTurnSteps(h.rotateNum));
        BlockCells cells;
        const Cell pivot = TruncatedCell(layout, {h.xPos, h.yPos});
        if (!CanLand(play.View(), turned, h.rotateNum, pivot, cells)) {
            return "solution block " + std::to_string(i) + " cannot land";
        }
        for (const Cell c : cells.View()) {
            // Filled at once, so the next block is tested on a board where this one already lies.
            ++play.isFill[play.Index(c.col, c.row)];
        }
    }
    if (!IsStageSolved(play.View(), 0)) {
        return "the solution does not cover the picture exactly";
    }
    return {};
}

std::string CheckTray(const GeneratedStage& stage, const BoardLayout& layout,
                      std::span<const CatalogShape> shapes, const TrayRect& tray, float gap) {
    // Written as a negated range so that a NaN size fails too; the small addition allows for float
    // rounding at 0.85.
    if (!(stage.storageSize > 0 && stage.storageSize <= 0.85f + 1e-6f)) {
        return "storage size " + std::to_string(stage.storageSize) + " is outside (0, 0.85]";
    }
    std::vector<TrayBox> placed;
    constexpr float kSlack = 0.5f;
    for (const StageBlock& b : stage.blocks) {
        const TrayBox box =
            PlacedBox(BlockFootprint(*FindShape(shapes, b.tileNum), b.rotateNum, layout.tileSize),
                      {b.xPos, b.yPos}, stage.storageSize);
        if (box.left < tray.left - kSlack || box.right > tray.right + kSlack ||
            box.bottom < tray.bottom - kSlack || box.top > tray.top + kSlack) {
            return "a tray block lies outside the tray";
        }
        // Each box is held against the earlier ones only, so every pair is tested once. A full gap
        // on one side is enough: with a gap of 10 and a right edge at 100, a left edge from 109.5
        // on passes.
        for (const TrayBox& o : placed) {
            const bool apart =
                box.left >= o.right + gap - kSlack || o.left >= box.right + gap - kSlack ||
                box.bottom >= o.top + gap - kSlack || o.bottom >= box.top + gap - kSlack;
            if (!apart) {
                return "two tray blocks are too close";
            }
        }
        placed.push_back(box);
    }
    return {};
}

}  // namespace

std::string CheckStage(const GeneratedStage& stage, const BoardLayout& layout,
                       const BoardCells& board, std::span<const CatalogShape> shapes,
                       const TrayRect& tray, float gap) {
    // Equal sizes let the loop below use one index for both lists.
    if (stage.blocks.empty() || stage.blocks.size() != stage.hints.size()) {
        return "tray and solution must list the same, non-zero number of blocks";
    }
    for (std::size_t i = 0; i < stage.blocks.size(); ++i) {
        const StageBlock& b = stage.blocks[i];
        const StageBlock& h = stage.hints[i];
        if (FindShape(shapes, b.tileNum) == nullptr) {
            return "block " + std::to_string(i) + " has shape " + std::to_string(b.tileNum) +
                   ", which is not in the shape catalog";
        }
        // Equal numbers also mean that the shape found for the tray block exists for the solution
        // block.
        if (b.tileNum != h.tileNum || b.colorNum != h.colorNum) {
            return "block " + std::to_string(i) + " differs between tray and solution";
        }
        if (!QuarterAngle(b.rotateNum) || !QuarterAngle(h.rotateNum)) {
            return "block " + std::to_string(i) + " has an angle that is not a quarter turn";
        }
        // Without turning, a block could not reach an angle other than the one it starts at.
        if (!stage.useSpin && b.rotateNum != h.rotateNum) {
            return "block " + std::to_string(i) + " cannot turn but starts off its solution angle";
        }
    }
    if (std::string problem = CheckSolution(stage, layout, board, shapes); !problem.empty()) {
        return problem;
    }
    return CheckTray(stage, layout, shapes, tray, gap);
}

}  // namespace tessera::stagegen
