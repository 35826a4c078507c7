// The story pictures are painted ahead band by band across frames; every picture so painted
// must be the very picture painted whole, whatever the band height.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/StoryArt.h"

namespace {

using art::StoryPicture;

art::Image PaintedInBands(StoryPicture picture, int rows) {
    art::Image image = art::StoryPictureCanvas(picture);
    for (int top = 0; top < image.height; top += rows) {
        image.clipTop = top;
        image.clipBottom = top + rows;
        art::PaintStoryPicture(picture, image);
    }
    return image;
}

TEST(StoryArt, PaintedInBandsGivesThePicturePaintedWhole) {
    // Bands off the fills' tile grid, the size the game paints ahead, and one wide band.
    for (int p = 0; p < art::kStoryPictureCount; ++p) {
        const auto picture = static_cast<StoryPicture>(p);
        const art::Image whole = art::RenderStoryPicture(picture);
        ASSERT_FALSE(whole.Empty()) << "picture " << p;
        for (const int rows : {37, 64, 301}) {
            const art::Image banded = PaintedInBands(picture, rows);
            ASSERT_EQ(banded.width, whole.width);
            ASSERT_EQ(banded.height, whole.height);
            const auto diff =
                std::mismatch(banded.pixels.begin(), banded.pixels.end(), whole.pixels.begin());
            EXPECT_TRUE(diff.first == banded.pixels.end())
                << "picture " << p << " in bands of " << rows << " rows differs first at row "
                << (diff.first - banded.pixels.begin()) / whole.width;
        }
    }
}

// Rows outside the clip stay as they were: a band paints only its own rows.
TEST(StoryArt, ABandPaintsOnlyItsRows) {
    art::Image image = art::StoryPictureCanvas(StoryPicture::Bedroom);
    image.clipTop = 100;
    image.clipBottom = 164;
    art::PaintStoryPicture(StoryPicture::Bedroom, image);
    int painted = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).a != 0) {
                ASSERT_TRUE(y >= 100 && y < 164) << "row " << y << " was painted";
                ++painted;
            }
        }
    }
    EXPECT_GT(painted, 0);
}

}  // namespace
