/*
 * Pins down the big-map tool with GoogleTest, from single drawing helpers up to the finished maps
 * and their checked-in source text. The zone and trimming tests paint a few pixels onto a clear
 * 25x25 map, while the fault tests start from a fully painted map that passes the checks and spoil
 * one thing. Cases mostly sit in tables whose `what` text is printed on failure, and each case
 * gets a new map or canvas, so the order of the rows does not matter. The last two tests need the
 * real scenes, and the final one also reads the picture sources from the asset tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bigmap/Draw.h"
#include "bigmap/PicWriter.h"
#include "bigmap/Scenes.h"
#include "bigmap/ZoneCheck.h"
#include "engine/WholeFile.h"

namespace bigmap {
namespace {

struct Pixel {
    int x;
    int y;
    char letter;
};

// A chapter-1 map of zone side 5 with a plain palette; 'W' is opaque white, 'z' fully clear.
BigMap fixture(std::vector<Pixel> pixels, int key = 10002) {
    // Zone side 5 gives a canvas of 5 * 5 = 25 pixels a side, so x and y run from 0 to 24. Key
    // 10002 is the default because it is not the tutorial key, whose zones follow a rule of their
    // own.
    BigMap map(key, 5, {"a", "b", "c", "d", "e", "f", "g"},
               {colour('r', "#ff0000"), colour('g', "#00ff00"), colour('b', "#0000ff"),
                colour('k', "#101010"), colour('W', "#ffffff"), colour('z', "#12345600")});
    for (const Pixel& p : pixels) {
        map.canvas.set(p.x, p.y, p.letter);
    }
    return map;
}

// Paints every zone full in four colours, so only the fault under test is reported.
BigMap full_fixture(int key = 10002) {
    BigMap map = fixture({}, key);
    // The order matters: the fill covers the whole canvas, then the bands overwrite rows 0 to 4.
    // That leaves exactly four colours, the least kMinColours permits, and 'k' lives in row 4
    // alone, so recolouring that one letter is enough to fall to three.
    fill_where(map.canvas, everywhere(), 'r');
    fill_rect(map.canvas, 0, 0, 24, 1, 'g');
    fill_rect(map.canvas, 0, 2, 24, 3, 'b');
    fill_rect(map.canvas, 0, 4, 24, 4, 'k');
    return map;
}

struct ZoneCase {
    const char* what;
    std::vector<Pixel> pixels;
    int zone;
    ZoneStats expected;
};

TEST(ZoneStatsTest, CountsPictureCellsInSideConnectedGroupsCutAtTheZoneBorder) {
    // Colour does not split a group: in the diagonal case (2,2) 'r' and (2,3) 'g' touch side by
    // side and form one group, while (0,0) and (1,1) stand alone. That makes 4 cells in 3 groups,
    // the smallest of 1.
    const std::vector<ZoneCase> cases = {
        {"empty zone", {}, 1, {0, 0, 0}},
        {"diagonal pixels are separate groups",
         {{0, 0, 'r'}, {1, 1, 'r'}, {2, 2, 'r'}, {2, 3, 'g'}},
         1,
         {4, 3, 1}},
        // A group crossing into zone 2 must be counted per zone, since each zone is its own stage.
        {"group cut by the zone border", {{3, 0, 'r'}, {4, 0, 'r'}, {5, 0, 'r'}}, 2, {1, 1, 1}},
        {"opaque white and clear colours are no picture cells",
         {{0, 0, 'W'}, {1, 0, 'z'}, {2, 0, 'r'}, {3, 0, 'r'}},
         1,
         {2, 1, 2}},
        {"last zone is the bottom-right one", {{24, 24, 'k'}, {23, 24, 'k'}}, 25, {2, 1, 2}},
    };
    for (const ZoneCase& c : cases) {
        const ZoneStats stats = zone_stats(fixture(c.pixels), c.zone);
        EXPECT_EQ(stats.cells, c.expected.cells) << c.what;
        EXPECT_EQ(stats.groups, c.expected.groups) << c.what;
        EXPECT_EQ(stats.smallest_group, c.expected.smallest_group) << c.what;
    }
}

TEST(TrimSpecksTest, ClearsOnlyGroupsAndZonesTooSmallToPlay) {
    struct Case {
        const char* what;
        std::vector<Pixel> pixels;
        int cleared;
        int zone;
        int cells_left;
    };
    // Two limits are at work, kMinGroupCells = 4 and kMinZoneCells = 6. Five cells in a row pass
    // the first but not the second, so zone 7 (x and y from 5 to 9) is emptied. In the border case
    // zone 1 keeps x 1 to 4 of row 0 plus two cells of row 1, six in all, and zone 2 loses its
    // two.
    const std::vector<Case> cases = {
        {"a pair beside a big group goes, the group stays",
         {{0, 0, 'r'},
          {1, 0, 'r'},
          {3, 0, 'g'},
          {3, 1, 'g'},
          {3, 2, 'g'},
          {4, 2, 'g'},
          {3, 3, 'g'},
          {4, 3, 'g'}},
         2,
         1,
         6},
        {"a zone of five cells is emptied",
         {{5, 5, 'k'}, {6, 5, 'k'}, {7, 5, 'k'}, {8, 5, 'k'}, {9, 5, 'k'}},
         5,
         7,
         0},
        {"six cells in one group are kept",
         {{5, 5, 'k'}, {6, 5, 'k'}, {7, 5, 'k'}, {8, 5, 'k'}, {9, 5, 'k'}, {9, 6, 'k'}},
         0,
         7,
         6},
        // A line across a zone border is two groups; each side is judged on its own.
        {"the short end of a line crossing a border goes",
         {{1, 0, 'r'},
          {2, 0, 'r'},
          {3, 0, 'r'},
          {4, 0, 'r'},
          {5, 0, 'r'},
          {6, 0, 'r'},
          {1, 1, 'r'},
          {2, 1, 'r'}},
         2,
         1,
         6},
    };
    for (const Case& c : cases) {
        BigMap map = fixture(c.pixels);
        // Trimming changes the map in place, so it has to run before the cells left are counted.
        EXPECT_EQ(trim_specks(map), c.cleared) << c.what;
        EXPECT_EQ(zone_stats(map, c.zone).cells, c.cells_left) << c.what;
        // A second pass must find nothing, which shows that the first one left no group or zone
        // below the limits behind.
        EXPECT_TRUE(trim_specks(map) == 0) << c.what << ": trimming twice changed more";
    }
}

TEST(ZoneCheckTest, EmptyZonesAreNotPlayedAndListedZonesAreNeither) {
    BigMap map = full_fixture();
    // This rectangle is exactly zone 2. Zone 3 stays fully painted, so only its entry in
    // `complete` keeps it out of play, and it must not show up among the empty zones. That leaves
    // 25 - 2 = 23 to play.
    fill_rect(map.canvas, 5, 0, 9, 4, kClear);
    map.complete = {3};
    EXPECT_EQ(empty_zones(map), std::vector<int>{2});
    const std::vector<int> playable = playable_zones(map);
    EXPECT_EQ(playable.size(), 23u);
    EXPECT_EQ(std::count(playable.begin(), playable.end(), 2), 0);
    EXPECT_EQ(std::count(playable.begin(), playable.end(), 3), 0);
}

struct ProblemCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they can
    // change is the map passed in.
    void (*spoil)(BigMap&);
    const char* expected;  // part of the one reported line; empty for a map with no problem
};

TEST(ZoneCheckTest, ReportsEachKindOfFaultOnItsOwnLine) {
    // Each spoiler has to break one rule and stay clear of the others. The lone pixel leaves zone
    // 1 with 9 + 1 = 10 cells, enough for a zone, so only the group size is at fault. The row of
    // five is a big enough group but too few cells. Clearing rows 15 to 24 empties zones 16 to 25
    // and leaves 15, under the minimum of 20.
    const std::vector<ProblemCase> cases = {
        {"a good map", [](BigMap&) {}, ""},
        {"a lone pixel next to a big group",
         [](BigMap& m) {
             fill_rect(m.canvas, 0, 0, 4, 4, kClear);
             fill_rect(m.canvas, 0, 0, 2, 2, 'r');
             m.canvas.set(4, 4, 'g');
         },
         "zone 1 has a group of only 1 cells"},
        {"a zone with too few cells",
         [](BigMap& m) {
             fill_rect(m.canvas, 20, 20, 24, 24, kClear);
             fill_rect(m.canvas, 20, 20, 24, 20, 'r');
         },
         "zone 25 has only 5 picture cells"},
        {"opaque white colour", [](BigMap& m) { m.canvas.set(12, 12, 'W'); }, "opaque white"},
        {"a letter without colour", [](BigMap& m) { m.canvas.set(12, 12, 'q'); }, "has no colour"},
        {"too few colours", [](BigMap& m) { recolour(m.canvas, "k", 'r'); }, "3 colours"},
        {"too many zones left empty", [](BigMap& m) { fill_rect(m.canvas, 0, 15, 24, 24, kClear); },
         "only 15 zones to play"},
        {"a missing name", [](BigMap& m) { m.names.ru.clear(); }, "missing or broken ru name"},
        {"a repeated complete zone",
         [](BigMap& m) {
             m.complete = {4, 4};
         },
         "repeated complete zone 4"},
    };
    for (const ProblemCase& c : cases) {
        BigMap map = full_fixture();
        c.spoil(map);
        const std::vector<std::string> problems = find_problems(map);
        // An empty `expected` marks the map without problems. Calling front() in the message is
        // fine here, because GoogleTest evaluates the streamed text only when the check fails, and
        // then the list is not empty.
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
            continue;
        }
        // Exactly one line is required, so a fault that also trips a second check fails here.
        // Being an ASSERT, it also ends the test before front() could be called on an empty list.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems.front().find(c.expected), std::string::npos)
            << c.what << ": " << problems.front();
    }
}

TEST(ZoneCheckTest, ZoneSideMustGrowAlongTheChapter) {
    // Map 12 of a chapter uses zones of 9 pixels; a 5-pixel map under that key is a mistake.
    const std::vector<std::string> problems = find_problems(full_fixture(10312));
    // Only the first line is examined below, so the zone side has to be reported ahead of any
    // other problem with this map.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("zone side 5, expected 9"), std::string::npos);
}

TEST(ZoneCheckTest, TutorialMapMustPlayExactlyTheTopLeftFourZones) {
    BigMap map = full_fixture(kTutorialKey);
    EXPECT_FALSE(find_problems(map).empty());
    // With five zones to a row, 6 and 7 lie directly below 1 and 2. The other 21 are listed as
    // complete.
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        if (zone != 1 && zone != 2 && zone != 6 && zone != 7) {
            map.complete.push_back(zone);
        }
    }
    // Four zones to play is far below kMinPlayableZones, so this also requires that the minimum is
    // not applied to the tutorial key.
    EXPECT_TRUE(find_problems(map).empty());
}

TEST(PicWriterTest, WritesHeaderUsedColoursAndRowsTopFirst) {
    BigMap map(10101, 5, {"Cave", "Grotte", "Cueva", "Höhle", "Пещера", "동굴", "どうくつ"},
               {colour('a', "#112233"), colour('b', "#445566"), colour('c', "#778899cc")});
    // 'b' is never painted, so its palette line must be missing from the text. 'c' comes first in
    // the grid, yet 'a' is expected first in the list, because palette order decides.
    map.canvas.set(0, 0, 'c');
    map.canvas.set(24, 24, 'a');
    map.complete = {5, 9};
    std::istringstream text(pic_text(map));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    const std::vector<std::string> head = {
        "key 10101",   "names",         "  en Cave", "  fr Grotte",   "  es Cueva",
        "  de Höhle",  "  ru Пещера",   "  ko 동굴", "  ja どうくつ", "palette",
        "  a #112233", "  c #778899cc", "zone 5",    "complete 5,9",  "grid"};
    // 15 head lines plus 25 grid rows. This must hold before the loop below indexes `lines`.
    ASSERT_EQ(lines.size(), head.size() + 25);
    for (std::size_t i = 0; i < head.size(); ++i) {
        EXPECT_EQ(lines[i], head[i]);
    }
    EXPECT_EQ(lines[head.size()], "  c" + std::string(24, '.'));
    EXPECT_EQ(lines.back(), "  " + std::string(24, '.') + "a");
    EXPECT_EQ(pic_path("pics", map), std::filesystem::path("pics/ch2/10101.pic"));
}

TEST(DrawTest, ShapesCoverTheExpectedPixels) {
    struct Case {
        const char* what;
        void (*draw)(Canvas&);
        int expected;
    };
    // Edge cases by number: the disc takes in the four neighbours whose centres lie exactly 1
    // away, but not the diagonals at about 1.41, giving 5. The line has one pixel for each column
    // from 1 to 6. Of the rectangle starting at -5, only x and y 0 to 1 remain, giving 4.
    const std::vector<Case> cases = {
        {"polygon square covers its 4x4 pixels",
         [](Canvas& c) {
             fill_polygon(c, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, 'a');
         },
         16},
        {"rect corners in any order are inclusive",
         [](Canvas& c) { fill_rect(c, 4, 4, 2, 3, 'a'); }, 6},
        {"disc of radius 1 around a pixel centre is a plus",
         [](Canvas& c) { fill_disc(c, 5.5, 5.5, 1.0, 'a'); }, 5},
        {"line covers both ends", [](Canvas& c) { draw_line(c, 1, 1, 6, 3, 'a'); }, 6},
        {"drawing off the canvas is clipped", [](Canvas& c) { fill_rect(c, -5, -5, 1, 1, 'a'); },
         4},
    };
    for (const Case& c : cases) {
        Canvas canvas(10);
        c.draw(canvas);
        int count = 0;
        for (const std::string& row : canvas.rows()) {
            count += static_cast<int>(std::count(row.begin(), row.end(), 'a'));
        }
        EXPECT_EQ(count, c.expected) << c.what;
    }
}

TEST(DrawTest, DitherLevelsGiveTheirShareOfEveryFourByFourBlock) {
    // The share is the level times 16, so 0.25 lights 4 pixels. The block sampled starts at (4,
    // 8), away from the origin but on multiples of four.
    for (const auto& [level, share] :
         {std::pair{0.0, 0}, std::pair{0.25, 4}, std::pair{0.5, 8}, std::pair{1.0, 16}}) {
        int on = 0;
        for (int y = 8; y < 12; ++y) {
            for (int x = 4; x < 8; ++x) {
                on += dither_on(x, y, level) ? 1 : 0;
            }
        }
        EXPECT_EQ(on, share) << level;
    }
}

TEST(ShippedMapsTest, AllFortyEightAreDrawnUnderTheirKeysAndPassTheChecks) {
    const std::vector<BigMap> maps = draw_all_maps();
    // Keys run from 10001 to 10012 for the first chapter and end at 10312. Comparing whole lists
    // catches a missing, doubled or misplaced map at once.
    std::vector<int> expected;
    for (int chapter = 0; chapter < 4; ++chapter) {
        for (int m = 1; m <= 12; ++m) {
            expected.push_back(10000 + chapter * 100 + m);
        }
    }
    std::vector<int> keys;
    for (const BigMap& map : maps) {
        keys.push_back(map.key);
        for (const std::string& problem : find_problems(map)) {
            // Records the failure and carries on, so one run shows the problems of all the maps.
            ADD_FAILURE() << problem;
        }
    }
    EXPECT_EQ(keys, expected);
}

TEST(ShippedMapsTest, SourcesInTheTreeMatchWhatTheScenesDraw) {
    // Catches a scene edited without re-running the generator, or a hand edit of its output.
    const std::filesystem::path root =
        std::filesystem::path(TESSERA_SOURCE_ASSETS) / "src/pictures";
    // Drawn twice in the same process, so that state carried over from one drawing to the next
    // shows up as a difference and is not mistaken for a stale source.
    const std::vector<BigMap> first = draw_all_maps();
    const std::vector<BigMap> second = draw_all_maps();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::string text = pic_text(first[i]);
        EXPECT_TRUE(text == pic_text(second[i])) << "drawing is not repeatable: " << first[i].key;
        const auto shipped = eng::read_whole_file(pic_path(root, first[i]));
        // Must come before `*shipped` is read. A missing source ends the test here, whereas a
        // stale one is only noted and the loop goes on to the next map.
        ASSERT_TRUE(shipped) << "missing " << pic_path(root, first[i]);
        // Compared as a flag: printing two 45-row grids would bury the key that matters.
        EXPECT_TRUE(*shipped == text) << "stale source for " << first[i].key
                                      << "; run tessera-bigmapgen --out assets/src/pictures";
    }
}

}  // namespace
}  // namespace bigmap
