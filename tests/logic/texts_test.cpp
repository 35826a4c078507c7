// The game's text tables: how a table is read, and that the shipped tables give every key the
// game asks for a text of its own in all seven languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/WholeFile.h"
#include "logic/TextTable.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    return eng::read_whole_file(path).value_or("");
}

TEST(TextTableTest, ReadsRowsAndFallsBackWhereATextIsMissing) {
    TextTable table;
    std::string error;
    ASSERT_TRUE(
        table.Read("# comment\n\n"
                   "a\tA\tA-fr\tA-es\tA-de\tA-ru\tA-ko\tA-ja\r\n"
                   "two\tone\\ntwo\t\t\t\t\t\t\n",
                   "Text/t.tsv", &error))
        << error;
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.Get("a", SystemLanguage::Japanese), "A-ja");
    EXPECT_EQ(table.Get("a", SystemLanguage::German), "A-de");
    EXPECT_EQ(table.Get("a", SystemLanguage::Other), "A") << "other languages read English";
    EXPECT_EQ(table.Get("two", SystemLanguage::English), "one\ntwo") << "\\n is a line break";
    EXPECT_EQ(table.Get("two", SystemLanguage::Korean), "one\ntwo") << "an empty text is English";
    EXPECT_EQ(table.Get("missing", SystemLanguage::French), "missing") << "shown, not hidden";
    EXPECT_FALSE(table.Has("missing"));
    EXPECT_EQ(table.RowOf("missing"), nullptr);
    ASSERT_NE(table.RowOf("two"), nullptr);
    EXPECT_EQ((*table.RowOf("two"))[5], "") << "the row as written";

    // A later table replaces a key it repeats.
    ASSERT_TRUE(table.Read("a\tB\tB\tB\tB\tB\tB\tB\n", "Text/u.tsv", &error));
    EXPECT_EQ(table.Get("a", SystemLanguage::Russian), "B");
}

// A malformed table adds nothing, not even its good rows, and names its file and line.
TEST(TextTableTest, AMalformedTableAddsNothing) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"ok\t1\t2\t3\t4\t5\t6\t7\nshort\ten\tfr\n", "Text/t.tsv:2: 2 translations, 7 expected"},
        {"ok\t1\t2\t3\t4\t5\t6\t7\nlong\t1\t2\t3\t4\t5\t6\t7\t8\n",
         "Text/t.tsv:2: 8 translations, 7 expected"},
        {"\t1\t2\t3\t4\t5\t6\t7\n", "Text/t.tsv:1: 7 translations, 7 expected"},
    };
    for (const auto& c : cases) {
        TextTable table;
        std::string error;
        EXPECT_FALSE(table.Read(c.text, "Text/t.tsv", &error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(table.size(), 0u);
        EXPECT_FALSE(table.Has("ok"));
    }
}

TEST(TextTableTest, FormatFillsNumberedPlaces) {
    EXPECT_EQ(FormatText("{0} / {1}", {"7", "22"}), "7 / 22");
    EXPECT_EQ(FormatText("{1}{0}{1}", {"a", "b"}), "bab");
    EXPECT_EQ(FormatText("{2} {x}", {"a"}), "{2} {x}") << "unknown places stay";
}

// Fault: the game's own screens were English in every language. Every key the sources pass to
// Tr has a row in the shipped tables, with a text in each of the seven languages that is not
// just the English one copied.
TEST(ShippedTexts, EveryKeyTheGameUsesIsWrittenInEveryLanguage) {
    TextTable table;
    int tables = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TESSERA_SOURCE_ASSETS) / "Resources/Text")) {
        if (entry.path().extension() != ".tsv") {
            continue;
        }
        std::string error;
        EXPECT_TRUE(table.Read(ReadFile(entry.path()), entry.path().filename().string(), &error))
            << error;
        ++tables;
    }
    ASSERT_GT(tables, 0);

    const std::regex use(R"re(\bTr\("([^"]+)")re");
    std::set<std::string> keys;
    const fs::path sources = fs::path(TESSERA_TEST_DATA) / "../../src";
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        const std::string text = ReadFile(entry.path());
        for (auto m = std::sregex_iterator(text.begin(), text.end(), use);
             m != std::sregex_iterator(); ++m) {
            keys.insert((*m)[1].str());
        }
    }
    for (const char* key : {"ui.play", "ui.exitNotice", "game.home", "game.clear"}) {
        EXPECT_TRUE(keys.count(key)) << key << " is no longer asked for";
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const TextTable::Row* row = table.RowOf(key);
        ASSERT_NE(row, nullptr);
        int copies = 0;
        for (std::size_t i = 0; i < row->size(); ++i) {
            EXPECT_FALSE((*row)[i].empty()) << "language column " << i;
            copies += i > 0 && (*row)[i] == (*row)[0] ? 1 : 0;
        }
        EXPECT_LT(copies, 6) << "every language reads the English text";
    }
}

}  // namespace
