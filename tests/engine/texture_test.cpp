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

}  // namespace
