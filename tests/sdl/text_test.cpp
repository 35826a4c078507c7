// Texts in Korean and Japanese come out as real glyphs, and a missing font is reported clearly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "Pictures.h"
#include "ScratchDir.h"
#include "engine/Canvas.h"
#include "engine/Driver.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Offscreen.h"

namespace {

using namespace tessera_test;

constexpr eng::Rgba8 ink = rgb(0, 255, 0);

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Drawn {
    std::shared_ptr<eng::Texture> picture;
    int x = 0, y = 0, w = 0, h = 0;  // the text's rectangle on the screen
};

// One line of green text in the middle of a 540x960 screen.
Drawn draw_text(const std::string& text) {
    eng::World world;
    world.view().screen_width = 540;
    world.view().screen_height = 960;
    eng::Object& canvas = eng::make_canvas(world);
    eng::Object& label = canvas.add_child("Label");
    label.set_size({700, 140});
    auto& t = label.add_component<eng::Text>();
    t.text = text;
    t.font_size = 90;
    t.color = ink.to_color();
    eng::sdl::Offscreen offscreen(540, 960);
    Drawn d;
    d.picture = offscreen.capture(world);
    const auto r = eng::Driver(world).screen_rect(label);
    d.x = static_cast<int>(r[0]), d.y = static_cast<int>(r[1]);
    d.w = static_cast<int>(r[2]), d.h = static_cast<int>(r[3]);
    return d;
}

// Pixels where one drawing has ink and the other has not.
int ink_differences(const eng::Texture& a, const eng::Texture& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += near(pixel(a, x, y), ink, 40) != near(pixel(b, x, y), ink, 40) ? 1 : 0;
        }
    }
    return n;
}

struct Script {
    const char* language;
    const char* text;
    const char* no_glyphs;  // as many characters that no font draws (private use area)
};

void PrintTo(const Script& s, std::ostream* os) {
    *os << s.language;
}

class CjkText : public testing::TestWithParam<Script> {};

TEST_P(CjkText, DrawsItsGlyphsInsideItsRectangle) {
    const Script& s = GetParam();
    const Drawn d = draw_text(s.text);
    ASSERT_TRUE(d.picture);
    const eng::Texture& p = *d.picture;
    const int inside = count_near(p, d.x, d.y, d.w, d.h, ink, 40);
    const int everywhere = count_near(p, 0, 0, p.width(), p.height(), ink, 40);
    EXPECT_GE(inside, d.w * d.h / 50) << "too little text drawn for " << s.language;
    EXPECT_EQ(everywhere, inside) << "text drawn outside its rectangle";

    // A font without these scripts draws every character as the same empty box: that must
    // not pass for text.
    const Drawn boxes = draw_text(s.no_glyphs);
    ASSERT_TRUE(boxes.picture);
    EXPECT_GE(ink_differences(p, *boxes.picture), inside / 4)
        << s.language << " looks like missing-glyph boxes";
}

INSTANTIATE_TEST_SUITE_P(Languages, CjkText,
                         testing::Values(Script{"Korean", "그림", "\uE000\uE000"},
                                         Script{"Japanese", "絵をうめよう",
                                                "\uE000\uE000\uE000\uE000\uE000\uE000"}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(Fonts, UnusableFontIsReportedWithThePackageToInstall) {
    const ScratchDir dir;
    { std::ofstream(dir.file("notes.ttf")) << "not a font\n"; }
    const std::string unusable[] = {dir.file("missing.ttc"), dir.file("notes.ttf")};
    for (const std::string& path : unusable) {
        SCOPED_TRACE(path);
        const ScopedEnv font("TESSERA_FONT", path);
        eng::sdl::Fonts fonts;
        EXPECT_FALSE(fonts.available());
        EXPECT_EQ(fonts.get(40, false), nullptr);
        EXPECT_THAT(fonts.error(), testing::HasSubstr(path));
        EXPECT_THAT(fonts.error(), testing::HasSubstr("fonts-noto-cjk"));
        EXPECT_EQ(fonts.error().find('\n'), std::string::npos) << "the error is one line";

        // Without a font the picture is still drawn, only without its texts.
        const Drawn d = draw_text("絵");
        ASSERT_TRUE(d.picture);
        EXPECT_EQ(count_near(*d.picture, 0, 0, 540, 960, ink, 40), 0);
    }
}

}  // namespace

// A text is laid out once and kept: its colour is applied when drawn, so a text that changes
// colour shows the new one, while a rich text's own colour tags keep theirs.
TEST(TextLayout, KeptLayoutTakesTheTextsColourOfEachFrame) {
    constexpr eng::Rgba8 red = rgb(255, 0, 0), blue = rgb(0, 0, 255);
    struct Case {
        const char* text;
        eng::Rgba8 first, second;  // the text's colour in the two frames
        eng::Rgba8 tagged;         // of the tagged part, none when opaque black
    };
    const Case cases[] = {
        {"MMMM", ink, blue, {}},
        {"<color=#ff0000>MM</color>MM", ink, blue, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::World world;
        world.view().screen_width = 540;
        world.view().screen_height = 960;
        eng::Object& label = eng::make_canvas(world).add_child("Label");
        label.set_size({700, 140});
        auto& t = label.add_component<eng::Text>();
        t.text = c.text;
        t.font_size = 90;
        t.color = c.first.to_color();
        eng::sdl::Offscreen offscreen(540, 960);
        const auto first = offscreen.capture(world);
        t.color = c.second.to_color();
        const auto second = offscreen.capture(world);
        ASSERT_TRUE(first && second);
        const auto count = [](const eng::Texture& p, eng::Rgba8 colour) {
            return count_near(p, 0, 0, p.width(), p.height(), colour, 40);
        };
        EXPECT_GT(count(*first, c.first), 100);
        EXPECT_EQ(count(*second, c.first), 0) << "the kept layout kept its first colour";
        EXPECT_GT(count(*second, c.second), 100);
        if (c.tagged.a != 0) {
            EXPECT_GT(count(*second, c.tagged), 100) << "the tagged part lost its own colour";
            EXPECT_EQ(count(*first, c.tagged), count(*second, c.tagged));
        }
    }
}
