/*
 * Tests the picture compiler from single sources up to whole output folders. The parser tests
 * build .pic text in memory, break one thing at a time and compare the diagnostic with the
 * expected one. The compiler tests write sources to a scratch folder, run read_pictures and then
 * write_outputs, and read the PNG and XML files back to compare them with the pictures. The last
 * test does the same with the shipped sources and compares the result with the shipped atlases and
 * catalog.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/WholeFile.h"
#include "piccompile/Atlas.h"
#include "piccompile/Catalog.h"
#include "piccompile/Compiler.h"
#include "piccompile/PicSource.h"
#include "piccompile/Picture.h"
#include "piccompile/PngFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNames =
    "names\n"
    "  en Kite\n  fr Cerf-volant\n  es Cometa\n  de Drachen\n"
    "  ru Воздушный змей\n  ko 연\n  ja 凧\n";

// A valid 5x5 normal picture; the cases below break one thing each.
std::string normal_source(const std::string& grid, const std::string& palette = "  a #c03050\n",
                          const std::string& key = "1003") {
    // With a one-colour palette the text runs: key 1, names 2 to 9, palette 10, colour 11, zone
    // 12, grid 13, first row 14. Each further colour moves the zone, the grid and the rows down by
    // one.
    return "key " + key + "\n" + kNames + "palette\n" + palette + "zone 0\ngrid\n" + grid;
}

const std::string kGrid5 =
    "  ..a..\n"  // line 14
    "  .aaa.\n"
    "  aa.aa\n"
    "  .aaa.\n"
    "  ..a..\n";  // line 18

// `line` is the exact line the diagnostic must carry, while `message` is only a part of its text,
// so wording around it can change freely.
struct BadSource {
    const char* name;
    std::string text;
    int line;
    const char* message;
};

// Runs the two stages in the order read_pictures does, so a syntax error hides any problem with
// the key rules. Gives nothing when the source passes both. The source is dereferenced only after
// the parse reported no error.
std::optional<pic::Diagnostic> first_error(const std::string& text, const std::string& path) {
    const pic::ParsedSource parsed = pic::parse_source(text, path);
    if (parsed.error) {
        return parsed.error;
    }
    return pic::check_source(*parsed.source).error;
}

// Each broken source must be refused at the line that shows the problem.
TEST(PicSourceTest, ReportsTheLineOfEachProblem) {
    const std::vector<BadSource> cases = {
        {"unknown letter", normal_source("  ..a..\n  .aaa.\n  aa.ab\n  .aaa.\n  ..a..\n"), 16,
         "unknown palette letter 'b' in column 5"},
        {"short row", normal_source("  ..a..\n  .aaa.\n  aa.a\n  .aaa.\n  ..a..\n"), 16,
         "row is 4 pixels wide"},
        {"not square", normal_source("  ..a..\n  .aaa.\n  aa.aa\n  .aaa.\n"), 13,
         "grid is not square"},
        {"size for key",
         normal_source("  ..a...\n  .aaa..\n  aa.aaa\n  .aaa..\n  ..a...\n"
                       "  aaaaaa\n"),
         13, "must be 5x5"},
        {"empty row", normal_source("  ..a..\n  .aaa.\n  .....\n  .aaa.\n  ..a..\n"), 16,
         "row 3 has no picture pixel"},
        {"empty column", normal_source("  .a...\n  aaa..\n  a.a..\n  aaa..\n  .a...\n"), 13,
         "column 4 has no picture pixel"},
        {"alpha-zero colour is no pixel",
         normal_source("  ..a..\n  .aaa.\n  aaaat\n  .aaa.\n  ..a..\n",
                       "  a #c03050\n  t #c0305000\n"),
         14, "column 5 has no picture pixel"},
        {"opaque white", normal_source(kGrid5, "  a #c03050\n  w #FFFFFF\n"), 12, "opaque white"},
        {"bad colour", normal_source(kGrid5, "  a #c0305\n"), 11, "#rrggbb"},
        {"missing name",
         "key 1003\nnames\n  en Kite\n  fr Cerf\n  es Cometa\n  de Drachen\n  ru Змей\n"
         "  ko 연\npalette\n  a #c03050\nzone 0\ngrid\n" +
             kGrid5,
         2, "missing ja name"},
        {"no names at all", "key 1003\npalette\n  a #c03050\nzone 0\ngrid\n" + kGrid5, 10,
         "missing names"},
        {"key outside every range", normal_source(kGrid5, "  a #c03050\n", "1061"), 1,
         "neither a normal picture"},
        {"key not the file name", normal_source(kGrid5, "  a #c03050\n", "1004"), 1,
         "does not match the file name"},
        {"unknown keyword", "key 1003\ncolours\n", 2, "unknown keyword 'colours'"},
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.name);
        // The path matters as much as the text, since check_source compares the key with the
        // folder and file name. Key 1004 is valid in itself and fails only because this file is
        // called 1003.
        const auto error = first_error(c.text, "pics/ch1/1003.pic");
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->line, c.line) << error->text();
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->text();
        // rfind with start position 0 can match only at the beginning, so this checks that the
        // printed text starts with path and line.
        EXPECT_EQ(error->text().rfind("pics/ch1/1003.pic:" + std::to_string(c.line) + ": ", 0), 0u);
    }
    // The unbroken source must pass under the same path; otherwise the cases above could be
    // refused for a reason they all share.
    EXPECT_FALSE(first_error(normal_source(kGrid5), "pics/ch1/1003.pic").has_value());
}

// `complete` is pasted in as it is, so it must be either empty, which leaves the line out, or a
// full line with its own line break.
std::string big_map_source(const std::string& key, int zone, const std::string& complete,
                           const std::vector<std::string>& rows) {
    std::string text = "key " + key + "\n" + kNames + "palette\n  a #3070c0\n  b #fbf8f2c0\n" +
                       "zone " + std::to_string(zone) + "\n" + complete + "grid\n";
    for (const std::string& row : rows) {
        text += "  " + row + "\n";
    }
    return text;
}

// A 25x25 big map with pixels only in zones 1, 7 and 25 (zone side 5).
std::vector<std::string> sparse_big_map_rows() {
    // Zones are five pixels wide here, and zone_at gives the numbers: x 7, y 6 is (6 / 5) * 5 + 7
    // / 5 + 1 = 7, and x 24, y 24 is 4 * 5 + 4 + 1 = 25. The corner at 0, 0 is zone 1.
    std::vector<std::string> rows(25, std::string(25, '.'));
    rows[0][0] = 'a';
    rows[6][7] = 'b';
    rows[24][24] = 'a';
    return rows;
}

TEST(PicSourceTest, BigMapZonesAreCheckedAndEmptyZonesStartComplete) {
    const auto rows = sparse_big_map_rows();
    // The listed zones are out of order and have a space after the comma, while the result must
    // still come out ascending. Key 10101 has offset 101 from the big map base, which makes it
    // number 1 of chapter 2 and explains the ch2 folder.
    const auto parsed =
        pic::parse_source(big_map_source("10101", 5, "complete 25, 7\n", rows), "ch2/10101.pic");
    ASSERT_TRUE(parsed.source);
    const auto checked = pic::check_source(*parsed.source);
    ASSERT_TRUE(checked.picture) << checked.error->text();
    std::vector<int> expected;
    for (int z = 2; z <= 25; ++z) {
        expected.push_back(z);  // every zone but 1: 7 and 25 listed, the rest empty
    }
    EXPECT_EQ(checked.picture->completeDivision, expected);

    // Only the message is compared here, not the line. Side 6 with a 25x25 grid fails because five
    // zones of 6 need 30 pixels. Key 10001 has offset 1 and so belongs to chapter 1, which
    // contradicts the ch2 folder in its path.
    const struct {
        const char* name;
        std::string text;
        const char* path;
        const char* message;
    } bad[] = {
        {"zone side too big", big_map_source("10101", 10, "", rows), "ch2/10101.pic",
         "must be 5..9"},
        {"grid not five zones", big_map_source("10101", 6, "", rows), "ch2/10101.pic",
         "needs 30x30"},
        {"zone number", big_map_source("10101", 5, "complete 3,26\n", rows), "ch2/10101.pic",
         "not in 1..25"},
        {"zone twice", big_map_source("10101", 5, "complete 3,3\n", rows), "ch2/10101.pic",
         "listed twice"},
        {"wrong chapter folder", big_map_source("10001", 5, "", rows), "ch2/10001.pic",
         "belongs in folder ch1"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        const auto error = first_error(c.text, c.path);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->text();
    }
}

// A scratch folder that lives as long as the object. Its name contains the running test's name, so
// it can be created only inside a test body, where current_test_info is not null.
class TempDir {
  public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("piccompile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed leaves its folder behind, and the same name may come up again;
        // stale sources in it would be compiled along with the new ones.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

    // Creates missing parent folders first, so a test can name a nested path directly. Binary mode
    // keeps the line breaks exactly as given.
    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

  private:
    fs::path path_;
};

// Files are read in the order ch1/1003, ch1/1004, old/1003, which fixes the order of the two
// errors: the white colour first, then the duplicate. The copy in `old` is also in the wrong
// chapter folder, but the duplicate check comes before check_source, so just one error is expected
// for it.
TEST(CompilerTest, DuplicateKeysNameBothFilesAndEveryBrokenFileIsReported) {
    const TempDir dir;
    dir.write("src/ch1/1003.pic", normal_source(kGrid5));
    dir.write("src/old/1003.pic", normal_source(kGrid5));
    dir.write("src/ch1/1004.pic", normal_source(kGrid5, "  a #ffffff\n", "1004"));
    const pic::PictureSet set = pic::read_pictures((dir.path() / "src").string());
    ASSERT_EQ(set.errors.size(), 2u);
    EXPECT_NE(set.errors[0].message.find("opaque white"), std::string::npos);
    EXPECT_EQ(set.errors[1].path, (dir.path() / "src/old/1003.pic").string());
    EXPECT_EQ(set.errors[1].line, 1);
    EXPECT_NE(set.errors[1].message.find((dir.path() / "src/ch1/1003.pic").string()),
              std::string::npos);
}

// What the game samples from the atlas at the catalog's position must be the source's pixels,
// and nothing else may be drawn in the atlas.
TEST(CompilerTest, AtlasPixelsAtCatalogPositionsMatchTheSources) {
    const TempDir dir;
    // Covers the alpha cases: opaque, nearly white but still a picture pixel, half transparent,
    // and fully transparent with a colour left in its other channels.
    const std::string palette = "  a #c03050\n  b #fbf8f2\n  c #20a0e080\n  t #11223300\n";
    // The three normal pictures have different sides, so smaller ones sit in cells sized for the
    // largest: 1003 gives 5 + 2 / 12 = 5, 1013 gives 5 + 12 / 12 = 6, and 4060 gives 5 + 59 / 12 =
    // 9.
    dir.write("src/ch1/1003.pic", normal_source(kGrid5, palette));
    dir.write("src/ch1/1013.pic",
              normal_source("  abc...\n  .ta...\n  ..ab..\n  ...ab.\n  ....bb\n  ccccca\n", palette,
                            "1013"));
    dir.write("src/ch4/4060.pic",
              normal_source("  a........\n  .b.......\n  ..c......\n  ...a.....\n"
                            "  ....b....\n  .....c...\n  ......a..\n  .......b.\n"
                            "  ........c\n",
                            palette, "4060"));
    dir.write("src/ch2/10101.pic", big_map_source("10101", 5, "", sparse_big_map_rows()));

    const pic::PictureSet set = pic::read_pictures((dir.path() / "src").string());
    ASSERT_TRUE(set.errors.empty()) << set.errors.front().text();
    ASSERT_FALSE(pic::write_outputs(set.pictures, (dir.path() / "out").string()));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir.path() / "out/Xml/imgInfo.xml").c_str()));
    int seen = 0;
    for (const pugi::xml_node group : doc.child("data").children("img_atlas")) {
        const bool big = std::string(group.attribute("atlasCode").value()) == "3";
        const auto atlas = pic::load_png(
            (dir.path() / (big ? "out/Atlas/bigmap.png" : "out/Atlas/normal.png")).string());
        ASSERT_TRUE(atlas);
        // One flag per atlas pixel, set while the pictures of this group are compared. What is
        // still unset afterwards lies outside every picture and must be empty.
        std::vector<bool> covered(static_cast<std::size_t>(atlas->width() * atlas->height()));
        for (const pugi::xml_node img : group.children()) {
            const int key = img.attribute("key").as_int();
            const auto it = std::find_if(set.pictures.begin(), set.pictures.end(),
                                         [&](const pic::Picture& p) { return p.key == key; });
            ASSERT_NE(it, set.pictures.end()) << key;
            EXPECT_STREQ(img.attribute("name_ru").value(), "Воздушный змей");
            const int x0 = img.attribute("x").as_int();
            const int y0 = img.attribute("y").as_int();
            ASSERT_EQ(img.attribute("w").as_int(), it->pixels.width());
            ASSERT_EQ(img.attribute("h").as_int(), it->pixels.height());
            // Both loops start one pixel before the picture and end one after it, so the
            // surrounding ring is visited too. For a 5x5 picture that is 7x7 positions. The ring
            // must lie within the atlas and be transparent, which checks both the margin and the
            // gap to neighbours.
            for (int y = -1; y <= it->pixels.height(); ++y) {
                for (int x = -1; x <= it->pixels.width(); ++x) {
                    const int ax = x0 + x;
                    const int ay = y0 + y;
                    ASSERT_TRUE(ax >= 0 && ay >= 0 && ax < atlas->width() && ay < atlas->height());
                    const bool inside =
                        x >= 0 && y >= 0 && x < it->pixels.width() && y < it->pixels.height();
                    if (inside) {
                        covered[static_cast<std::size_t>(ay * atlas->width() + ax)] = true;
                        // Alpha has to match everywhere, but the colour only where something is
                        // visible: for a fully transparent pixel the other channels have no
                        // effect.
                        EXPECT_EQ(atlas->at(ax, ay).a, it->pixels.at(x, y).a);
                        if (it->pixels.at(x, y).a != 0) {
                            EXPECT_EQ(atlas->at(ax, ay), it->pixels.at(x, y)) << key;
                        }
                    } else {
                        EXPECT_EQ(atlas->at(ax, ay).a, 0) << "no transparent gap by " << key;
                    }
                }
            }
            if (big) {
                EXPECT_EQ(img.attribute("size").as_int(), 5);
                // The source has no `complete` line, so this list comes from the empty zones
                // alone: all of 1 to 25 except 1, 7 and 25, which hold pixels.
                EXPECT_STREQ(img.attribute("completeDivision").value(),
                             "2,3,4,5,6,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24");
            }
            ++seen;
        }
        for (int y = 0; y < atlas->height(); ++y) {
            for (int x = 0; x < atlas->width(); ++x) {
                if (!covered[static_cast<std::size_t>(y * atlas->width() + x)]) {
                    ASSERT_EQ(atlas->at(x, y).a, 0) << "stray pixel at " << x << "," << y;
                }
            }
        }
    }
    // Three normal pictures and one big map. Without this count a catalog with no elements would
    // pass, as the loops above would have nothing to compare.
    EXPECT_EQ(seen, 4);
}

// The shipped atlases and catalog must be what the shipped sources compile to, so an edited
// picture cannot ship with a stale atlas.
TEST(ShippedPicturesTest, SourcesAreValidCompleteAndCompiled) {
    const std::string assets = TESSERA_SOURCE_ASSETS;
    const pic::PictureSet set = pic::read_pictures(assets + "/src/pictures");
    // ADD_FAILURE does not stop the test, so one run lists every broken source.
    for (const pic::Diagnostic& d : set.errors) {
        ADD_FAILURE() << d.text();
    }
    // Only normal pictures must form a complete set, 4 chapters of 60, or 240 keys. Big maps may
    // have gaps in their numbers. The vectors can be compared directly because read_pictures
    // returns ascending keys.
    std::vector<int> normal_keys;
    for (const pic::Picture& p : set.pictures) {
        if (p.info.kind == pic::PictureKind::Normal) {
            normal_keys.push_back(p.key);
        }
    }
    std::vector<int> expected_keys;
    for (int chapter = 1; chapter <= pic::kChapterCount; ++chapter) {
        for (int n = 1; n <= pic::kNormalPerChapter; ++n) {
            expected_keys.push_back(chapter * 1000 + n);
        }
    }
    EXPECT_EQ(normal_keys, expected_keys);

    const TempDir dir;
    ASSERT_FALSE(pic::write_outputs(set.pictures, dir.path().string()));
    for (const char* atlas : {"Atlas/normal.png", "Atlas/bigmap.png"}) {
        SCOPED_TRACE(atlas);
        // The images are compared as decoded pixels, so a PNG encoder that packs the same picture
        // differently does not fail the test. The catalog below is compared as text, byte for
        // byte.
        const auto fresh = pic::load_png((dir.path() / atlas).string());
        const auto shipped = pic::load_png(assets + "/Resources/" + atlas);
        ASSERT_TRUE(fresh && shipped);
        ASSERT_EQ(fresh->width(), shipped->width());
        ASSERT_EQ(fresh->height(), shipped->height());
        for (int y = 0; y < fresh->height(); ++y) {
            for (int x = 0; x < fresh->width(); ++x) {
                ASSERT_EQ(fresh->at(x, y), shipped->at(x, y)) << x << "," << y;
            }
        }
    }
    const auto slurp = [](const fs::path& p) { return eng::read_whole_file(p).value_or(""); };
    EXPECT_EQ(slurp(dir.path() / "Xml/imgInfo.xml"), slurp(assets + "/Resources/Xml/imgInfo.xml"))
        << "run tessera-piccompile after editing pictures";
}

}  // namespace
