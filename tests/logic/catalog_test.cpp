// The three catalog readers: the strict rules that reject a catalog whole, the lenient readings
// that never fail, and the shipped-format test catalog read end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/WholeFile.h"
#include "logic/MapCatalog.h"
#include "logic/StageCatalog.h"
#include "logic/StageCatalogIndex.h"
#include "logic/TileCatalog.h"

namespace {

using Block = StageData::BlockData;
using Empty = StageData::EmptyData;
using ::testing::StartsWith;

// Attribute changes for a fixture element: a value replaces or adds, none removes.
using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Builds one self-closing XML element by applying the changes to the default attributes in list
// order, so when a key is changed twice the later value wins. Values go into the text as they
// stand, without XML escaping, so a fixture value must not hold a double quote, "&" or "<".
std::string Element(const std::string& name, Attributes attributes, const Changes& changes) {
    for (const auto& [key, value] : changes) {
        // A linear search keeps the attributes in their written order, and a replaced value keeps
        // its place. The iterator has to be found anew for each change, because erasing or
        // appending may invalidate the one before.
        auto it = std::find_if(attributes.begin(), attributes.end(),
                               [&](const auto& a) { return a.first == key; });
        if (!value) {
            // Removal expects the key to be among the element's attributes at this point. It is
            // how the tests make a "missing attribute" case, which differs from an empty value:
            // {"y", ""} still writes y="".
            attributes.erase(it);
        } else if (it == attributes.end()) {
            attributes.emplace_back(key, *value);
        } else {
            it->second = *value;
        }
    }
    std::string text = "<" + name;
    for (const auto& [key, value] : attributes) {
        text += " " + key + "=\"" + value + "\"";
    }
    return text + "/>";
}

// The defaults form a picture that passes the rules: square, 5 x 5 pixels, at 10 x 20, with a name
// for each language attribute. A test then states just the attribute it breaks, so the error it
// gets can come from that change alone.
std::string Img(const std::string& key, const Changes& changes = {}) {
    return Element("img",
                   {{"key", key},
                    {"name", "Cat"},
                    {"name_fr", "Chat"},
                    {"name_es", "Gato"},
                    {"name_de", "Katze"},
                    {"name_ru", "Кошка"},
                    {"name_kr", "고양이"},
                    {"name_ja", "ねこ"},
                    {"w", "5"},
                    {"h", "5"},
                    {"x", "10"},
                    {"y", "20"}},
                   changes);
}

std::string BigImg(const std::string& key, const Changes& changes = {}, std::string tag = "img") {
    // These come after the picture's defaults and turn them into a valid big map: 25 pixels wide
    // is 5 zones of side 5, and the listed zones lie within 1 to 25. A test that alters the width
    // usually has to alter "h" and "size" too, or another rule answers first.
    Changes all = {{"w", "25"}, {"h", "25"}, {"size", "5"}, {"completeDivision", "3,7,12"}};
    // The caller's changes go last so that they override the big-map values above: {"w", "9"} is
    // applied after {"w", "25"} and wins.
    all.insert(all.end(), changes.begin(), changes.end());
    std::string text = Img(key, all);
    // Img's text begins with "<img", four characters, which are cut off and replaced by "<" and
    // the wanted tag. This gives "<bigmap key=..." with the same attributes, to show that a
    // big-map group takes children of another name.
    return "<" + tag + text.substr(4);
}

// Line 1 <data>, line 2 the group, line 3 onwards one child per line.
std::string Pictures(const std::string& code, const std::vector<std::string>& children) {
    std::string text = "<data>\n<img_atlas atlasCode=\"" + code + "\">\n";
    for (const std::string& child : children) {
        text += child + "\n";
    }
    return text + "</img_atlas>\n</data>\n";
}

// The defaults agree with each other: "blocknum" is 2, and both "data" and "hintdata" hold ten
// values, which are two groups of five. A test that changes the count or one list has to keep this
// balance unless the imbalance is what it checks.
std::string Stage(const std::string& key, const Changes& changes = {}) {
    return Element("stage",
                   {{"key", key},
                    {"blocknum", "2"},
                    {"storageSize", "0.6"},
                    {"spin", "False"},
                    {"data", "0|1|-100|50|0|3|2|100|-50|90"},
                    {"hintdata", "0|1|-26.67|106.67|0|3|2|26.67|53.33|0"},
                    {"emptydata", ""}},
                   changes);
}

// Line 1 <stageinfo>, line 2 onwards one stage per line.
std::string Stages(const std::vector<std::string>& stages) {
    std::string text = "<stageinfo>\n";
    for (const std::string& stage : stages) {
        text += stage + "\n";
    }
    return text + "</stageinfo>\n";
}

std::string Shapes(const std::vector<std::string>& infos) {
    std::string text = "<tileinfo>\n";
    for (const std::string& info : infos) {
        text += info + "\n";
    }
    return text + "</tileinfo>\n";
}

// Tells ErrorOf which reader a broken text goes to, so that one parameterized test can cover the
// three catalogs.
enum class Catalog { Map, Tile, Stage };

// Brings the three readers' different result types down to one string. A text that is taken gives
// "accepted", which matches none of the expected errors, so a rule that no longer rejects shows up
// as a plain mismatch.
std::string ErrorOf(Catalog catalog, const std::string& text) {
    switch (catalog) {
        case Catalog::Map: {
            // The language is fixed to English, yet a missing "name_de" must still be refused: the
            // language names are required whichever one is shown.
            const auto r = ReadMapCatalog(text, SystemLanguage::English);
            return r ? "accepted" : r.error();
        }
        case Catalog::Tile: {
            const auto r = ReadTileCatalog(text);
            return r ? "accepted" : r.error();
        }
        case Catalog::Stage: {
            // Stages go through the index reader, which checks structure without reading the
            // numbers. StructureCheckFindsWhatTheFullReadingFinds ties that check to the full
            // reading, so the errors listed here hold for both.
            const auto r = StageCatalogIndex::Read(text);
            return r ? "accepted" : r.error();
        }
    }
    // Reached only for a value outside the enumerators, because each case returns; it gives the
    // function a result on every path.
    return "accepted";
}

// One broken catalog: the rule in words, the reader to use, the complete text and the error it
// must give. The rule is also the source of the test's name, so it has to stay unique after
// punctuation and spaces become underscores.
struct Invalid {
    const char* rule;
    Catalog catalog;
    std::string text;
    std::string error;  // the whole line, or its start when it ends with "..."
};

// GoogleTest finds this by argument-dependent lookup and prints the rule for a parameter, where it
// would otherwise dump the struct's bytes.
void PrintTo(const Invalid& c, std::ostream* os) {
    *os << c.rule;
}

// Has no fixture state of its own; it exists to carry the parameter type for TEST_P.
class InvalidCatalog : public ::testing::TestWithParam<Invalid> {};

// Each broken rule rejects the whole catalog with one line naming the file, the line and the rule.
TEST_P(InvalidCatalog, IsRejectedWithItsRule) {
    const Invalid& c = GetParam();
    const std::string error = ErrorOf(c.catalog, c.text);
    // A trailing "..." is a marker in the expectation, not part of the error. The three dots are
    // cut and the rest compared as a prefix, so "not an XML document (" is checked while the
    // detail after the bracket is left open.
    if (c.error.ends_with("...")) {
        EXPECT_THAT(error, StartsWith(c.error.substr(0, c.error.size() - 3))) << c.rule;
    } else {
        EXPECT_EQ(error, c.error) << c.rule;
    }
}

// The order of the rules shows in the cases. A picture of 20000 pixels a side breaks both the
// atlas and the 64-pixel limit, and the atlas is what gets reported. The case for zones of side 65
// uses a width of 325, which is 5 x 65, so that it passes the width rule and reaches the side
// limit. At y 16380 a picture of 5 pixels ends at 16385, one beyond 16384. The side 858993461
// times five is 4294967305, which is 9 more than 2 to the power 32.
INSTANTIATE_TEST_SUITE_P(
    Rules, InvalidCatalog,
    ::testing::Values(
        Invalid{"missing attribute", Catalog::Map,
                Pictures("2", {Img("1001"), Img("1002", {{"h", std::nullopt}})}),
                "Xml/imgInfo:4: attribute \"h\" of picture \"1002\" is missing"},
        Invalid{"missing language name", Catalog::Map,
                Pictures("2", {Img("1001", {{"name_de", std::nullopt}})}),
                "Xml/imgInfo:3: attribute \"name_de\" of picture \"1001\" is missing"},
        Invalid{"missing key", Catalog::Map, Pictures("2", {Img("1001", {{"key", std::nullopt}})}),
                "Xml/imgInfo:3: attribute \"key\" of a picture is missing"},
        Invalid{"non-numeric size", Catalog::Map, Pictures("2", {Img("1003", {{"w", "5px"}})}),
                "Xml/imgInfo:3: attribute \"w\" of picture \"1003\" is not a whole number"},
        Invalid{"fractional position", Catalog::Map, Pictures("2", {Img("1003", {{"x", "1.5"}})}),
                "Xml/imgInfo:3: attribute \"x\" of picture \"1003\" is not a whole number"},
        Invalid{"empty position", Catalog::Map, Pictures("2", {Img("1003", {{"y", ""}})}),
                "Xml/imgInfo:3: attribute \"y\" of picture \"1003\" is not a whole number"},
        Invalid{"non-numeric zone side", Catalog::Map,
                Pictures("3", {BigImg("10001", {{"size", "five"}})}),
                "Xml/imgInfo:3: attribute \"size\" of big map \"10001\" is not a whole number"},
        Invalid{"trailing comma in zones", Catalog::Map,
                Pictures("3", {BigImg("10001", {{"completeDivision", "3,7,"}})}),
                "Xml/imgInfo:3: the zone list \"3,7,\" of big map \"10001\" ends with \",\""},
        Invalid{"empty zone in the list", Catalog::Map,
                Pictures("3", {BigImg("10001", {{"completeDivision", "3,,7"}})}),
                "Xml/imgInfo:3: zone \"\" in the zone list of big map \"10001\" is not a whole "
                "number"},
        Invalid{"duplicate map key across groups", Catalog::Map,
                "<data>\n<img_atlas atlasCode=\"2\">\n" + Img("1001") +
                    "\n</img_atlas>\n<img_atlas atlasCode=\"3\">\n" + BigImg("1001") +
                    "\n</img_atlas>\n</data>",
                "Xml/imgInfo:6: map key \"1001\" is used twice"},
        Invalid{"comment in a big-map group", Catalog::Map,
                Pictures("3", {BigImg("10001"), "<!-- zones -->"}),
                "Xml/imgInfo:4: a comment is not allowed in a big-map group"},
        Invalid{"text in a big-map group", Catalog::Map, Pictures("3", {"zones"}),
                "Xml/imgInfo:3: text is not allowed in a big-map group"},
        Invalid{"picture not square", Catalog::Map, Pictures("2", {Img("1001", {{"h", "6"}})}),
                "Xml/imgInfo:3: picture \"1001\" is 5 x 6 pixels; pictures are square"},
        Invalid{"picture without pixels", Catalog::Map,
                Pictures("2", {Img("1001", {{"w", "0"}, {"h", "0"}})}),
                "Xml/imgInfo:3: picture \"1001\" has no pixels (0 x 0)"},
        Invalid{"big map not 5 zones wide", Catalog::Map,
                Pictures("3", {BigImg("10001", {{"size", "6"}})}),
                "Xml/imgInfo:3: big map \"10001\" is 25 pixels wide, not 5 zones of side 6"},
        Invalid{"zero zone side", Catalog::Map, Pictures("3", {BigImg("10001", {{"size", "0"}})}),
                "Xml/imgInfo:3: big map \"10001\" is 25 pixels wide, not 5 zones of side 0"},
        // Fault: five zones of this side overflow to 9 pixels, which matched "w".
        Invalid{"zone side whose five zones overflow", Catalog::Map,
                Pictures("3", {BigImg("10001", {{"w", "9"}, {"h", "9"}, {"size", "858993461"}})}),
                "Xml/imgInfo:3: big map \"10001\" is 9 pixels wide, not 5 zones of side "
                "858993461"},
        Invalid{"picture beyond the largest atlas", Catalog::Map,
                Pictures("2", {Img("1001", {{"w", "20000"}, {"h", "20000"}, {"x", "0"}})}),
                "Xml/imgInfo:3: picture \"1001\" at 0 x 20, 20000 x 20000 pixels, leaves the "
                "largest atlas of 16384 x 16384"},
        Invalid{"position beyond the largest atlas", Catalog::Map,
                Pictures("2", {Img("1001", {{"y", "16380"}})}),
                "Xml/imgInfo:3: picture \"1001\" at 10 x 16380, 5 x 5 pixels, leaves the "
                "largest atlas of 16384 x 16384"},
        Invalid{"picture too large for a board", Catalog::Map,
                Pictures("2", {Img("1001", {{"w", "65"}, {"h", "65"}})}),
                "Xml/imgInfo:3: picture \"1001\" is 65 x 65 pixels; a stage's picture has at "
                "most 64 a side"},
        Invalid{"zones too large for a board", Catalog::Map,
                Pictures("3", {BigImg("10001", {{"w", "325"}, {"h", "325"}, {"size", "65"}})}),
                "Xml/imgInfo:3: big map \"10001\"'s zones are 65 x 65 pixels; a stage's picture "
                "has at most 64 a side"},
        Invalid{"zone past the last", Catalog::Map,
                Pictures("3", {BigImg("10001", {{"completeDivision", "3,26"}})}),
                "Xml/imgInfo:3: zone 26 in the zone list of big map \"10001\" is not one of its "
                "zones 1 to 25"},
        Invalid{"zone before the first", Catalog::Map,
                Pictures("3", {BigImg("10001", {{"completeDivision", "0"}})}),
                "Xml/imgInfo:3: zone 0 in the zone list of big map \"10001\" is not one of its "
                "zones 1 to 25"},
        Invalid{"not XML", Catalog::Map, "<data>\n<img_atlas atlasCode=\"2\">\n<img key=\"1001\"",
                "Xml/imgInfo:3: not an XML document (..."},
        Invalid{"empty text", Catalog::Map, "", "Xml/imgInfo:1: not an XML document (..."},
        Invalid{"wrong document element", Catalog::Map, "<?xml version=\"1.0\"?>\n<stageinfo/>",
                "Xml/imgInfo:2: the document element is \"stageinfo\", not \"data\""},
        Invalid{"group of fewer than five values", Catalog::Stage,
                Stages({Stage("1001"), Stage("1002", {{"data", "0|1|-100|50|0|3|2|100|-50"}})}),
                "Xml/stageInfo:3: stage \"1002\": \"data\" holds 9 values, not whole groups of "
                "five"},
        Invalid{"empty data for blocks", Catalog::Stage, Stages({Stage("1001", {{"data", ""}})}),
                "Xml/stageInfo:2: stage \"1001\": \"data\" holds 1 value, not whole groups of "
                "five"},
        Invalid{"more groups than blocks", Catalog::Stage,
                Stages({Stage("1001", {{"blocknum", "1"}})}),
                "Xml/stageInfo:2: stage \"1001\": \"data\" holds 2 groups for 1 block"},
        Invalid{"solution of fewer than five values", Catalog::Stage,
                Stages({Stage("1001", {{"hintdata", "0|1|-26.67|106.67"}})}),
                "Xml/stageInfo:2: stage \"1001\": \"hintdata\" holds 4 values, not whole groups "
                "of five"},
        Invalid{"odd number of empty-cell values", Catalog::Stage,
                Stages({Stage("1001", {{"emptydata", "4|7|5"}})}),
                "Xml/stageInfo:2: stage \"1001\": \"emptydata\" holds 3 values, an odd number"},
        Invalid{"negative block count", Catalog::Stage,
                Stages({Stage("1001", {{"blocknum", "-2"}})}),
                "Xml/stageInfo:2: stage \"1001\": blocknum -2 is negative"},
        Invalid{"absurd block count", Catalog::Stage,
                Stages({Stage("1001", {{"blocknum", "2000000000"}})}),
                "Xml/stageInfo:2: stage \"1001\": blocknum 2000000000 is above 1000"},
        Invalid{"duplicate stage key", Catalog::Stage,
                Stages({Stage("10001|3"), Stage("1001"), Stage("10001|3")}),
                "Xml/stageInfo:4: stage key \"10001|3\" is used twice"},
        Invalid{"stage without key", Catalog::Stage, Stages({Stage("1", {{"key", std::nullopt}})}),
                "Xml/stageInfo:2: attribute \"key\" of a stage is missing"},
        Invalid{"stage catalog not XML", Catalog::Stage, "<stageinfo><stage key=\"1\"></stageinfo>",
                "Xml/stageInfo:1: not an XML document (..."},
        Invalid{"duplicate shape number", Catalog::Tile,
                Shapes({"<info num=\"0\" x=\"2\" y=\"1\" arr=\"0|1\"/>",
                        "<info num=\"1\" x=\"1\" y=\"2\" arr=\"0|1\"/>",
                        "<info num=\"0\" x=\"3\" y=\"1\" arr=\"0|1|2\"/>"}),
                "Xml/tileInfo:4: shape number 0 is used twice"},
        // Fuzzing: the game walks and turns a shape's box cell by cell, 38888888 rows of it.
        Invalid{"shape side longer than any block", Catalog::Tile,
                Shapes({"<info num=\"0\" x=\"2\" y=\"1\" arr=\"0|1\"/>",
                        "<info num=\"3\" x=\"1\" y=\"38888888\" arr=\"0|1|2\"/>"}),
                "Xml/tileInfo:3: shape 3 is 1 x 38888888 cells; a shape's sides are 0 to 32"},
        Invalid{"negative shape side", Catalog::Tile,
                Shapes({"<info num=\"0\" x=\"-2\" y=\"1\" arr=\"0|1\"/>"}),
                "Xml/tileInfo:2: shape 0 is -2 x 1 cells; a shape's sides are 0 to 32"},
        Invalid{"shape catalog not XML", Catalog::Tile, "tileinfo",
                "Xml/tileInfo:1: not an XML document (..."}),
    [](const ::testing::TestParamInfo<Invalid>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name and needs
        // the names to be distinct. "non-numeric size" becomes "non_numeric_size".
        std::string name = info.param.rule;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// ---- Picture catalog, lenient and structural cases -----------------------------------------

MapCatalog ReadMaps(const std::string& text, SystemLanguage language = SystemLanguage::English) {
    // For texts that are meant to be accepted. A refusal is recorded with its reason and an empty
    // catalog is returned, since GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value. Callers that look up a key should therefore check the size or keys first.
    LoadResult<MapCatalog> r = ReadMapCatalog(text, language);
    EXPECT_TRUE(r.ok()) << r.error();
    return r ? std::move(r).value() : MapCatalog{};
}

// Lists the keys in the order the catalog iterates, which lets a test check the order as well as
// the content.
std::vector<std::string> KeysOf(const MapCatalog& catalog) {
    std::vector<std::string> keys;
    for (const auto& entry : catalog) {
        keys.push_back(entry.first);
    }
    return keys;
}

// Groups are found at any depth and kept in document order; only codes "2" and "3" add
// pictures; a "2" group reads only its "img" children, a "3" group every child element.
TEST(MapCatalogTest, GroupsAddOnlyTheirOwnKindOfChild) {
    // The keys run against their numeric order, 1002 before 1001 and 10002 before 10001, so a
    // catalog that sorted them would fail. The groups with code "4" and with no code hold valid
    // pictures, so it is the code that keeps 1009 and 1010 out.
    const std::string text =
        "<data>\n"
        "<img_atlas atlasCode=\"2\">" +
        Img("1002") + "<note/><!-- skipped -->" + Img("1001") +
        "</img_atlas>\n"
        "<img_atlas atlasCode=\"4\">" +
        Img("1009") +
        "</img_atlas>\n"
        "<img_atlas>" +
        Img("1010") +
        "</img_atlas>\n"
        "<more><img_atlas atlasCode=\"3\">" +
        BigImg("10002", {}, "bigmap") + BigImg("10001") +
        "</img_atlas></more>\n"
        "</data>";
    const MapCatalog catalog = ReadMaps(text);
    EXPECT_THAT(KeysOf(catalog), ::testing::ElementsAre("1002", "1001", "10002", "10001"));
    // An ordinary picture has zone side 0 and no zone list at all, while the big map below has
    // side 5 and its list. The Korean and Japanese names are kept even though the catalog was read
    // for English.
    EXPECT_EQ(*catalog.find("1001"),
              MapData(false, "Cat", "고양이", "ねこ", 5, 5, 10, 20, 0, std::nullopt));
    EXPECT_EQ(*catalog.find("10002"), MapData(true, "Cat", "고양이", "ねこ", 25, 25, 10, 20, 5,
                                              std::vector<int>{3, 7, 12}));
}

// An empty attribute is a valid list of no zones, and spaces around a number are ignored. An empty
// entry between or after commas is refused instead, as the InvalidCatalog cases "3,,7" and "3,7,"
// show.
TEST(MapCatalogTest, ZoneListsSplitAtCommas) {
    const struct {
        const char* text;
        std::vector<int> zones;
    } cases[] = {
        {"3,7,12", {3, 7, 12}},
        {"", {}},
        {"25", {25}},
        {" 3 , 7", {3, 7}},
    };
    for (const auto& c : cases) {
        const MapCatalog catalog =
            ReadMaps(Pictures("3", {BigImg("10001", {{"completeDivision", c.text}})}));
        // Has to stop the test on failure, because the next line dereferences what find returns
        // for the key.
        ASSERT_EQ(catalog.size(), 1u) << c.text;
        EXPECT_EQ(catalog.find("10001")->completeDivision, c.zones) << c.text;
    }
}

// The name read depends on the language; Korean and Japanese read "name" but show their own.
TEST(MapCatalogTest, LanguageChoosesTheNameReadAndShown) {
    // "name" is what the reader stores and "shown" is what DisplayName gives for the same
    // language. They differ in two rows: Korean stores "Cat" but shows "고양이", and Japanese stores
    // "Cat" but shows "ねこ". Other falls back to the plain "name" attribute.
    const struct {
        SystemLanguage language;
        const char* name;
        const char* shown;
    } cases[] = {
        {SystemLanguage::English, "Cat", "Cat"},     {SystemLanguage::French, "Chat", "Chat"},
        {SystemLanguage::Spanish, "Gato", "Gato"},   {SystemLanguage::German, "Katze", "Katze"},
        {SystemLanguage::Russian, "Кошка", "Кошка"}, {SystemLanguage::Korean, "Cat", "고양이"},
        {SystemLanguage::Japanese, "Cat", "ねこ"},   {SystemLanguage::Other, "Cat", "Cat"},
    };
    for (const auto& c : cases) {
        const MapCatalog catalog = ReadMaps(Pictures("2", {Img("1001")}), c.language);
        ASSERT_EQ(catalog.size(), 1u);
        const MapData& picture = *catalog.find("1001");
        EXPECT_EQ(picture.name, c.name) << int(c.language);
        EXPECT_EQ(picture.DisplayName(c.language), c.shown) << int(c.language);
    }
}

// Fault: a picture whose rectangle left its atlas was accepted, and the texture repeated its
// edge pixels into a board nobody drew. With the atlas sizes known, the rectangle must fit.
TEST(MapCatalogTest, APictureMustLieInsideItsAtlas) {
    // The first size is the atlas of ordinary pictures, the second that of big maps. They differ
    // in both directions, so a picture measured against the wrong one gives another answer or
    // another error text.
    const AtlasSizes atlases{AtlasSizes::Size{20, 18}, AtlasSizes::Size{50, 25}};
    // The edges are inclusive: 15 + 5 is 20 and 13 + 5 is 18, which just fits, while 16 + 5 is 21
    // and 14 + 5 is 19, one too many. The big map ends at 26 + 25, which is 51 of 50. At x
    // 2147483647, adding the width would overflow a 32-bit integer, and the picture must still be
    // refused, not wrapped round to a small position.
    const struct {
        const char* what;
        std::string text;
        const char* error;  // nullptr: accepted
        // False just for the position near the integer limit; the other rows lie well inside 16384
        // x 16384 and are accepted when no atlas sizes are given.
        bool withinAnyAtlas = true;
    } cases[] = {
        {"touching the right and top edges",
         Pictures("2", {Img("1001", {{"x", "15"}, {"y", "13"}})}), nullptr},
        {"one pixel beyond the right edge", Pictures("2", {Img("1001", {{"x", "16"}, {"y", "0"}})}),
         "Xml/imgInfo:3: picture \"1001\" at 16 x 0, 5 x 5 pixels, leaves its atlas of 20 x 18"},
        {"one pixel beyond the top edge", Pictures("2", {Img("1001", {{"x", "0"}, {"y", "14"}})}),
         "Xml/imgInfo:3: picture \"1001\" at 0 x 14, 5 x 5 pixels, leaves its atlas of 20 x 18"},
        {"a big map in the normal atlas's room, beyond its own",
         Pictures("3", {BigImg("10001", {{"x", "26"}, {"y", "0"}})}),
         "Xml/imgInfo:3: big map \"10001\" at 26 x 0, 25 x 25 pixels, leaves its atlas of 50 x 25"},
        {"a position near the limit of whole numbers",
         Pictures("2", {Img("1001", {{"x", "2147483647"}, {"y", "0"}})}),
         "Xml/imgInfo:3: picture \"1001\" at 2147483647 x 0, 5 x 5 pixels, leaves its atlas of "
         "20 x 18",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ReadMapCatalog(c.text, SystemLanguage::English, atlases);
        if (c.error == nullptr) {
            EXPECT_TRUE(r.ok()) << r.error();
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error(), c.error);
        }
        // Without the sizes (tools, fuzzing) the rectangle is checked against the largest atlas.
        EXPECT_EQ(ReadMapCatalog(c.text, SystemLanguage::English).ok(), c.withinAnyAtlas);
    }
}

// ---- Shape catalog -------------------------------------------------------------------------

TEST(TileCatalogTest, ReadsShapesLeniently) {
    // The numbers are chosen so that leniency does not run into the rule against duplicates:
    // "oops" reads as 0, and no other "info" here has the number 0. The last element is not an
    // "info", so it adds no shape and the catalog ends with three.
    const auto r = ReadTileCatalog(Shapes({
        "<info num=\"3\" x=\"3\" y=\"2\" arr=\"0|1|2|4\"/>",
        "<info num=\"1\" x=\" 2 \" y=\"two\" arr=\"0|x|3\"/>",
        "<info num=\"oops\"/>",
        "<shape num=\"7\"/>",
    }));
    ASSERT_TRUE(r.ok()) << r.error();
    const TileCatalog& catalog = r.value();
    ASSERT_EQ(catalog.size(), 3u);
    // Entries stay in document order, so shape 3 comes before shape 1. In the second shape " 2 "
    // reads as 2 and "two" as 0, and the unreadable "x" becomes cell 0 in its place: the list
    // keeps three entries and is not shortened.
    EXPECT_EQ(catalog[0].second, TileData(3, 0, 3, 2, {0, 1, 2, 4}));
    EXPECT_EQ(catalog[1].second, TileData(1, 0, 2, 0, {0, 0, 3}));
    // A missing shape number, size and cell list all read as 0.
    EXPECT_EQ(catalog[2].second, TileData(0, 0, 0, 0, {0}));
}

// ---- Stage catalog, lenient cases ----------------------------------------------------------

StageData ReadOneStage(const Changes& changes) {
    // Uses the full reading, not the index, so the numbers are converted here. A refusal is
    // recorded as a failure and gives a default StageData, and the caller's checks then run on
    // that.
    const auto r = ReadStageCatalog(Stages({Stage("1001", changes)}));
    EXPECT_TRUE(r.ok()) << r.error();
    return r && r.value().size() == 1 ? r.value()[0].second : StageData{};
}

TEST(StageCatalogTest, ReadsTheBlocksSolutionAndEmptyCells) {
    // Four values make two pairs, (4, 7) and (5, 7). The other attributes keep their defaults, so
    // the block and solution values below can be compared with those in Stage.
    const StageData stage = ReadOneStage({{"emptydata", "4|7|5|7"}});
    EXPECT_EQ(stage.key, 1001);
    EXPECT_FLOAT_EQ(stage.storageSize, 0.6f);
    EXPECT_FALSE(stage.useSpin);
    EXPECT_EQ(stage.BlockDataSet,
              (std::vector<Block>{{0, 1, -100.f, 50.f, 0}, {3, 2, 100.f, -50.f, 90}}));
    EXPECT_EQ(stage.hintDataSet,
              (std::vector<Block>{{0, 1, -26.67f, 106.67f, 0}, {3, 2, 26.67f, 53.33f, 0}}));
    EXPECT_EQ(stage.emptyDataSet, (std::vector<Empty>{{4, 7}, {5, 7}}));
}

TEST(StageCatalogTest, BlockCountZeroKeepsNoArrays) {
    const StageData stage =
        ReadOneStage({{"blocknum", "0"}, {"emptydata", "4|7|5|7"}, {"data", "1|2|3"}});
    EXPECT_FALSE(stage.BlockDataSet.has_value());
    EXPECT_FALSE(stage.hintDataSet.has_value());
    EXPECT_FALSE(stage.emptyDataSet.has_value());
}

TEST(StageCatalogTest, BlocksWithoutAGroupKeepZeros) {
    // The lists hold two groups for three blocks. The arrays take their length from the count, so
    // the third block exists with zeros. The opposite, more groups than blocks, is refused.
    const StageData stage = ReadOneStage({{"blocknum", "3"}});
    ASSERT_TRUE(stage.BlockDataSet.has_value());
    ASSERT_EQ(stage.BlockDataSet->size(), 3u);
    EXPECT_EQ((*stage.BlockDataSet)[2], (Block{0, 0, 0.f, 0.f, 0}));
    ASSERT_EQ(stage.hintDataSet->size(), 3u);
    EXPECT_EQ((*stage.hintDataSet)[2], (Block{0, 0, 0.f, 0.f, 0}));
}

// An empty cell list of fewer than two values gives none.
TEST(StageCatalogTest, ShortEmptyCellListsGiveNone) {
    // An empty text and a lone "4" are both accepted, although one value is an odd number. The
    // rule against odd counts applies from three values on: "4|7|5" is refused in the
    // InvalidCatalog cases.
    for (const char* text : {"", "4"}) {
        EXPECT_FALSE(ReadOneStage({{"emptydata", text}}).emptyDataSet.has_value()) << text;
    }
}

TEST(StageCatalogTest, ScalarsReadLeniently) {
    // Each row changes one attribute and lists the three scalars in full, so it also shows that
    // the change leaves the other two alone. A number out of float's range, "1e40", and "nan" read
    // as 0, so the tray scale stays finite. The key "10001|3" gives 0 as a number; such a stage is
    // found by its text key.
    const struct {
        Changes changes;
        int key;
        float storageSize;
        bool useSpin;
    } cases[] = {
        {{{"spin", "true"}}, 1001, 0.6f, true},
        {{{"spin", "TRUE"}}, 1001, 0.6f, true},
        {{{"spin", " tRuE "}}, 1001, 0.6f, true},
        {{{"spin", "yes"}}, 1001, 0.6f, false},
        {{{"spin", std::nullopt}}, 1001, 0.6f, false},
        // "." is the only decimal point: a comma makes the value unreadable, so 0.
        {{{"storageSize", "0,6"}}, 1001, 0.f, false},
        {{{"storageSize", " 1.25 "}}, 1001, 1.25f, false},
        {{{"storageSize", "+.5"}}, 1001, 0.5f, false},
        {{{"storageSize", "nan"}}, 1001, 0.f, false},
        {{{"storageSize", "1e40"}}, 1001, 0.f, false},
        {{{"key", "10001|3"}}, 0, 0.6f, false},
        {{{"key", " 42"}}, 42, 0.6f, false},
    };
    for (const auto& c : cases) {
        const StageData stage = ReadOneStage(c.changes);
        // Takes the first change as the label for a failure, which is enough because each row has
        // exactly one. A removed attribute is labelled "none".
        const std::string what = c.changes[0].first + "=" + c.changes[0].second.value_or("none");
        EXPECT_EQ(stage.key, c.key) << what;
        EXPECT_FLOAT_EQ(stage.storageSize, c.storageSize) << what;
        EXPECT_EQ(stage.useSpin, c.useSpin) << what;
    }
}

TEST(StageCatalogTest, UnreadableGroupValuesReadAsZero) {
    const StageData stage =
        ReadOneStage({{"blocknum", "1"}, {"data", "x|1|2,5| -3.5 |90.0"}, {"hintdata", "||||"}});
    EXPECT_EQ(stage.BlockDataSet, (std::vector<Block>{{0, 1, 0.f, -3.5f, 0}}));
    EXPECT_EQ(stage.hintDataSet, (std::vector<Block>{{0, 0, 0.f, 0.f, 0}}));
}

// ---- The test catalog ----------------------------------------------------------------------

std::string ReadResource(const std::string& name) {
    // A file that cannot be read becomes an empty text. The readers refuse that as not being XML,
    // so the test fails at its assertion with an error and needs no separate check.
    return eng::read_whole_file(std::string(TESSERA_TEST_DATA) + "/catalog/Resources/Xml/" + name)
        .value_or("");
}

TEST(TestCatalog, ReadsWholeAndConsistent) {
    // Korean is chosen so that the shown name checked below, "연", differs from the one the reader
    // takes from "name".
    const auto maps = ReadMapCatalog(ReadResource("imgInfo.xml"), SystemLanguage::Korean);
    const auto tiles = ReadTileCatalog(ReadResource("tileInfo.xml"));
    const auto stages = ReadStageCatalog(ReadResource("stageInfo.xml"));
    ASSERT_TRUE(maps.ok()) << maps.error();
    ASSERT_TRUE(tiles.ok()) << tiles.error();
    ASSERT_TRUE(stages.ok()) << stages.error();

    EXPECT_THAT(KeysOf(maps.value()),
                ::testing::ElementsAre("1001", "1002", "1003", "1004", "1005", "10001"));
    const MapData& big = *maps.value().find("10001");
    EXPECT_EQ(
        big, MapData(true, "Garden", "정원", "にわ", 25, 25, 0, 0, 5, std::vector<int>{5, 13, 21}));
    // 25 pixels a side in zones of side 5 give 5 rows of 5 zones.
    EXPECT_EQ(big.ZoneCount(), 25);
    EXPECT_EQ(maps.value().find("1001")->DisplayName(SystemLanguage::Korean), "연");

    EXPECT_EQ(tiles.value().size(), 13u);
    // A shape of one cell could be what unreadable data leaves behind, since a missing cell list
    // reads as the single cell 0. Two cells or more show that the list was really read.
    for (const auto& [num, shape] : tiles.value()) {
        EXPECT_GE(shape.activeTileSet.size(), 2u) << "shape " << num;
    }

    std::vector<std::string> stageKeys;
    for (const auto& [key, stage] : stages.value()) {
        // Collected before the skip below, so that a stage without blocks, such as "10001|4",
        // still counts in the list of keys.
        stageKeys.push_back(key);
        // With no blocks there are no arrays, and the lines below dereference both of them.
        if (!stage.BlockDataSet) {
            continue;
        }
        EXPECT_EQ(stage.BlockDataSet->size(), stage.hintDataSet->size()) << key;
        for (const Block& b : *stage.hintDataSet) {
            // Ties the catalogs together: a block of the solution must name a shape that the shape
            // catalog has.
            EXPECT_TRUE(tiles.value().contains(b.tileNum)) << key;
        }
        // A zone's stage belongs to the big map named before the bar: "10001|3" gives "10001". A
        // key without a bar, such as "1001", is taken whole, because find returns npos and substr
        // then runs to the end.
        EXPECT_TRUE(maps.value().contains(key.substr(0, key.find('|')))) << key;
    }
    EXPECT_THAT(stageKeys, ::testing::ElementsAre("1001", "1002", "1003", "1004", "1005", "10001|1",
                                                  "10001|2", "10001|3", "10001|4"));
    const StageData& turning = *stages.value().find("1003");
    EXPECT_TRUE(turning.useSpin);
    EXPECT_EQ(turning.emptyDataSet, (std::vector<Empty>{{13, 14}}));
    EXPECT_FALSE(stages.value().find("10001|4")->BlockDataSet.has_value());
}

}  // namespace

// A changed catalog text keeps the stages the old one had read: an edited stage must be read
// again, never served from the old text, or the editor's change would not show.
TEST(StageCatalogTest, AChangedTextKeepsOnlyStagesWhoseTextIsTheSame) {
    // The starting catalog has three stages that differ in nothing but their key, so a mix-up
    // between two of them shows through the key alone, while the cases below alter the other
    // attributes one or a few at a time.
    const std::string before = Stages({Stage("1001"), Stage("1002"), Stage("1003")});
    const struct {
        const char* change;
        std::string after;
    } cases[] = {
        {"the same text", before},
        {"a solution moved",
         Stages({Stage("1001"), Stage("1002", {{"data", "0|1|-90|50|0|3|2|100|-50|90"}}),
                 Stage("1003")})},
        {"a hint moved", Stages({Stage("1001", {{"hintdata", "0|1|-26.67|106.67|0|3|2|26.67|0|0"}}),
                                 Stage("1002"), Stage("1003")})},
        {"turning switched on",
         Stages({Stage("1001"), Stage("1002"), Stage("1003", {{"spin", "True"}})})},
        {"an empty cell added",
         Stages({Stage("1001"), Stage("1002", {{"emptydata", "4|7"}}), Stage("1003")})},
        {"tray scale and block count", Stages({Stage("1001", {{"storageSize", "0.5"}}),
                                               Stage("1002", {{"blocknum", "1"},
                                                              {"data", "0|1|-100|50|0"},
                                                              {"hintdata", "0|1|-26.67|106.67|0"}}),
                                               Stage("1003")})},
        {"stages reordered, one added, one removed",
         Stages({Stage("1003"), Stage("1004", {{"spin", "True"}}),
                 Stage("1001", {{"data", "1|1|-100|50|0|3|2|100|-50|90"}})})},
    };
    for (const auto& c : cases) {
        // Read anew for each case, so that nothing taken from the old index in one case can affect
        // the next.
        auto older = StageCatalogIndex::Read(before);
        ASSERT_TRUE(older) << older.error();
        StageCatalogIndex old = std::move(older).value();
        for (std::size_t i = 0; i < old.size(); ++i) {
            old.at(i);  // every stage read, as a walk over the catalog leaves them
        }
        // The same text is read twice: "newer" is given the old index's stages, while "fresh"
        // never meets them and serves as the measure. Comparing the two shows that reuse changes
        // nothing a caller can see.
        auto newer = StageCatalogIndex::Read(c.after), fresh = StageCatalogIndex::Read(c.after);
        ASSERT_TRUE(newer && fresh) << c.change;
        StageCatalogIndex kept = std::move(newer).value();
        // Done before any stage of the new index is asked for, so the comparison below sees the
        // kept stages where their text is the same and new readings where it is not.
        kept.KeepReadStagesOf(old);
        // Refers into "fresh", which lives until the end of this round of the loop.
        const StageCatalogIndex& truth = fresh.value();
        // Stops the test on a difference, because the loop below uses one index for both catalogs.
        ASSERT_EQ(kept.size(), truth.size()) << c.change;
        // Compares by position in the new text. In the reordered case stage 1003 moves from
        // position 2 to 0, so a stage carried over by position and not by key would be caught
        // here, as would the old reading of 1001, whose "data" has changed.
        for (std::size_t i = 0; i < truth.size(); ++i) {
            EXPECT_EQ(kept.key_at(i), truth.key_at(i)) << c.change;
            EXPECT_EQ(kept.at(i), truth.at(i)) << c.change << ": stage " << truth.key_at(i);
        }
    }
}

// The catalog is checked without reading its numbers; that check must find exactly the fault
// the full reading of a stage finds, or a catalog would be taken that a stage load then breaks.
TEST(StageCatalogTest, StructureCheckFindsWhatTheFullReadingFinds) {
    // The four attributes that decide a stage's structure, as raw text. Key, tray scale and
    // turning are left out because they read leniently and cannot make a stage fail.
    struct Texts {
        const char* arrNum;
        const char* data;
        const char* hint;
        const char* empty;
    };
    // Accepted rows stand beside refused ones, since the check must not find too much either. Nine
    // values and two groups for one block are refused, and so is a count of 1001, one above the
    // limit. The lone "3" and the junk lists under a count of 0 pass. A trailing bar, as in
    // "1|0|0|0|0|", adds a sixth, empty value and breaks the group of five.
    const Texts cases[] = {
        {"2", "1|0|0|0|0|2|0|0|0|0", "1|0|0|0|0|2|0|0|0|0", ""},
        {"2", "1|0|0|0|0|2|0|0|0", "", ""},
        {"1", "1|0|0|0|0|2|0|0|0|0", "", ""},
        {"1", "", "x|y|z|w|v", ""},
        {"1", "1|0|0|0|0", "1|0|0|0|0", "3|4|5"},
        {"1", "1|0|0|0|0", "1|0|0|0|0", "3"},
        {"0", "junk", "junk", "1|2|3"},
        {"-1", "", "", ""},
        {"1001", "", "", ""},
        {"abc", "1|2", "", ""},
        {"1", "1|0|0|0|0|", "1|0|0|0|0", ""},
    };
    for (const Texts& t : cases) {
        // The first three arguments are fixed to readable values, so a failure can come only from
        // the texts under test.
        const auto full =
            StageData::FromCatalog("1001", "0.5", "False", t.arrNum, t.data, t.hint, t.empty);
        // StructureFault returns an empty string for a sound stage, so a successful full reading
        // is mapped to one. On failure the messages must be equal, which also pins down which
        // fault is named first when a row has more than one.
        EXPECT_EQ(StageData::StructureFault(t.arrNum, t.data, t.hint, t.empty),
                  full ? std::string() : full.error())
            << t.arrNum << " / " << t.data << " / " << t.hint << " / " << t.empty;
    }
}
