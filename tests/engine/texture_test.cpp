// Textures painted later: once, by a painting thread or by whoever first needs the pixels, and
// always with the pixels their painter gives.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace {

using eng::Rgba8;
using eng::Texture;

// A 3 x 2 picture whose pixels tell where they are; counts how often it was painted.
Texture::Painter Numbered(std::atomic<int>& paints) {
    return [&paints](std::string*) {
        ++paints;
        std::vector<Rgba8> px;
        for (int i = 0; i < 6; ++i) {
            px.push_back({static_cast<std::uint8_t>(i), 1, 2, 255});
        }
        return px;
    };
}

TEST(LaterTexture, IsPaintedOnceWhicheverWayItsPixelsAreFirstNeeded) {
    struct Case {
        const char* name;
        bool ahead;  // handed to the painting threads first
        int read;    // 0: pixels_top_down, 1: get_pixel, 2: a copy, 3: edit_pixels_top_down
    };
    const Case cases[] = {
        {"read at once", false, 0},
        {"pixel at once", false, 1},
        {"copied", false, 2},
        {"edited", false, 3},
        {"read after ahead", true, 0},
        {"pixel after ahead", true, 1},
        {"copied after ahead", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> paints = 0;
        auto t = std::make_shared<Texture>(3, 2, Numbered(paints));
        EXPECT_FALSE(t->painted());
        EXPECT_EQ(paints, 0) << "nothing is painted before it is asked for";
        if (c.ahead) {
            t->paint_ahead();
        }
        Rgba8 first{};
        switch (c.read) {
            case 0:
                first = t->pixels_top_down().front();
                break;
            case 1:
                first = t->get_pixel(0, 1);
                break;  // rows count from the bottom
            case 2:
                first = Texture(*t).pixels_top_down().front();
                break;
            case 3:
                first = t->edit_pixels_top_down().front();
                break;
        }
        EXPECT_EQ(first, (Rgba8{0, 1, 2, 255}));
        EXPECT_TRUE(t->painted());
        EXPECT_EQ(t->pixels_top_down().size(), 6u);
        EXPECT_EQ(t->get_pixel(2, 0), (Rgba8{5, 1, 2, 255}));
        EXPECT_EQ(paints, 1);
    }
}

TEST(LaterTexture, APainterThatFailsLeavesAClearPictureAndOneLine) {
    struct Case {
        const char* name;
        Texture::Painter painter;
        const char* line;
    };
    const Case cases[] = {
        {"an error",
         [](std::string* error) {
             *error = "cannot read image Art/x.png: broken";
             return std::vector<Rgba8>{};
         },
         "cannot read image Art/x.png: broken"},
        {"too few pixels",
         [](std::string*) {
             return std::vector<Rgba8>(5, Rgba8{9, 9, 9, 9});
         },
         "texture x: painted 5 pixels for 3 x 2"},
    };
    eng::set_log_echo(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::take_log_lines();
        Texture t(3, 2, c.painter);
        t.set_name("x");
        ASSERT_EQ(t.pixels_top_down().size(), 6u);
        for (const Rgba8 p : t.pixels_top_down()) {
            EXPECT_EQ(p, Rgba8{});
        }
        t.get_pixel(1, 1);  // said once, not on every read
        EXPECT_EQ(eng::take_log_lines(), std::vector<std::string>{c.line});
    }
    eng::set_log_echo(true);
}

// Many pictures handed to the painting threads while the main thread reads them in the
// opposite order: each is painted exactly once and read whole.
TEST(LaterTexture, ThreadsAndTheMainThreadNeverPaintOnePictureTwice) {
    constexpr int kCount = 200;
    std::vector<std::atomic<int>> paints(kCount);
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < kCount; ++i) {
        textures.push_back(std::make_shared<Texture>(64, 64, [&paints, i](std::string*) {
            ++paints[i];
            return std::vector<Rgba8>(64 * 64, Rgba8{static_cast<std::uint8_t>(i), 0, 0, 255});
        }));
        textures.back()->paint_ahead();
    }
    for (int i = kCount - 1; i >= 0; --i) {
        EXPECT_EQ(textures[i]->get_pixel(63, 63).r, static_cast<std::uint8_t>(i));
    }
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(paints[i], 1) << "picture " << i;
    }
}

// Dropping the pixels after an upload: the alpha stays for hit tests without painting again,
// a colour read paints them anew, and pixels that no painter can give back are kept.
TEST(LaterTexture, DroppedPixelsKeepTheirAlphaAndArePaintedAgainWhenRead) {
    struct Case {
        const char* name;
        bool edited;  // a pixel written before the drop
        bool colour;  // the colour read after the drop, not only the alpha
        int paints;   // in all
        bool kept;    // the pixels are still there after the drop
    };
    const Case cases[] = {
        {"alpha only", false, false, 1, false},
        {"colour read", false, true, 2, true},
        {"edited first", true, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> paints = 0;
        Texture t(3, 2, Numbered(paints));
        t.pixels_top_down();
        if (c.edited) {
            t.set_pixel(0, 0, Rgba8{7, 7, 7, 0});
        }
        t.drop_pixels();
        EXPECT_EQ(t.painted(), c.edited);
        EXPECT_EQ(t.get_alpha(1, 1), 255);
        EXPECT_EQ(t.get_alpha(0, 0), c.edited ? 0 : 255);
        if (c.colour) {
            EXPECT_EQ(t.get_pixel(2, 0), (Rgba8{5, 1, 2, 255}));
        }
        EXPECT_EQ(paints, c.paints);
        EXPECT_EQ(t.painted(), c.kept);
    }
}

// A hit test on a picture nobody painted ahead paints it once and keeps only its alpha.
TEST(LaterTexture, AnAlphaReadOfAnUnpaintedPictureKeepsOnlyTheAlpha) {
    std::atomic<int> paints = 0;
    Texture t(3, 2, Numbered(paints));
    EXPECT_EQ(t.get_alpha(0, 0), 255);
    EXPECT_EQ(t.get_alpha(2, 1), 255);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(t.painted());
    EXPECT_TRUE(t.alpha_ready());
    EXPECT_EQ(t.pixels_top_down().back(), (Rgba8{5, 1, 2, 255}));
    EXPECT_EQ(paints, 2);
}

}  // namespace
