// The frame drawn around the picture, as it comes out on the screen: each edge line runs on
// unbroken across the cells it spans and round the picture's outer corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/sdl/Offscreen.h"
#include "logic/Outline.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

using stagecheck::GameState;

int Difference(eng::Rgba8 a, eng::Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Fault: the frame broke by a pixel or two where two cells' lines meet and where a line meets
// an outer corner. Along the middle of the line of every straight edge (an outside cell with
// the picture on that one side only), from end to end and on into the next cell's line or the
// corner, every pixel is the line's own colour: no pale gap, no dark seam.
TEST(OutlineDrawing, EdgeLinesRunUnbrokenAcrossCellsAndRoundOuterCorners) {
    const std::pair<int, int> screens[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1536, 2048}};
    // The line's width per chapter, in hundredths of a cell, from the picture's edge outwards.
    const float lineWidth[4] = {12, 10, 13, 7};
    const char* stages[] = {"1003", "1007"};
    for (const auto& [width, height] : screens) {
        GameHarness h(TESSERA_SOURCE_ASSETS, width, height);
        eng::sdl::Offscreen offscreen(width, height);
        ASSERT_TRUE(offscreen.ok());
        for (const char* stage : stages) {
            for (int chapter : {0, 1, 2}) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " stage " +
                             stage + " chapter " + std::to_string(chapter + 1));
                h.run("stage " + std::string(stage) + " 0 " + std::to_string(chapter));
                h.run("wait 2.5");
                std::string error;
                const auto state = GameState::FromDump(h.dump("game"), error);
                ASSERT_TRUE(state) << error;
                const eng::Texture shot = *offscreen.capture(h.world);
                const auto& board = state->board;
                const auto picture = [&](int c, int r) {
                    return c >= 0 && r >= 0 && c < board.cols && r < board.rows &&
                           board.isAnswer[board.Index(c, r)] != 0;
                };
                // Picture sides of an outside cell.
                const auto sides = [&](int c, int r) {
                    return picture(c - 1, r) + picture(c + 1, r) + picture(c, r - 1) +
                           picture(c, r + 1);
                };
                // The cells the outer corners are drawn on.
                std::set<std::pair<int, int>> corners;
                for (const OutlinePiece& piece : BuildOutline(board)) {
                    if (piece.kind == OutlineKind::Corner) {
                        corners.insert({piece.row, piece.col});
                    }
                }
                const float cell = state->layout.tileSize * state->uiScale;
                const float mid = cell * lineWidth[chapter] / 200;
                int checked = 0;
                for (int r = 0; r < board.rows; ++r) {
                    for (int c = 0; c < board.cols; ++c) {
                        for (const auto& [dx, dy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                            const int oc = c + dx, orow = r + dy;
                            if (!picture(c, r) || picture(oc, orow) || sides(oc, orow) != 1) {
                                continue;
                            }
                            // Along the edge: `along` runs the edge's direction on the screen.
                            const eng::Vec2 centre = state->CellScreen({c, r});
                            const eng::Vec2 out{static_cast<float>(dx), static_cast<float>(-dy)};
                            const eng::Vec2 along{std::abs(out.y), std::abs(out.x)};
                            const eng::Vec2 onLine = centre + out * (cell / 2 + mid);
                            // Each end: on into the next cell's line, or into the outer
                            // corner drawn there; anywhere else (an inner corner, a diagonal
                            // run) the line bends away, and the check stops short of the end.
                            const auto reach = [&](int step) {
                                const int ac = static_cast<int>(along.x) * step;
                                const int ar = -static_cast<int>(along.y) * step;
                                const bool straight = picture(c + ac, r + ar) &&
                                                      !picture(oc + ac, orow + ar) &&
                                                      sides(oc + ac, orow + ar) == 1;
                                const bool corner = corners.count({orow + ar, oc + ac}) != 0 &&
                                                    !picture(c + ac, r + ar);
                                // At the corner the middle of the line bends away round it.
                                return straight ? cell / 2 + 2
                                       : corner ? cell / 2 - 1
                                                : cell / 2 - 2 * mid;
                            };
                            std::vector<eng::Rgba8> seen;
                            for (float s = -reach(-1); s <= reach(1); s += 1) {
                                const eng::Vec2 p = onLine + along * s;
                                seen.push_back(shot.get_pixel(static_cast<int>(p.x),
                                                              height - 1 - static_cast<int>(p.y)));
                            }
                            // The colours the line has across its width, at the edge's middle:
                            // every sample must be one of them, not the board showing through
                            // a break nor a seam's fringe.
                            std::vector<eng::Rgba8> across;
                            for (float o = 0.5f; o <= 2 * mid - 0.5f; o += 0.5f) {
                                const eng::Vec2 p = centre + out * (cell / 2 + o);
                                across.push_back(shot.get_pixel(
                                    static_cast<int>(p.x), height - 1 - static_cast<int>(p.y)));
                            }
                            for (std::size_t i = 0; i < seen.size(); ++i) {
                                int nearest = 1 << 20;
                                for (const eng::Rgba8 a : across) {
                                    nearest = std::min(nearest, Difference(seen[i], a));
                                }
                                EXPECT_LE(nearest, 40)
                                    << "cell " << c << "," << r << " side " << dx << "," << dy
                                    << " at " << i << " of " << seen.size();
                            }
                            ++checked;
                        }
                    }
                }
                EXPECT_GT(checked, 0);
            }
        }
    }
}

}  // namespace
}  // namespace tessera::testing
