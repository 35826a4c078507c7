// A world owns the pictures it paints: none outlives it, and the next world (a test's second
// one, or a new game) starts without any and paints its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "engine/Graphic.h"
#include "game/common/StorySprites.h"
#include "game/play/GameStageUi.h"

namespace tessera::testing {
namespace {

using Shown = std::vector<std::pair<std::string, std::weak_ptr<const eng::Sprite>>>;

// Every picture the world's images show, shown or hidden, held weakly by its texture's name.
Shown ShownPictures(const eng::World& world) {
    std::vector<eng::Image*> images;
    for (const eng::Object* root : world.roots()) {
        root->get_components_in_children(images);
    }
    Shown shown;
    for (const eng::Image* image : images) {
        if (image->sprite && image->sprite->texture) {
            shown.emplace_back(image->sprite->texture->name(), image->sprite);
        }
    }
    return shown;
}

// What the world has painted on asking, as the checks of the work ahead count it.
std::pair<int, int> Tallies(eng::World& world) {
    return {StorySpritePaintCount(world), StageUiPaintCount(world)};
}

TEST(WorldPictures, NoPictureOutlivesItsWorldAndTheNextWorldPaintsItsOwn) {
    const struct {
        const char* screen;
        std::vector<std::string> commands;
    } screens[] = {
        {"main screen", {"load Main", "frames 2"}},
        {"story", {"load Intro", "frames 2"}},
        {"game scene", {"stage 1037", "frames 2"}},
        {"achievements", {"load Main", "frames 2", "achievements"}},
        {"big map replay", {"load Main", "frames 2", "bigmap replay 1"}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        Shown shown;
        std::pair<int, int> fresh;
        {
            GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920);
            fresh = Tallies(h.world);
            for (const std::string& command : s.commands) {
                h.run(command);
            }
            shown = ShownPictures(h.world);
            ASSERT_FALSE(shown.empty()) << "the screen was not built";
        }
        std::vector<std::string> outlived;
        for (const auto& [name, picture] : shown) {
            if (!picture.expired()) {
                outlived.push_back(name);
            }
        }
        EXPECT_EQ(outlived, std::vector<std::string>{}) << "pictures outlived their world";

        GameHarness next(TESSERA_SOURCE_ASSETS, 1080, 1920);
        EXPECT_EQ(Tallies(next.world), fresh) << "the next world began with the pictures painted";
        for (const std::string& command : s.commands) {
            next.run(command);
        }
        EXPECT_EQ(ShownPictures(next.world).size(), shown.size())
            << "the next world shows another screen";
    }
}

}  // namespace
}  // namespace tessera::testing
