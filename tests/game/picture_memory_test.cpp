// What the world keeps painted stays within what the player is looking at: the story's pictures
// only while the story is open, the block pictures of one chapter at a time.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "art/StoryArt.h"

namespace tessera::testing {
namespace {

std::string Centre(const eng::Driver::Json& rect) {
    return std::to_string(rect[0].get<float>() + rect[2].get<float>() / 2) + " " +
           std::to_string(rect[1].get<float>() + rect[3].get<float>() / 2);
}

// A returning player who never opens the story never pays for its pictures; the story opened
// paints them all, and the main screen after it lets them go.
TEST(PictureMemory, TheStoryPicturesAreKeptOnlyWhileTheStoryIsOpen) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    h.run("load Main");
    h.run("frames 1500");  // 25 s on the main screen
    const auto story = [&h] { return h.world.resources().painted_count("story picture|"); };
    EXPECT_EQ(story(), 0u) << "story pictures were painted ahead for a player not in the story";
    const eng::Driver::Json button = h.dump("main")["buttons"]["IntroButton"];
    ASSERT_TRUE(button.is_array()) << "the Story button cannot be pressed";
    h.run("tap " + Centre(button));
    h.run("frames 60");
    ASSERT_EQ(h.world.scenes().current(), "Intro");
    EXPECT_EQ(story(), static_cast<std::size_t>(art::kStoryPictureCount));
    h.run("load Main");
    h.run("frames 2");
    EXPECT_EQ(story(), 0u) << "the story's pictures outlived the story";
}

// The main screen paints the blocks of the chapter in front ahead; turned to the next planet, it
// lets go of those of the chapter before, so memory stays flat from chapter to chapter.
TEST(PictureMemory, TurningToAnotherPlanetLetsGoOfTheChapterBeforesBlocks) {
    GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
    h.run("load Main");
    h.run("frames 1500");
    const auto blocks = [&h](int chapter) {
        return h.world.resources().painted_count("block|" + std::to_string(chapter) + "|");
    };
    ASSERT_GT(blocks(0), 0u) << "the first chapter's blocks were not painted ahead";
    const eng::Driver::Json next = h.dump("main")["buttons"]["NextButton"];
    ASSERT_TRUE(next.is_array()) << "the next planet's button cannot be pressed";
    h.run("tap " + Centre(next));
    h.run("frames 1500");
    ASSERT_EQ(h.dump("main")["curChapter"], 1);
    EXPECT_GT(blocks(1), 0u) << "the second chapter's blocks were not painted ahead";
    EXPECT_EQ(blocks(0), 0u) << "the first chapter's blocks were kept";
}

}  // namespace
}  // namespace tessera::testing
