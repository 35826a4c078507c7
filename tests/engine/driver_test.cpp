// The driver's rectangles for the dump topics: where an object is on the screen, and null where a
// player cannot see it or there is nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Driver.h"
#include "engine/World.h"

namespace {

using Json = eng::Driver::Json;

TEST(DriverRects, HiddenAndMissingObjectsGiveNullWhereTheTopicsNeedIt) {
    eng::World w;
    eng::Driver driver(w);
    eng::Object& panel = w.create("panel");
    panel.set_size({200, 100});
    eng::Object& hidden = panel.add_child("hidden");
    hidden.set_size({20, 10});
    hidden.set_active(false);
    const Json shownRect = driver.screen_rect(panel);
    const Json hiddenRect = driver.screen_rect(hidden);
    ASSERT_EQ(shownRect.size(), 4u);
    ASSERT_NE(shownRect, hiddenRect);
    const struct {
        const char* name;
        const eng::Object* object;
        Json rectOrNull, shownRect, shownAndRect;
    } cases[] = {
        {"shown", &panel, shownRect, shownRect, {{"shown", true}, {"rect", shownRect}}},
        {"hidden", &hidden, hiddenRect, nullptr, {{"shown", false}, {"rect", hiddenRect}}},
        {"none", nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(driver.rect_or_null(c.object), c.rectOrNull) << c.name;
        EXPECT_EQ(driver.shown_rect(c.object), c.shownRect) << c.name;
        EXPECT_EQ(driver.shown_and_rect(c.object), c.shownAndRect) << c.name;
    }
}

}  // namespace
