// The clear popup's caption, in the shipped pictures' own names: one or two centred lines that
// fit the card, and the cat's paw never over them.
#include <gtest/gtest.h>

#include <sstream>

#include "GameHarness.h"
#include "engine/Graphic.h"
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

}  // namespace
}  // namespace tessera::testing
