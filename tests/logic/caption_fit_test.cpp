// The clear popup's caption layout: where each language lets a line break, and how a caption
// shrinks to one or two lines that fit its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/CaptionFit.h"

namespace {

// A measure like the game's font: wide (CJK) characters one em, others half an em.
float Width(std::string_view text, float size) {
    float ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        ems += n >= 3 ? 1.f : 0.5f;
        i += n;
    }
    return ems * size;
}

std::vector<std::string> Lines(const std::string& text, float width, float height = 170) {
    const CaptionBox box{width, height, 64, 36, 1.45f};
    const CaptionLayout layout = FitCaption(text, box, Width);
    EXPECT_TRUE(layout.fits) << text;
    for (const std::string& line : layout.lines) {
        EXPECT_LE(Width(line, layout.fontSize), width) << line;
    }
    EXPECT_LE(layout.lines.size() * layout.fontSize * box.lineHeight, height);
    return layout.lines;
}

using L = std::vector<std::string>;

// Fault: Spanish names wrapped to the card's edge and Japanese ones left one character on the
// second line. Each row: the caption, the box width, the lines it must give.
TEST(CaptionFit, BreaksWhereTheLanguageLets) {
    const struct {
        const char* text;
        float width;
        L lines;
    } cases[] = {
        {"Kite", 420, {"Kite"}},
        // Latin breaks only at spaces, as evenly as it can.
        {"Tableta de chocolate", 420, {"Tableta de", "chocolate"}},
        {"Gafas de realidad virtual", 420, {"Gafas de", "realidad virtual"}},
        // Japanese breaks between characters, into two even lines, never one character alone.
        {"ハートのキャンディ", 420, {"ハートの", "キャンディ"}},
        {"おかしのメリーゴーランド", 420, {"おかしのメリー", "ゴーランド"}},
        // A closing mark never starts a line, an opening one never ends one.
        {"あいうえ」おか", 300, {"あいう", "え」おか"}},
        {"あいう「えおか", 300, {"あいう", "「えおか"}},
        // Korean prefers its spaces.
        {"진저브레드 하우스", 420, {"진저브레드", "하우스"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST(CaptionFit, NoLineStartsWithAForbiddenMark) {
    const std::string text = "ジンジャーブレッドマン";
    for (const std::size_t at : LineBreaks(text, false)) {
        const std::string rest = text.substr(at);
        EXPECT_NE(rest.rfind("ー", 0), 0u) << rest;
        EXPECT_NE(rest.rfind("ャ", 0), 0u) << rest;
        EXPECT_NE(rest.rfind("ッ", 0), 0u) << rest;
    }
    // Two characters are the least a line holds.
    EXPECT_TRUE(LineBreaks("きの", false).empty());
    EXPECT_EQ(LineBreaks("きのこ", false).size(), 0u);
    EXPECT_EQ(LineBreaks("きのこだ", false), (std::vector<std::size_t>{6}));
    EXPECT_TRUE(LineBreaks("a b", true).empty());
}

TEST(CaptionFit, ShrinksBeforeItOverflows) {
    const CaptionBox box{420, 170, 64, 36, 1.45f};
    // Fits at the largest size on one line.
    EXPECT_EQ(FitCaption("Cup", box, Width).fontSize, 64);
    // A little too wide for one line: a slightly smaller single line, not two.
    const CaptionLayout slight = FitCaption("Crystal Lighthouse", {480, 170, 64, 36, 1.45f}, Width);
    EXPECT_EQ(slight.lines.size(), 1u);
    EXPECT_LT(slight.fontSize, 64);
    EXPECT_GE(slight.fontSize, 64 * 0.8f);
    // Two lines that only fit smaller.
    const CaptionLayout small = FitCaption("Distributeur de chewing-gums", box, Width);
    EXPECT_TRUE(small.fits);
    EXPECT_EQ(small.lines, (L{"Distributeur de", "chewing-gums"}));
    EXPECT_LT(small.fontSize, 64);
    // One long word has no break: the smallest size, said not to fit.
    const CaptionLayout word = FitCaption("Donaudampfschifffahrtsgesellschaft", box, Width);
    EXPECT_FALSE(word.fits);
    EXPECT_EQ(word.fontSize, 36);
    EXPECT_EQ(word.Joined(), "Donaudampfschifffahrtsgesellschaft");
    // A box of one line's height never gets two.
    const CaptionLayout flat = FitCaption("Tableta de chocolate", {420, 80, 64, 36, 1.45f}, Width);
    EXPECT_EQ(flat.lines.size(), 1u);
    EXPECT_EQ(FitCaption("  Cup  ", box, Width).Joined(), "Cup");
}

}  // namespace
