// The big maps' stories: the readable source, the text table the game reads, and one story in
// every language for each big map of the catalog.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/WholeFile.h"
#include "logic/MapCatalog.h"
#include "logic/StorySource.h"
#include "logic/TextTable.h"

namespace {

std::string ReadFile(const std::string& path) {
    return eng::read_whole_file(path).value_or("");
}

const std::string kAssets = TESSERA_SOURCE_ASSETS;

// The shipped table is exactly what the source makes: nobody edited it by hand or forgot to
// run tessera-storytexts after changing a story.
TEST(StoryTexts, ShippedTableIsWhatTheSourceMakes) {
    std::string error;
    const auto stories = ParseStorySource(ReadFile(kAssets + "/src/texts/stories.txt"), &error);
    ASSERT_TRUE(stories) << error;
    EXPECT_EQ(StoryTable(*stories), ReadFile(kAssets + "/Resources/Text/stories.tsv"));
}

// Every big map tells its own story in all seven languages, none left in English.
TEST(StoryTexts, EveryBigMapHasItsStoryInSevenLanguages) {
    const auto catalog =
        ReadMapCatalog(ReadFile(kAssets + "/Resources/Xml/imgInfo.xml"), SystemLanguage::English);
    ASSERT_TRUE(catalog.ok()) << catalog.error();
    TextTable table;
    std::string error;
    ASSERT_TRUE(
        table.Read(ReadFile(kAssets + "/Resources/Text/stories.tsv"), "stories.tsv", &error))
        << error;
    const SystemLanguage others[] = {SystemLanguage::French, SystemLanguage::Spanish,
                                     SystemLanguage::German, SystemLanguage::Russian,
                                     SystemLanguage::Korean, SystemLanguage::Japanese};
    std::set<std::string> seen;
    int bigMaps = 0;
    for (const auto& [key, map] : catalog.value()) {
        if (!map.bigMap) {
            continue;
        }
        ++bigMaps;
        const std::string row = "story." + key;
        ASSERT_TRUE(table.Has(row)) << row;
        const std::string en(table.Get(row, SystemLanguage::English));
        EXPECT_TRUE(seen.insert(en).second) << row << " repeats another story";
        for (const SystemLanguage lang : others) {
            EXPECT_NE(std::string(table.Get(row, lang)), en) << row;
        }
    }
    EXPECT_EQ(bigMaps, 48);
}

TEST(StoryTexts, BrokenSourcesAreRefusedWithTheirLine) {
    const std::string full = "  en a\n  fr b\n  es c\n  de d\n  ru e\n  ko f\n  ja g\n";
    const struct {
        std::string source;
        std::string error;
    } rows[] = {
        {"story 10001\n  en a\n", "line 1: story 10001 has no fr text"},
        {"story 10001\n" + full + "story 10001\n" + full, "line 9: story 10001 appears twice"},
        {"  en a\n", "line 1: a text before the first \"story KEY\""},
        {"story 10001\n  en a\tb\n", "line 2: a text cannot hold a tab"},
        {"story 10001\n  xx a\n",
         "line 2: expected a language (en fr es de ru ko ja) and its text"},
        {"story 10001\n  en a\n  en b\n", "line 3: a second en text"},
        {"tale 10001\n", "line 1: expected \"story KEY\""},
        {"story ten\n", "line 1: a story key is a map key: ten"},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_FALSE(ParseStorySource(row.source, &error)) << row.source;
        EXPECT_EQ(error, row.error) << row.source;
    }
    std::string error;
    const auto one = ParseStorySource("# a comment\n\nstory 10001\n" + full, &error);
    ASSERT_TRUE(one) << error;
    EXPECT_EQ(one->front().texts[6], "g");
}

}  // namespace
