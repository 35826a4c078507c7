// The game scene's pictures are painted ahead while the main screen holds the game scene's load,
// and the story's on the painting threads as it opens (ahead only on a first start): entering a
// stage or the story after a while on the main screen paints nothing in the frame that needs it,
// so the frame that switches scenes does not stall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Graphic.h"
#include "game/common/StorySprites.h"
#include "game/play/GameStageUi.h"

namespace tessera::testing {
namespace {

TEST(Preparation, AStageEnteredFromTheMainScreenPaintsNothingNew) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    h.run("load Main");
    h.run("frames 1500");  // 25 s on the main screen, as a player choosing a stage
    const int uiBefore = StageUiPaintCount(h.world);
    const int optionsBefore = StorySpritePaintCount(h.world);
    // Every picture but the services' ones: the game scene's are first asked for as it is built,
    // and painted on painting threads.
    const auto pictures = [&h] {
        return h.world.resources().painted_count() - h.world.resources().painted_count("services/");
    };
    const std::size_t blocksBefore = pictures();
    h.run("stage 1037");
    h.run("frames 60");
    EXPECT_EQ(StageUiPaintCount(h.world), uiBefore)
        << "the clear popup's pictures were painted late";
    EXPECT_EQ(StorySpritePaintCount(h.world), optionsBefore)
        << "the options, pause and tip pictures were painted late";
    EXPECT_EQ(pictures(), blocksBefore) << "block pictures were painted when the stage was chosen";
}

// The pictures of the main screen and of the game scene are painted on painting threads or when
// first drawn, at the size the screen was built with: every one of them, shown or hidden, comes
// out at that size.
TEST(Preparation, EveryPictureOfAScreenHasTheSizeItWasBuiltWith) {
    const struct {
        const char* screen;
        const char* command;
    } screens[] = {{"main screen", "load Main"}, {"game scene", "stage 1037"}};
    eng::set_log_echo(false);
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
        h.run(s.command);
        h.run("frames 2");
        eng::take_log_lines();
        std::vector<eng::Image*> images;
        for (eng::Object* root : h.world.roots()) {
            root->get_components_in_children(images);
        }
        int pictures = 0;
        for (const eng::Image* image : images) {
            if (image->sprite && image->sprite->texture) {
                const eng::Texture& t = *image->sprite->texture;
                ASSERT_EQ(t.pixels_top_down().size(),
                          static_cast<std::size_t>(t.width()) * t.height());
                ++pictures;
            }
        }
        EXPECT_GT(pictures, 50) << "the screen was not built";
        EXPECT_EQ(eng::take_log_lines(), std::vector<std::string>{})
            << "a picture came out at another size than it was built with";
    }
    eng::set_log_echo(true);
}

// The Story button after a few seconds on the main screen: the story's pictures are handed to
// the painting threads as it opens, none is painted at the moment a page asks for it.
TEST(Preparation, TheStoryEnteredFromTheMainScreenPaintsNothingNew) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    h.run("load Main");
    h.run("frames 600");  // 10 s on the main screen
    const eng::Driver::Json rect = h.dump("main")["buttons"]["IntroButton"];
    ASSERT_TRUE(rect.is_array()) << "the Story button cannot be pressed";
    const int before = StorySpritePaintCount(h.world);
    h.run("tap " + std::to_string(rect[0].get<float>() + rect[2].get<float>() / 2) + " " +
          std::to_string(rect[1].get<float>() + rect[3].get<float>() / 2));
    h.run("frames 60");
    ASSERT_EQ(h.world.scenes().current(), "Intro");
    EXPECT_EQ(StorySpritePaintCount(h.world), before) << "story pictures were painted late";
}

// A first start goes from its loading panel into the story soon after the game starts: the
// story's pictures are painted ahead first, and while it plays, never in the frame that needs one.
TEST(Preparation, TheStoryOfAFirstStartPaintsNothingLate) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920, "en", {}, {}, GameHarness::Install::Fresh);
    int before = StorySpritePaintCount(h.world);
    for (int frame = 0; frame < 60 * 40 && h.world.scenes().current() != "Intro"; ++frame) {
        before = StorySpritePaintCount(h.world);
        h.run("frames 1");
    }
    ASSERT_EQ(h.world.scenes().current(), "Intro") << "the first start did not reach the story";
    // The whole story, as a player who watches it.
    for (int frame = 0; frame < 60 * 60 && h.world.scenes().current() == "Intro"; ++frame) {
        EXPECT_EQ(StorySpritePaintCount(h.world), before) << "a story picture was painted late";
        before = StorySpritePaintCount(h.world);
        h.run("frames 1");
    }
    EXPECT_NE(h.world.scenes().current(), "Intro") << "the story did not end";
}

}  // namespace
}  // namespace tessera::testing
