// The art kit: block sprites cover exactly their shape's cells (row 0 at the bottom of the
// shape, the top of the image), slot markers likewise, painters reuse their work without
// changing the result, bad input is refused with a reason, and the frame pieces face the way
// the board turns them.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "art/BlockArt.h"
#include "art/FrameArt.h"
#include "art/SpriteCatalog.h"

namespace {

constexpr int kCell = 32;

struct ShapeCase {
    const char* name;
    art::BlockShape shape;
};

// Shapes whose look changes under a row flip or a column flip.
const ShapeCase kShapes[] = {
    {"L", {2, 3, {0, 2, 4, 5}}},     // column 0 full height, plus the top-right cell
    {"S", {3, 2, {0, 1, 4, 5}}},     // bottom-left pair, top-right pair
    {"P", {2, 3, {0, 1, 2, 3, 4}}},  // the top-right cell missing
    {"single", {1, 1, {0}}},
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

bool Filled(const art::BlockShape& shape, int col, int row) {
    for (const int c : shape.cells) {
        if (c == col + row * shape.width) {
            return true;
        }
    }
    return false;
}

// Alpha at the centre of shape cell (col, row), row 0 being the bottom row of the shape.
int CentreAlpha(const art::Image& image, const art::BlockShape& shape, int col, int row) {
    const int x = col * kCell + kCell / 2;
    const int y = (shape.height - 1 - row) * kCell + kCell / 2;
    return image.At(x, y).a;
}

class BlockCover : public ::testing::TestWithParam<ShapeCase> {};

// Each chapter's block is opaque at every filled cell's centre and clear at every empty one.
TEST_P(BlockCover, OpaqueOnItsCellsClearElsewhere) {
    const art::BlockShape& shape = GetParam().shape;
    for (int ch = 0; ch < art::kChapterCount; ++ch) {
        std::string error;
        const auto image = art::RenderBlock(shape, ch, art::ChapterOf(ch), kCell, &error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->width, shape.width * kCell);
        ASSERT_EQ(image->height, shape.height * kCell);
        for (int row = 0; row < shape.height; ++row) {
            for (int col = 0; col < shape.width; ++col) {
                const int alpha = CentreAlpha(*image, shape, col, row);
                if (Filled(shape, col, row)) {
                    EXPECT_EQ(alpha, 255) << "chapter " << ch << " cell " << col << "," << row;
                } else {
                    EXPECT_EQ(alpha, 0) << "chapter " << ch << " cell " << col << "," << row;
                }
            }
        }
        // Nothing touches the image's own corners: the piece is inset and its shadow fits.
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{image->width - 1, 0}, std::pair{0, image->height - 1},
              std::pair{image->width - 1, image->height - 1}}) {
            EXPECT_EQ(image->At(x, y).a, 0) << "chapter " << ch << " corner " << x << "," << y;
        }
    }
}

// The slot marker is a faint silhouette of the same cells.
TEST_P(BlockCover, SlotMarkerShowsOnlyItsCells) {
    const art::BlockShape& shape = GetParam().shape;
    for (int ch = 0; ch < art::kChapterCount; ++ch) {
        const auto image = art::RenderSlotMarker(shape, art::ChapterOf(ch), kCell);
        ASSERT_TRUE(image);
        for (int row = 0; row < shape.height; ++row) {
            for (int col = 0; col < shape.width; ++col) {
                const int alpha = CentreAlpha(*image, shape, col, row);
                if (Filled(shape, col, row)) {
                    EXPECT_GT(alpha, 20) << "chapter " << ch << " cell " << col << "," << row;
                    EXPECT_LT(alpha, 200) << "chapter " << ch << " cell " << col << "," << row;
                } else {
                    EXPECT_EQ(alpha, 0) << "chapter " << ch << " cell " << col << "," << row;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlockCover, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A painter that has drawn other shapes and colours draws a block exactly as a fresh one does,
// and drawing is repeatable byte for byte. Odd cell sizes split cells unevenly.
TEST(BlockPainter, ReusedWorkGivesTheSameBytes) {
    for (const int cell : {kCell, 33}) {
        for (int ch = 0; ch < art::kChapterCount; ++ch) {
            art::BlockPainter used(art::ChapterOf(ch), cell);
            for (const ShapeCase& c : kShapes) {
                ASSERT_TRUE(used.Block(c.shape, 1));
                ASSERT_TRUE(used.SlotMarker(c.shape));
            }
            const art::BlockShape plus{3, 3, {1, 3, 4, 5, 7}};
            const auto fromUsed = used.Block(plus, 6);
            const auto fresh = art::RenderBlock(plus, 6, art::ChapterOf(ch), cell);
            ASSERT_TRUE(fromUsed && fresh);
            EXPECT_TRUE(*fromUsed == *fresh) << "chapter " << ch << " cell " << cell;
            EXPECT_TRUE(*art::RenderBlock(plus, 6, art::ChapterOf(ch), cell) == *fresh);
            EXPECT_TRUE(*used.SlotMarker(plus) ==
                        *art::RenderSlotMarker(plus, art::ChapterOf(ch), cell));
        }
    }
}

struct BadInput {
    const char* name;
    art::BlockShape shape;
    int colorNum;
    int cellPixels;
};

const BadInput kBadInputs[] = {
    {"no_width", {0, 2, {0}}, 0, kCell},
    {"too_tall", {1, art::kMaxShapeSide + 1, {0}}, 0, kCell},
    {"no_cells", {2, 2, {}}, 0, kCell},
    {"cell_outside_grid", {2, 2, {0, 4}}, 0, kCell},
    {"negative_cell", {2, 2, {-1, 0}}, 0, kCell},
    {"not_ascending", {2, 2, {2, 1}}, 0, kCell},
    {"repeated_cell", {2, 2, {1, 1}}, 0, kCell},
    {"colour_too_big", {1, 1, {0}}, art::kBlockColorCount, kCell},
    {"colour_negative", {1, 1, {0}}, -1, kCell},
    {"cell_too_small", {1, 1, {0}}, 0, art::kMinCellPixels - 1},
    {"cell_too_big", {1, 1, {0}}, 0, art::kMaxCellPixels + 1},
};

void PrintTo(const BadInput& b, std::ostream* os) {
    *os << b.name;
}

class Refused : public ::testing::TestWithParam<BadInput> {};

// Bad shapes, colours and sizes draw nothing and say why, on one line.
TEST_P(Refused, WithAOneLineReason) {
    const BadInput& bad = GetParam();
    std::string error;
    EXPECT_FALSE(
        art::RenderBlock(bad.shape, bad.colorNum, art::Chapter::Gear, bad.cellPixels, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
    if (bad.colorNum >= 0 && bad.colorNum < art::kBlockColorCount) {
        std::string markerError;
        EXPECT_FALSE(
            art::RenderSlotMarker(bad.shape, art::Chapter::Gear, bad.cellPixels, &markerError));
        EXPECT_FALSE(markerError.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, Refused, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// The board turns frame pieces from their unturned look, so each must face the documented way:
// drawn where the line runs, clear on the open sides and on the picture's side.
struct FrameCase {
    const char* name;
    art::Image (*render)(art::Chapter);
    std::initializer_list<std::pair<int, int>> drawn;
    std::initializer_list<std::pair<int, int>> clear;
};

art::Image Strip(art::Chapter ch) {
    return art::RenderLineStrip(ch, 0);
}

const FrameCase kFrames[] = {
    // 100 × 32, the edge across the middle, the picture below it.
    {"line", Strip, {{50, 13}}, {{50, 18}, {50, 28}}},
    // The four sides of a 100 px cell: left (2, 50), top (50, 2), right (97, 50), bottom (50, 97).
    {"empty", art::RenderEmptyBox, {{2, 50}, {50, 2}, {97, 50}, {50, 97}}, {{50, 50}}},
    {"basket", art::RenderBasketBox, {{2, 50}, {50, 2}, {50, 97}}, {{97, 50}, {50, 50}}},
    {"stair", art::RenderStairBox, {{2, 50}, {50, 97}}, {{50, 2}, {97, 50}, {50, 50}}},
    // 140 px, the cell's top-left corner at (20, 20) and bottom-right at (120, 120).
    {"diagonal", art::RenderDiagonalBox, {{73, 67}}, {{60, 80}, {40, 100}}},
    // 40 px, centred on the picture's corner, the picture to the lower right.
    {"corner", art::RenderCornerBox, {{18, 18}}, {{22, 22}, {30, 30}}},
};

void PrintTo(const FrameCase& f, std::ostream* os) {
    *os << f.name;
}

class FrameFacing : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameFacing, DrawsOnlyOnItsOutsideSides) {
    const FrameCase& f = GetParam();
    for (int ch = 0; ch < art::kChapterCount; ++ch) {
        const art::Image image = f.render(art::ChapterOf(ch));
        for (const auto& [x, y] : f.drawn) {
            EXPECT_GT(image.At(x, y).a, 200) << "chapter " << ch << " at " << x << "," << y;
        }
        for (const auto& [x, y] : f.clear) {
            EXPECT_LT(image.At(x, y).a, 40) << "chapter " << ch << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, FrameFacing, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

// Every static sprite has its own file name and something in it.
TEST(SpriteCatalog, NamesAreUniqueAndImagesDrawn) {
    std::set<std::string> names;
    for (const art::SpriteAsset& s : art::StaticSprites()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        ASSERT_FALSE(s.image.Empty()) << s.name;
        bool anything = false;
        for (const art::Pixel& p : s.image.pixels) {
            anything = anything || p.a > 0;
        }
        EXPECT_TRUE(anything) << s.name;
    }
}

}  // namespace
