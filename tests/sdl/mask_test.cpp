// A rectangle mask clips only its own children: the sibling drawn right after a masked object
// is drawn whole (it was once clipped to the mask it came after).
#include <gtest/gtest.h>

#include "Pictures.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "engine/sdl/Offscreen.h"

namespace {

using namespace tessera_test;

TEST(RectMask, ClipsItsChildrenAndNotTheNextSibling) {
    eng::World world;
    world.view().screen_width = 540;
    world.view().screen_height = 960;
    eng::Object& canvas = eng::make_canvas(world);
    // A small masked box at the top with a wide child, then a sibling far below it.
    eng::Object& masked = canvas.add_child("Masked");
    masked.set_anchored_position({0, 400});
    masked.set_size({200, 200});
    masked.add_component<eng::RectMask>();
    eng::Object& wide = masked.add_child("Wide");
    wide.set_size({800, 100});
    wide.add_component<eng::Image>().color = eng::Color{1, 0, 0, 1};
    eng::Object& below = canvas.add_child("Below");
    below.set_anchored_position({0, -400});
    below.set_size({200, 200});
    below.add_component<eng::Image>().color = eng::Color{0, 0, 1, 1};

    eng::sdl::Offscreen offscreen(540, 960);
    const auto picture = offscreen.capture(world);
    ASSERT_TRUE(picture);
    // Inside the mask the child shows; beyond the mask's sides it does not.
    EXPECT_TRUE(near(pixel(*picture, 270, 280), rgb(255, 0, 0), 3))
        << describe(pixel(*picture, 270, 280));
    EXPECT_FALSE(near(pixel(*picture, 100, 280), rgb(255, 0, 0), 3));
    // The sibling after the masked object is drawn.
    EXPECT_TRUE(near(pixel(*picture, 270, 680), rgb(0, 0, 255), 3))
        << describe(pixel(*picture, 270, 680));
}

}  // namespace
