// The board the game scene builds for a shipped stage is the logic's picture board of the same
// picture: the same layout, picture cells and cells in play, and the stage's empty cells out of
// play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/play/GameLayout.h"
#include "game/play/GameManager.h"
#include "logic/BoardText.h"
#include "logic/PictureBoard.h"

namespace tessera::testing {
namespace {

// The scene's board against the logic's board of the picture the game sampled.
void ExpectSceneBoardIsPictureBoard(const GameManager& gm) {
    PictureBoard want =
        BuildPictureBoard(gm.PicturePixels(), gm.imgSize, gm.maxTileNum, GameLayout::boardPlayArea);
    ASSERT_TRUE(gm.stageData);
    for (const auto& e : gm.stageData->emptyDataSet.value_or(std::vector<StageData::EmptyData>{})) {
        SetInPlay(want.cells, {e.xPos, e.yPos}, false);
    }
    EXPECT_EQ(gm.boardLayout, want.layout);
    EXPECT_EQ(BoardToText(gm.tileInfoSet), BoardToText(want.cells));
    EXPECT_TRUE(gm.tileInfoSet == want.cells);
}

// 8 × 8 and 9 × 9 boards have cells near the play area's left and right edges, inside it by
// the margin's fraction in UI units but out of it as the game measures; both stages have empty
// cells.
TEST(SceneBoard, ShippedStagesBuildTheLogicsPictureBoard) {
    struct Case {
        const char* command;  // how the driver enters the stage
        const char* mapCode;
    };
    const Case cases[] = {
        {"stage 1037", "1037"},      // a normal 8 × 8 picture
        {"stage 10011 5", "10011"},  // a 9 × 9 big-map zone
    };
    GameHarness h(TESSERA_SOURCE_ASSETS);
    h.run("pref set Coin 100");  // no reward offer in the way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        h.run(c.command);
        h.run("wait 3");  // until every empty cell has landed
        const GameManager* gm = GameManager::GetInstance();
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->curMapCode, c.mapCode);
        ExpectSceneBoardIsPictureBoard(*gm);
    }
}

}  // namespace
}  // namespace tessera::testing
