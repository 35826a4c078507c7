// The clear popup's caption, in the shipped pictures' own names: one or two centred lines that
// fit the card, and the cat's paw never over them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "GameHarness.h"
#include "InkLines.h"
#include "engine/Graphic.h"
#include "engine/sdl/Offscreen.h"
#include "game/common/DataBase.h"
#include "support/StagePlayer.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;

Json RectOf(GameHarness& h, const std::string& name) {
    const Json objects = h.run("find " + name).at("objects");
    EXPECT_EQ(objects.size(), 1u) << name;
    return objects.empty() ? Json::array({0, 0, 0, 0}) : objects.at(0).at("rect");
}

bool Overlap(const Json& a, const Json& b) {
    const auto v = [](const Json& r, int i) { return r.at(i).get<float>(); };
    return v(a, 0) < v(b, 0) + v(b, 2) && v(b, 0) < v(a, 0) + v(a, 2) &&
           v(a, 1) < v(b, 1) + v(b, 3) && v(b, 1) < v(a, 1) + v(a, 3);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Fault: Spanish names wrapped to the card's edge, Japanese ones left one character on a line,
// and the paw covered the last letters.
TEST(ClearCaption, FitsTheCardInOneOrTwoLinesBesideThePaw) {
    const struct {
        eng::Language language;
        const char* stage;
        std::vector<std::string> lines;
    } cases[] = {
        {eng::Language::Spanish, "1021", {"Tableta de", "chocolate"}},
        {eng::Language::Japanese, "1003", {"ハートのキャンディ"}},
        {eng::Language::French, "1021", {"Tablette de", "chocolat"}},
        {eng::Language::English, "1001", {"Wrapped Candy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(eng::language_code(c.language)) + " " + c.stage);
        GameHarness h(TESSERA_SOURCE_ASSETS, 1080, 1920, eng::language_code(c.language));
        h.run("pref set FirstStart 1");
        h.run("stage " + std::string(c.stage));
        h.run("wait 2");
        ASSERT_EQ(stagecheck::PlayStage(h.driver, h.assets, c.stage, stagecheck::Entry::Shown), "");
        h.run("wait 7");
        const eng::Object* caption = h.world.find_object("ClearCaption");
        ASSERT_NE(caption, nullptr);
        const eng::Text& text = *caption->get_component<eng::Text>();
        const std::vector<std::string> lines = SplitLines(text.text);
        EXPECT_EQ(lines, c.lines);
        EXPECT_GE(text.font_size, 36);
        const eng::Vec2 room = caption->size();
        for (const std::string& line : lines) {
            EXPECT_LE(h.world.text_measure()(line, text.font_size, text.bold), room.x) << line;
        }
        EXPECT_LE(lines.size() * text.font_size * 1.45f, room.y);

        // The paw swings back and forth; at no point of a swing does it reach the caption.
        const Json box = RectOf(h, "ClearCaption");
        for (int frame = 0; frame < 14; ++frame) {
            EXPECT_FALSE(Overlap(RectOf(h, "Paw"), box)) << "frame " << frame;
            h.run("frames 1");
        }
    }
}

// The drawn lines of a caption: ink is what differs from the rectangle's corner, which shows
// the card.
std::vector<InkLine> InkLines(const eng::Texture& shot, const Json& rect) {
    const int x0 = static_cast<int>(rect[0].get<float>()),
              y0 = static_cast<int>(rect[1].get<float>());
    const auto at = [&](int x, int y) { return shot.get_pixel(x, shot.height() - 1 - y); };
    const eng::Rgba8 card = at(x0 + 1, y0 + 1);
    return tessera::testing::InkLines(
        x0, y0, static_cast<int>(rect[2].get<float>()), static_cast<int>(rect[3].get<float>()),
        [&](int x, int y) {
            const eng::Rgba8 c = at(x, y);
            return std::abs(c.r - card.r) + std::abs(c.g - card.g) + std::abs(c.b - card.b) > 90;
        });
}

// Fault: at 720 x 1280, 810 x 1440, 768 x 1024 and 1536 x 2048 a caption fitted to one line
// came out a pixel or two wider than its box, and the text drawing wrapped it again, flush left
// against the card's edge. Every caption is drawn as it was laid out: each line centred in the
// box and inside it, phone to large tablet, in every language.
// One screen size per test, so that the sizes can run side by side.
class ClearCaptionAtScreen : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ClearCaptionAtScreen, EveryLineIsDrawnCentredInsideItsBox) {
    const auto [width, height] = GetParam();
    eng::sdl::Offscreen offscreen(width, height);
    ASSERT_TRUE(offscreen.ok());
    const char* languages[] = {"en", "fr", "es", "de", "ru", "ko", "ja"};
    // Wrapped Candy and Ice Cream Cone: the names that wrapped.
    const char* stages[] = {"1001", "1007"};
    for (const char* language : languages) {
        for (const char* stage : stages) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + language +
                         " " + stage);
            GameHarness h(TESSERA_SOURCE_ASSETS, width, height, language);
            h.run("stage " + std::string(stage));
            h.run("wait 2");
            ASSERT_EQ(stagecheck::PlayStage(h.driver, h.assets, stage, stagecheck::Entry::Shown),
                      "");
            h.run("wait 7");
            const eng::Object* caption = h.world.find_object("ClearCaption");
            ASSERT_NE(caption, nullptr);
            const std::vector<std::string> lines =
                SplitLines(caption->get_component<eng::Text>()->text);
            ASSERT_FALSE(lines.empty());
            const Json box = RectOf(h, "ClearCaption");
            const std::vector<InkLine> drawn = InkLines(*offscreen.capture(h.world), box);
            EXPECT_EQ(drawn.size(), lines.size())
                << caption->get_component<eng::Text>()->text << ": wrapped again";
            if (drawn.size() != lines.size()) {
                continue;
            }
            // The pixels the box's edges cross count as inside.
            const int left = static_cast<int>(std::floor(box[0].get<float>()));
            const int right =
                static_cast<int>(std::ceil(box[0].get<float>() + box[2].get<float>()));
            // Glyphs' own side bearings differ a little; a line flush left misses by far.
            const float slack = 2 + 0.03f * box[2].get<float>();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE(lines[i]);
                EXPECT_GE(drawn[i].left, left);
                EXPECT_LT(drawn[i].right, right);
                EXPECT_NEAR(drawn[i].left - left, right - 1 - drawn[i].right, slack);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreenSize, ClearCaptionAtScreen,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1280},
                                           std::pair{810, 1440}, std::pair{768, 1024},
                                           std::pair{1080, 1920}, std::pair{1536, 2048},
                                           std::pair{2048, 2732}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tessera::testing
