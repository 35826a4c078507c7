// The arrows' way among controls, Tab's reading order, and the driver's key and controller
// button names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Driver.h"
#include "engine/Navigation.h"
#include "engine/World.h"

namespace {

using eng::Direction;
using eng::Rect;

// Three buttons in a row over a wide one, as on the main screen.
const Rect kRects[] = {{0, 0, 100, 50}, {150, 0, 100, 50}, {300, 0, 100, 50}, {0, 200, 400, 80}};

TEST(Navigation, ArrowsLeadToTheNearestControlThatWay) {
    const struct {
        std::size_t from;
        Direction direction;
        std::optional<std::size_t> to;
    } cases[] = {
        {0, Direction::Right, 1},
        {1, Direction::Right, 2},
        {2, Direction::Right, std::nullopt},
        {2, Direction::Left, 1},
        {1, Direction::Down, 3},
        {3, Direction::Up, 1},
        {0, Direction::Up, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::NextInDirection(kRects, c.from, c.direction), c.to)
            << "from " << c.from << " way " << static_cast<int>(c.direction);
    }
}

TEST(Navigation, ReadingOrderGoesByRowsThenLeftToRight) {
    const Rect rects[] = {{300, 5, 100, 50}, {0, 200, 400, 80}, {0, 0, 100, 50}, {150, 2, 100, 50}};
    EXPECT_EQ(eng::ReadingOrder(rects), (std::vector<std::size_t>{2, 3, 0, 1}));
}

// The driver's key names carry their modifiers; an unknown name is an error, not a key.
TEST(Navigation, DriverKeysAndButtonsReachTheEventSystem) {
    eng::World w;
    eng::Driver driver(w);
    // The answer comes after the key's frame, whose keys the event system still reports.
    ASSERT_TRUE(driver.run("key ctrl+shift+z").value("ok", false));
    EXPECT_TRUE(w.events().key_pressed(eng::Key::Z, true, true));
    EXPECT_FALSE(w.events().key_pressed(eng::Key::Z));
    EXPECT_FALSE(w.events().pointer_in_use());
    for (const char* bad : {"key hyper+z", "key banana", "button z", "key"}) {
        EXPECT_FALSE(driver.run(bad).value("ok", true)) << bad;
    }
    ASSERT_TRUE(driver.run("button b").value("ok", false));
    EXPECT_TRUE(w.events().pad_down_this_frame(eng::PadButton::B));
    EXPECT_FALSE(w.events().pad_down_this_frame(eng::PadButton::A));
    w.events().pointer_down(1, {5, 5});
    w.tick(eng::Time::fixed_step);
    EXPECT_TRUE(w.events().pointer_in_use());
}

}  // namespace
