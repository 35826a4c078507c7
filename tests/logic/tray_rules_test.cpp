// When a released or clicked block goes home to the tray.
#include <gtest/gtest.h>

#include "logic/TrayRules.h"

namespace tessera {
namespace {

// The pointer over the tray sends a block home whatever its shadow: the fault was a block
// dragged into the tray landing on the board's last row, where its shadow had stayed.
TEST(TrayRules, ReleasedBlockGoesHome) {
    struct Row {
        const char* what;
        std::optional<float> shadowY;
        float carriedY;  // the pointer, plus the lift a finger carries a tray block at
        bool home;
    };
    const Row rows[] = {
        {"no landing place", std::nullopt, 2, true},
        {"shadow above the line, pointer above", 1, 2, false},
        {"shadow on the line", 0, 2, true},
        {"shadow below the line", -1, 2, true},
        {"pointer below the line, shadow above", 1, -0.5f, true},
        {"pointer on the line", 1, 0, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GoesBackToTray(r.shadowY, r.carriedY, 0), r.home) << r.what;
    }
}

TEST(TrayRules, OnlyTheMouseSendsHomeByClicks) {
    EXPECT_TRUE(ClickSendsHome(true, true, 1));     // right-click
    EXPECT_TRUE(ClickSendsHome(true, false, 2));    // double-click
    EXPECT_FALSE(ClickSendsHome(true, false, 1));   // a click shows the turning handle
    EXPECT_FALSE(ClickSendsHome(false, false, 2));  // two taps of a finger
}

// A press near a small block picks it even off the piece; the nearest wins, the earlier on a tie.
TEST(TrayRules, PressPicksTheNearestPivot) {
    const WorldPoint pivots[] = {{0, 0}, {1, 0}, {0.5f, 0}};
    EXPECT_EQ(NearestPivot(pivots, {0.9f, 0.1f}, 0.85f), 1u);
    EXPECT_EQ(NearestPivot(pivots, {0.25f, 0}, 0.85f), 0u);  // as near 0 as 2: the earlier
    EXPECT_EQ(NearestPivot(pivots, {0, 0.85f}, 0.85f), std::nullopt);  // 0.85 away is too far
    EXPECT_EQ(NearestPivot({}, {0, 0}, 0.85f), std::nullopt);
}

TEST(TrayRules, AMouseLiftsLessThanAFinger) {
    EXPECT_FLOAT_EQ(TrayLift(false), 0.6f);
    EXPECT_LT(TrayLift(true), TrayLift(false));
}

}  // namespace
}  // namespace tessera
