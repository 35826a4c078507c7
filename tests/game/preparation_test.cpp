// The game scene's pictures are painted ahead while the main screen holds its load: entering a
// stage after a while on the main screen paints nothing, so the frame that switches scenes does
// not stall.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "scenes/GameStageUi.h"
#include "scenes/StorySprites.h"

namespace tessera::testing {
namespace {

TEST(Preparation, AStageEnteredFromTheMainScreenPaintsNothingNew) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    h.run("load Main");
    h.run("frames 1500");  // 25 s on the main screen, as a player choosing a stage
    const int uiBefore = StageUiPaintCount();
    const int optionsBefore = StorySpritePaintCount();
    const std::size_t blocksBefore = h.world.resources().painted_count();
    h.run("stage 1037");
    h.run("frames 60");
    EXPECT_EQ(StageUiPaintCount(), uiBefore) << "the clear popup's pictures were painted late";
    EXPECT_EQ(StorySpritePaintCount(), optionsBefore)
        << "the options, pause and tip pictures were painted late";
    EXPECT_EQ(h.world.resources().painted_count(), blocksBefore)
        << "block pictures were painted when the stage was chosen";
}

}  // namespace
}  // namespace tessera::testing
