// The stage generator: shape catalog, catalog readers, tray layout, and whole generated stages
// read back from the written catalog and replayed cell by cell.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/WholeFile.h"
#include "gen/PictureCatalog.h"
#include "gen/StageSet.h"
#include "gen/StageWriter.h"
#include "logic/Landing.h"
#include "logic/StageCatalog.h"
#include "logic/TileCatalog.h"
#include "solver/ShapeCatalog.h"
#include "solver/TrayLayout.h"

namespace tessera::stagegen {
namespace {

const std::string kFixture = std::string(TESSERA_TEST_DATA) + "/stagegen/";

// A file that cannot be read gives an empty text, so a missing fixture shows up in the checks of
// the tests that use it.
std::string ReadText(const std::string& path) {
    return eng::read_whole_file(path).value_or("");
}

// '.' transparent, 'w' opaque white, 'h' half-transparent white, other letters opaque colours.
Atlas TextAtlas(const std::string& path) {
    // The pixels are appended line by line and the width is taken anew from each line, so the
    // lines of a fixture must have equal length.
    Atlas atlas;
    std::istringstream in(ReadText(path));
    for (std::string line; std::getline(in, line);) {
        atlas.width = static_cast<int>(line.size());
        ++atlas.height;
        for (const char c : line) {
            // The character code becomes the red part, so different letters give different
            // colours: 'a' is 97 and becomes (97, 40, 90).
            const auto v = static_cast<std::uint8_t>(c);
            atlas.pixels.push_back(c == '.'   ? Rgba8{0, 0, 0, 0}
                                   : c == 'w' ? Rgba8{255, 255, 255, 255}
                                   : c == 'h' ? Rgba8{255, 255, 255, 128}
                                              : Rgba8{v, 40, 90, 255});
        }
    }
    return atlas;
}

struct Fixture {
    std::vector<PictureEntry> pictures;
    Atlas normal = TextAtlas(kFixture + "normal.txt");
    Atlas big = TextAtlas(kFixture + "bigmap.txt");
    std::vector<CatalogShape> shapes = ShippedShapes();

    // EXPECT is used because GoogleTest's fatal assertions return from the function, which a
    // constructor does not allow. After a parse error the fixture goes on with no pictures, and
    // the message carries the reason.
    Fixture() {
        std::string error;
        auto parsed = ParseImgInfo(ReadText(kFixture + "imgInfo.xml"), &error);
        EXPECT_TRUE(parsed) << error;
        pictures = parsed.value_or(std::vector<PictureEntry>{});
    }

    // The options are the defaults and the fixture does not change, so the seed is the one input
    // that differs between calls.
    StageSetResult Generate(std::uint32_t seed) const {
        return GenerateStageSet(pictures, normal, big, shapes, GeneratorOptions{}, seed);
    }

    // The board of a stage key, with its picture cells.
    std::pair<BoardLayout, BoardCells> Board(const std::string& key) const {
        // In a key without '|' find returns npos, and substr then gives the whole key.
        const std::string mapKey = key.substr(0, key.find('|'));
        for (const PictureEntry& p : pictures) {
            if (p.key != mapKey) {
                continue;
            }
            int x = p.xPos, y = p.yPos, size = p.width;
            const Atlas* atlas = &normal;
            if (p.bigMap) {
                // Zones count from 1, five to a row. Zone 7 has column 6 % 5 = 1 and row 6 / 5 =
                // 1, so its part starts one size along x and one along y from the map's corner.
                const int zone = std::stoi(key.substr(key.find('|') + 1));
                x += p.size * ((zone - 1) % 5);
                y += p.size * ((zone - 1) / 5);
                size = p.size;
                atlas = &big;
            }
            const BoardLayout layout = MakeBoardLayout(size);
            return {layout, StampPicture(layout, *CutPicture(*atlas, x, y, size, size))};
        }
        // This records a failure without leaving the function, as a fatal assertion cannot be used
        // where a value is returned. The caller gets an empty board.
        ADD_FAILURE() << "no picture for " << key;
        return {};
    }
};

std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last field is added too. An empty text
    // therefore gives one empty field, not an empty list.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

float Number(const std::string& s) {
    float v = 0;
    // from_chars reads the decimal point the same way in every locale. A text that is no number
    // leaves v at 0.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::vector<StageBlock> ReadBlocks(const char* text) {
    const std::vector<std::string> p = Split(text, '|');
    // A block takes five fields: two whole numbers, x, y and the angle. An empty attribute splits
    // into one empty field, so it fails this check and gives no blocks.
    EXPECT_EQ(p.size() % 5, 0u) << text;
    std::vector<StageBlock> blocks;
    for (std::size_t i = 0; i + 4 < p.size(); i += 5) {
        blocks.push_back({std::stoi(p[i]), std::stoi(p[i + 1]), Number(p[i + 2]), Number(p[i + 3]),
                          std::stoi(p[i + 4])});
    }
    return blocks;
}

// The pointer refers into the given list, so it is valid only while that list lives unchanged. An
// unknown number gives nullptr.
const ShapeData* Find(const std::vector<CatalogShape>& shapes, int tileNum) {
    for (const CatalogShape& s : shapes) {
        if (s.tileNum == tileNum) {
            return &s.shape;
        }
    }
    return nullptr;
}

// Reads every stage back from the written catalog and places its solution the way the hint
// and easy mode do: catalog shape turned to the angle, pivot on the cell under the position.
TEST(StageGenTest, WrittenStagesSolveTheirPictures) {
    const Fixture f;
    const StageSetResult result = f.Generate(1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();

    pugi::xml_document doc;
    const std::string xml = StageInfoXml(result.stages);
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::vector<std::string> keys;
    std::map<std::string, std::string> spin, empties;
    for (const pugi::xml_node stage : doc.child("stageinfo").children("stage")) {
        const std::string key = stage.attribute("key").value();
        keys.push_back(key);
        spin[key] = stage.attribute("spin").value();
        empties[key] = stage.attribute("emptydata").value();
        const auto [layout, picture] = f.Board(key);
        const std::vector<StageBlock> tray = ReadBlocks(stage.attribute("data").value());
        const std::vector<StageBlock> hints = ReadBlocks(stage.attribute("hintdata").value());
        // The tray and the solution describe the same blocks index by index. The checks further
        // down read hints[i] for each tray block, so different lengths must stop the test here.
        ASSERT_EQ(tray.size(), hints.size()) << key;
        EXPECT_EQ(stage.attribute("blocknum").as_int(), static_cast<int>(tray.size())) << key;
        EXPECT_GE(tray.size(), 2u) << key;

        // A working copy for the replay: empty cells are switched off in it and the placed blocks
        // are counted in isFill.
        BoardCells board = picture;
        const std::vector<std::string> e = Split(empties[key], '|');
        // The fields are pairs of column and row. A stage without empty cells has an empty text,
        // which Split turns into one field, so the size is tested before anything is converted.
        for (std::size_t i = 0; e.size() >= 2 && i + 1 < e.size(); i += 2) {
            const Cell c{std::stoi(e[i]), std::stoi(e[i + 1])};
            ASSERT_TRUE(board.Contains(c.col, c.row)) << key;
            EXPECT_EQ(board.isAnswer[board.Index(c.col, c.row)], 1)
                << key << " empty cell off the picture";
            board.isActive[board.Index(c.col, c.row)] = 0;
        }
        for (const StageBlock& h : hints) {
            const ShapeData* shape = Find(f.shapes, h.tileNum);
            ASSERT_NE(shape, nullptr) << key << " shape " << h.tileNum;
            const ShapeData turned = TurnClockwise(*shape, StartingTurnSteps(h.rotateNum));
            BlockCells cells;
            // The stored position is a point on the board, which is first brought to the cell it
            // lies on. The anchor offsets for the same angle then place the turned shape around
            // that cell.
            const Cell pivot = TruncatedCell(layout, {h.xPos, h.yPos});
            LandingCells(board.View(), turned,
                         AnchorOffsets(turned.tileWidth, turned.tileHeight, h.rotateNum), pivot,
                         cells);
            for (const Cell c : cells.View()) {
                // Counting instead of setting a flag makes an overlap visible, as a cell covered
                // twice ends at 2.
                ++board.isFill[board.Index(c.col, c.row)];
            }
        }
        for (int i = 0; i < board.cols * board.rows; ++i) {
            // A cell is to be filled once if it belongs to the picture and has no empty cell on
            // it. Anything else must stay at 0, which catches blocks reaching outside the picture
            // or onto an empty cell.
            const bool playable = board.isAnswer[i] != 0 && board.isActive[i] != 0;
            EXPECT_EQ(board.isFill[i], playable ? 1 : 0)
                << key << " cell " << i % board.cols << "," << i / board.cols;
        }

        const float scale = stage.attribute("storageSize").as_float();
        EXPECT_GT(scale, 0.05f) << key;
        EXPECT_LE(scale, 0.85f) << key;
        const TrayRect rect;
        std::vector<TrayBox> boxes;
        for (std::size_t i = 0; i < tray.size(); ++i) {
            EXPECT_EQ(tray[i].tileNum, hints[i].tileNum) << key;
            EXPECT_EQ(tray[i].colorNum, hints[i].colorNum) << key;
            EXPECT_LT(tray[i].colorNum, 9) << key;
            // Where the player cannot turn blocks, a block has to lie in the tray at the angle it
            // has in the solution, or the stage could not be finished.
            if (spin[key] == "False") {
                EXPECT_EQ(tray[i].rotateNum, hints[i].rotateNum) << key;
            }
            // The footprint is taken at the tray angle and at the board's tile size, then shrunk
            // by the stage's storage scale and moved to the tray position.
            const TrayBox b = PlacedBox(BlockFootprint(*Find(f.shapes, tray[i].tileNum),
                                                       tray[i].rotateNum, layout.tileSize),
                                        {tray[i].xPos, tray[i].yPos}, scale);
            // The edges get half a unit of slack, as the positions read back are rounded to two
            // decimals.
            EXPECT_TRUE(b.left >= rect.left - 0.5f && b.right <= rect.right + 0.5f &&
                        b.bottom >= rect.bottom - 0.5f && b.top <= rect.top + 0.5f)
                << key << " block " << i << " outside the tray";
            // Each box is compared with those before it, so each pair is tested once. Two boxes
            // are apart when one ends before the other begins on either axis, and touching edges
            // count as apart.
            for (const TrayBox& o : boxes) {
                EXPECT_TRUE(b.left >= o.right || o.left >= b.right || b.bottom >= o.top ||
                            o.bottom >= b.top)
                    << key << " block " << i << " overlaps another in the tray";
            }
            boxes.push_back(b);
        }
    }
    // The comparison covers the order of the stages as well as their presence.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"1001", "1030", "4050", "10001|1", "10001|2", "10001|7"}));
    EXPECT_EQ(spin["1001"], "False");
    EXPECT_EQ(spin["1030"], "True");
    EXPECT_EQ(spin["10001|1"], "False");
    // Lone picture pixels can take no block, so they start under empty cells.
    EXPECT_NE(("|" + empties["1001"] + "|").find("|5|12|"), std::string::npos) << empties["1001"];
    // The added bars make the search match whole fields. Without them "7|10" would also be found
    // inside "17|10" or "7|101".
    EXPECT_NE(("|" + empties["10001|2"] + "|").find("|7|10|"), std::string::npos);
    // Two cells of column and row make four fields.
    EXPECT_EQ(Split(empties["4050"], '|').size(), 4u) << "late stages carry two empty cells";
}

// The game's own readers accept what the generator writes and read back the same values.
TEST(StageGenTest, GameReadersTakeTheWrittenCatalogs) {
    const Fixture f;
    const std::vector<GeneratedStage> stages = f.Generate(2).stages;
    const LoadResult<StageCatalog> read = ReadStageCatalog(StageInfoXml(stages));
    ASSERT_TRUE(read) << read.error();
    // Equal sizes, together with finding each generated key below, mean that the reader neither
    // dropped a stage nor added one.
    ASSERT_EQ(read.value().size(), stages.size());
    for (const GeneratedStage& g : stages) {
        const StageData* s = read.value().find(g.key);
        ASSERT_NE(s, nullptr) << g.key;
        EXPECT_NEAR(s->storageSize, g.storageSize, 1e-6) << g.key;
        EXPECT_EQ(s->useSpin, g.useSpin) << g.key;
        ASSERT_TRUE(s->BlockDataSet && s->hintDataSet) << g.key;
        ASSERT_EQ(s->BlockDataSet->size(), g.blocks.size()) << g.key;
        for (std::size_t i = 0; i < g.blocks.size(); ++i) {
            // Tray blocks and solution blocks go through the same checks, each generated block
            // paired with the one read back at the same index.
            for (const auto& [mine, theirs] : {std::pair{g.blocks[i], (*s->BlockDataSet)[i]},
                                               {g.hints[i], (*s->hintDataSet)[i]}}) {
                EXPECT_EQ(theirs.tileNum, mine.tileNum) << g.key;
                EXPECT_EQ(theirs.colorNum, mine.colorNum) << g.key;
                // Rounding to two decimals moves a position by up to 0.005; the tolerance is a
                // little wider to leave room for float error.
                EXPECT_NEAR(theirs.xPos, mine.xPos, 0.006) << g.key;
                EXPECT_NEAR(theirs.yPos, mine.yPos, 0.006) << g.key;
                EXPECT_EQ(theirs.rotateNum, mine.rotateNum) << g.key;
            }
        }
        // A stage without empty cells must read back as no list at all, not as an empty one. The
        // loop below tests the optional first, so it is not opened when it holds nothing.
        EXPECT_EQ(s->emptyDataSet.has_value(), !g.empties.empty()) << g.key;
        for (std::size_t i = 0; s->emptyDataSet && i < g.empties.size(); ++i) {
            EXPECT_EQ((*s->emptyDataSet)[i].xPos, g.empties[i].col) << g.key;
            EXPECT_EQ((*s->emptyDataSet)[i].yPos, g.empties[i].row) << g.key;
        }
    }
    const LoadResult<TileCatalog> tiles = ReadTileCatalog(TileInfoXml(ShippedShapes()));
    ASSERT_TRUE(tiles) << tiles.error();
    ASSERT_EQ(tiles.value().size(), ShippedShapes().size());
    for (const CatalogShape& shape : ShippedShapes()) {
        const TileData* t = tiles.value().find(shape.tileNum);
        ASSERT_NE(t, nullptr);
        // The tile read by the game is put back into a ShapeData, so that box and cell list are
        // compared in one step.
        EXPECT_EQ(ShapeData({t->tileWidth, t->tileHeight, t->activeTileSet}), shape.shape);
    }
}

TEST(StageGenTest, SameSeedSameCatalog) {
    const Fixture f;
    // Comparing the written text covers every value that reaches the catalog, including the order
    // of stages and blocks.
    const std::string first = StageInfoXml(f.Generate(5).stages);
    EXPECT_EQ(StageInfoXml(f.Generate(5).stages), first);
    EXPECT_NE(StageInfoXml(f.Generate(6).stages), first);
}

// Blocks are never mirrored, so mirror images are separate shapes and turns of one shape are not.
TEST(StageGenTest, ShippedShapesAreEveryPieceOnce) {
    const std::vector<CatalogShape> shapes = ShippedShapes();
    std::map<std::size_t, int> bySize;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // The number of a shape is its index, so adding a shape anywhere but at the end would
        // renumber those after it.
        EXPECT_EQ(shapes[i].tileNum, static_cast<int>(i));
        ++bySize[shapes[i].shape.activeTileSet.size()];
        // Each pair is compared once. A match would mean the same piece is listed in two turns.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(SameUpToTurns(shapes[i].shape, shapes[j].shape)) << i << " and " << j;
        }
    }
    // With mirror images apart there are 1, 2, 7 and 18 pieces of 2 to 5 cells. Among those of 4
    // cells, for example, L and S each count twice, beside the bar, the square and the T.
    EXPECT_EQ(bySize[2], 1);
    EXPECT_EQ(bySize[3], 2);
    EXPECT_EQ(bySize[4], 7);
    EXPECT_EQ(bySize[5], 18);
    std::string error;
    // Writing the shapes and parsing them again must give the same list, so no field is lost on
    // the way.
    EXPECT_EQ(ParseTileInfo(TileInfoXml(shapes), &error), shapes) << error;
}

// The shipped catalog file must be the one the generator makes.
TEST(StageGenTest, ShippedTileInfoIsCurrent) {
    const std::string path = std::string(TESSERA_SOURCE_ASSETS) + "/Resources/Xml/tileInfo.xml";
    // Skipping lets the suite run before the file has been written for the first time.
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << path << " not written yet";
    }
    // The text is compared as a whole, so a change to the shapes or to the layout of the XML needs
    // the file to be written again.
    EXPECT_EQ(ReadText(path), TileInfoXml(ShippedShapes()));
}

TEST(StageGenTest, CatalogErrorsAreOneLine) {
    struct Row {
        const char* xml;
        const char* error;
    };
    // Each row breaks one rule and expects the full message. In the 2x1 box the valid indices are
    // 0 and 1, so 2 is refused; in the 2x2 box cells 0 and 3 touch only at a corner, which does
    // not connect them. An empty x reads as 0, hence the box of 0x1.
    const Row tiles[] = {
        {"<tileinfo><info num='0' x='2' y='1' arr='0|1'/><info num='0' x='1' y='1' arr='0'/>"
         "</tileinfo>",
         "tileInfo: shape number 0 is used twice"},
        {"<tileinfo><info num='3' x='2' y='1' arr='0|2'/></tileinfo>",
         "tileInfo: shape 3: cell index 2 outside its 2x1 box"},
        {"<tileinfo><info num='1' x='2' y='2' arr='0|3'/></tileinfo>",
         "tileInfo: shape 1: cells are not connected"},
        {"<tileinfo><info num='1' x='2' y='1' arr='1|0'/></tileinfo>",
         "tileInfo: shape 1: cell indices are not ascending"},
        {"<tileinfo><info num='1' x='' y='1' arr='0'/></tileinfo>",
         "tileInfo: shape 1 has a box of 0x1"},
        {"<tileinfo></tileinfo>", "tileInfo: no shapes"},
        {"<tile", "tileInfo: not XML: Error parsing start element tag"},
    };
    for (const Row& r : tiles) {
        std::string error;
        EXPECT_FALSE(ParseTileInfo(r.xml, &error)) << r.xml;
        EXPECT_EQ(error, r.error);
    }
    const Row pictures[] = {
        {"<data>\n<img_atlas atlasCode='2'>\n<img key='1' w='5' h='5' x='a' y='0'/>"
         "</img_atlas></data>",
         "imgInfo:3: attribute \"x\" of picture \"1\" is not a whole number"},
        {"<data><img_atlas atlasCode='3'>\n<m key='10001' w='25' h='25' x='0' y='0' size='5'/>"
         "</img_atlas></data>",
         "imgInfo:2: attribute \"completeDivision\" of picture \"10001\" is missing"},
        {"<data><img_atlas atlasCode='3'><m key='10001' w='25' h='25' x='0' y='0' size='5' "
         "completeDivision='3,'/></img_atlas></data>",
         "imgInfo:1: \"completeDivision\" of picture \"10001\" is not a list of zone numbers"},
        {"<data><img_atlas atlasCode='2'><img key='1' w='5' h='5' x='0' y='0'/>\n"
         "<img key='1' w='5' h='5' x='0' y='0'/></img_atlas></data>",
         "imgInfo:2: key \"1\" is used twice"},
    };
    for (const Row& r : pictures) {
        std::string error;
        EXPECT_FALSE(ParseImgInfo(r.xml, &error)) << r.xml;
        EXPECT_EQ(error, r.error);
    }
    // Groups of other codes and non-"img" children of group 2 are skipped.
    const auto lenient = ParseImgInfo(
        "<data><img_atlas atlasCode='7'><img key='9'/></img_atlas><img_atlas atlasCode='2'>"
        "<note/><img key='1' w='5' h='5' x='0' y='0'/></img_atlas></data>",
        nullptr);
    ASSERT_TRUE(lenient);
    // The size is asserted first because front() needs an entry.
    ASSERT_EQ(lenient->size(), 1u);
    EXPECT_EQ(lenient->front().key, "1");
}

TEST(StageGenTest, TrayScaleIsTheLargestThatFits) {
    // The tray is 200 wide and 100 high, and LayoutTray below is given a gap of 16 between blocks.
    const TrayRect rect{-100, 100, -50, 50};
    const TrayBox box{-50, 50, -50, 50};  // 100 × 100 at scale 1
    struct Row {
        int blocks;
        std::optional<float> scale;
    };
    // Six blocks in one row would have to shrink to (200 - 5 * 16) / 6 = 20, while two rows of
    // three allow 42, so the better split must be found. For 200 blocks the gaps alone are too
    // much: at most 13 fit across and 7 down, which is 91.
    const Row rows[] = {
        {1, 0.85f},           // capped
        {3, 0.56f},           // 3 × 56 + 2 × 16 = 200
        {6, 0.42f},           // two rows: 2 × 42 + 16 = 100
        {200, std::nullopt},  // cannot fit at any scale
    };
    for (const Row& r : rows) {
        const std::vector<TrayBox> boxes(r.blocks, box);
        const auto placed = LayoutTray(boxes, rect, 16);
        // Both sides must agree on whether there is a layout before either value is read.
        ASSERT_EQ(placed.has_value(), r.scale.has_value()) << r.blocks;
        if (placed) {
            EXPECT_FLOAT_EQ(placed->storageSize, *r.scale) << r.blocks;
        }
    }
}

TEST(StageGenTest, NumbersUseAPointAndTwoDecimals) {
    // The rows cover dropped trailing zeros, rounding, and a small negative number that must come
    // out as "0" without a minus sign. 0.125 is exact in binary, so it is a true tie and shows
    // that ties round up here.
    const std::pair<float, const char*> rows[] = {
        {0.7f, "0.7"}, {-26.6667f, "-26.67"}, {100, "100"}, {-0.001f, "0"}, {0.125f, "0.13"}};
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(FormatNumber(value), text) << value;
    }
}

}  // namespace
}  // namespace tessera::stagegen
