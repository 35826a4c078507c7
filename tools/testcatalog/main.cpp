// tessera-testcatalog --out tests/data/catalog/Resources
//
// Writes the small test catalog: Xml/imgInfo.xml, Xml/tileInfo.xml, Xml/stageInfo.xml and the
// atlases Atlas/normal.png and Atlas/bigmap.png. Every picture is drawn below as a tiling, one
// letter per block, so its stage's solution covers its picture cells by construction; after
// writing, the files are read back with the game's readers and each solution is checked
// against the atlas pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/WholeFile.h"
#include "logic/MapCatalog.h"
#include "logic/StageCatalog.h"
#include "logic/TileCatalog.h"

namespace fs = std::filesystem;

namespace {

// ---- The content ---------------------------------------------------------------------------

struct Shape {
    int w;
    int h;
    std::vector<int> cells;  // column + row × w, row 0 at the bottom, ascending
};

// Shape number = index. No monomino: that is the empty cell's shape.
const std::vector<Shape> kShapes = {
    {2, 1, {0, 1}},           // 0 domino, lying
    {1, 2, {0, 1}},           // 1 domino, standing
    {3, 1, {0, 1, 2}},        // 2 straight three, lying
    {1, 3, {0, 1, 2}},        // 3 straight three, standing
    {2, 2, {0, 1, 2}},        // 4 corner: bottom pair and the top-left cell
    {2, 2, {0, 1, 2, 3}},     // 5 square
    {4, 1, {0, 1, 2, 3}},     // 6 straight four, lying
    {2, 3, {0, 1, 2, 4}},     // 7 L: bottom pair and the left column
    {3, 2, {0, 1, 2, 4}},     // 8 T: bottom row and the top middle cell
    {1, 5, {0, 1, 2, 3, 4}},  // 9 straight five, standing
    {2, 3, {0, 1, 2, 3, 4}},  // 10 P: two full rows and the top-left cell
    {3, 3, {1, 3, 4, 5, 7}},  // 11 plus
    {2, 2, {1, 2, 3}},        // 12 corner: top pair and the bottom-right cell
};

// A picture drawn top row first: "." transparent, "w" opaque white (both outside the
// picture), "#" a picture cell taken by an empty cell, any other letter a cell of that block.
struct Art {
    Art(std::vector<std::string> rows_, bool spin_ = false, std::map<char, int> trayTurn_ = {})
        : rows(std::move(rows_)), spin(spin_), trayTurn(std::move(trayTurn_)) {}

    // Each drawing has to be square: Board, ImgInfo and PictureCells all take the number of rows
    // as the side in both directions. A five-row drawing needs rows of five characters.
    std::vector<std::string> rows;
    bool spin;
    // Letters without an entry start unturned. The turn goes into the tray data only and leaves
    // the solution as drawn.
    std::map<char, int> trayTurn;  // starting turn in the tray, degrees
};

// Filled by position in the lists below, so the order of these fields decides which language each
// text lands in.
struct Names {
    std::string name, fr, es, de, ru, kr, ja;
};

struct Picture {
    std::string key;
    Names names;
    // Pictures must not overlap and must lie wholly inside the atlas, because Stamp writes at
    // these offsets without a bounds check.
    int x, y;  // top-left corner in the atlas
    Art art;
};

// NormalAtlas reaches the cup as kPictures[1], so a new picture belongs after it. Keys must not
// contain "|", since CheckCatalog cuts a stage key at the first bar.
const std::vector<Picture> kPictures = {
    {"1001",
     {"Kite", "Cerf-volant", "Cometa", "Drachen", "Змей", "연", "たこ"},
     0,
     0,
     {{"aa..w", ".bbb.", "c..d.", "c..dd", "c...."}}},
    {"1002",
     {"Cup", "Tasse", "Taza", "Tasse", "Чашка", "컵", "カップ"},
     6,
     0,
     {{"eeee..", "....f.", "gg..f.", "gg..fh", ".....h", "..ww.h"}}},
    {"1003",
     {"Boat", "Bateau", "Barco", "Boot", "Лодка", "배", "ふね"},
     13,
     0,
     {{"...m...", "..mmm..", "k.....#", "kk..n..", "kk..n..", "....nn.", ".ppppw."},
      true,
      {{'m', 90}, {'n', 180}}}},
    {"1004",
     {"Tree", "Arbre", "Árbol", "Baum", "Дерево", "나무", "き"},
     0,
     9,
     {{"q.......", "q..rr...", "q..rr.s.", "q....sss", "q.....s.", "..t.....", ".ttt....",
       "....uuw."}}},
    {"1005",
     {"House", "Maison", "Casa", "Haus", "Дом", "집", "いえ"},
     9,
     9,
     {{"vvvv.....", "........x", ".yy.....x", ".yy..zz.x", "......z..", "..A......", "..A......",
       "..AA.....", "w...BBBB."}}},
};
// Just large enough: the boat ends at column 13 + 7 = 20 and the house at row 9 + 9 = 18.
constexpr int kNormalAtlasWidth = 20;
constexpr int kNormalAtlasHeight = 18;

const std::string kBigMapKey = "10001";
const Names kBigMapNames = {"Garden", "Jardin", "Jardín", "Garten", "Сад", "정원", "にわ"};
constexpr int kZoneSide = 5;
constexpr int kBigMapSide = 5 * kZoneSide;
const std::string kCompleteDivision = "5,13,21";
// Zones with a stage; the others get a plain pattern.
const std::map<int, Art> kZoneArt = {
    {1, {{"aaa..", "....b", "cc..b", "cc...", "..ddw"}}},
    {2, {{"..e..", ".eee.", "..e..", "f...g", "f...g"}}},
    {3, {{"h....", "h.iii", "hh...", "..jj.", "..jj."}}},
};
// A zone stage without blocks, which cannot be entered.
const std::string kEmptyStageKey = "10001|4";

constexpr float kStorageSize = 0.6f;

// ---- Pixels --------------------------------------------------------------------------------

struct Rgba {
    // The defaults make a transparent pixel, which is what a new Image is filled with and what "."
    // stamps.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Compared with alpha included, so only fully opaque white lies outside the picture.
constexpr Rgba kWhite{255, 255, 255, 255};
// Opaque and not white, so an empty cell still counts as a picture cell in the atlas; the stage's
// emptydata is what takes it out of the solution.
constexpr Rgba kEmptyCellColour{120, 120, 120, 255};
// No entry may be white or transparent, or IsPictureCell would miss the blocks painted with it.
const std::array<Rgba, 6> kPalette = {{{230, 60, 60, 255},
                                       {60, 160, 230, 255},
                                       {250, 200, 40, 255},
                                       {80, 190, 90, 255},
                                       {170, 90, 210, 255},
                                       {240, 130, 40, 255}}};

// Pixels with y counted from the top, as in the atlas.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Image(int width, int height) : w(width), h(height), px(std::size_t(width * height)) {}
    // Rows are stored one after another from the top. The index is not checked, so callers keep x
    // below w and y below h.
    Rgba& at(int x, int y) { return px[std::size_t(y * w + x)]; }
    Rgba at(int x, int y) const { return px[std::size_t(y * w + x)]; }
};

bool IsPictureCell(Rgba c) {
    return c.a != 0 && !(c == kWhite);
}

// Copies the drawing with its top-left corner at (x0, y0). Rows and atlas both count from the top,
// so nothing is flipped here, unlike in BlocksOf.
void Stamp(Image& atlas, int x0, int y0, const Art& art) {
    std::map<char, Rgba> colours;
    for (std::size_t i = 0; i < art.rows.size(); ++i) {
        for (std::size_t j = 0; j < art.rows[i].size(); ++j) {
            const char c = art.rows[i][j];
            Rgba colour{};
            if (c == 'w') {
                colour = kWhite;
            } else if (c == '#') {
                colour = kEmptyCellColour;
            } else if (c != '.') {
                if (!colours.count(c)) {
                    // The right side of the assignment is evaluated first, so size() does not yet
                    // count the new letter: the first letter gets entry 0, and a seventh would get
                    // 6 % 6 = 0 again.
                    colours[c] = kPalette[colours.size() % kPalette.size()];
                }
                colour = colours[c];
            }
            // Transparent cells are written too, so a stamp replaces its whole area.
            atlas.at(x0 + int(j), y0 + int(i)) = colour;
        }
    }
}

// Zones without a stage: a diagonal pattern with a cell in every row and column.
void StampPattern(Image& atlas, int x0, int y0, int zone) {
    for (int y = 0; y < kZoneSide; ++y) {
        for (int x = 0; x < kZoneSide; ++x) {
            // Three neighbouring cells in a row or column give three different remainders, so one
            // of them matches. In zone 4 the top row is coloured at x = 2, since 2 + 0 + 4 = 6,
            // and the next row at x = 1 and x = 4.
            if ((x + y + zone) % 3 == 0) {
                atlas.at(x0 + x, y0 + y) = kPalette[std::size_t(zone) % kPalette.size()];
            }
        }
    }
}

bool SavePng(const Image& image, const fs::path& path) {
    // SDL_PIXELFORMAT_RGBA32 means the bytes r, g, b, a in that memory order on any endianness, so
    // the channels can be written one by one below.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.w, image.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    for (int y = 0; y < image.h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * w, so the row start has to come
        // from the pitch.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < image.w; ++x) {
            const Rgba c = image.at(x, y);
            row[4 * x + 0] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = c.a;
        }
    }
    // IMG_SavePNG returns 0 on success. The result is kept so that the surface is freed whether or
    // not saving worked.
    const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

std::optional<Image> LoadPng(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // The loader chooses the pixel format from the file, so the picture is converted to the byte
    // order the loop below reads. The conversion makes a new surface, and the loaded one can go at
    // once, even if the conversion failed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < image.h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < image.w; ++x) {
            image.at(x, y) = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

// ---- Board geometry ------------------------------------------------------------------------

struct Board {
    // n is the number of cells along one side of the board, three times the picture's side;
    // startRows is the number of board rows left free above the picture.
    int imgSize, n, startRows;
    float mapSize, tile;

    explicit Board(int size) : imgSize(size), n(3 * size) {
        // A picture of side 5 gives 15 cells a side, 2 free rows and a tile of 800 / 15 = 53.33
        // units; side 9 gives 27 cells, 5 free rows and 1200 / 27 = 44.44 units.
        startRows = size < 6 ? 2 : size == 6 ? 3 : size <= 8 ? 4 : 5;
        mapSize = size < 6    ? 800.f
                  : size == 6 ? 960.f
                  : size == 7 ? 1040.f
                  : size == 8 ? 1120.f
                              : 1200.f;
        tile = mapSize / float(n);
    }
    // Centres the picture across the board. For side 5, pixel column 0 lands on 15 / 2 - 5 / 2 = 7
    // - 2 = 5, both halves rounded down, so the picture takes columns 5 to 9.
    int Col(int px) const { return n / 2 - imgSize / 2 + px; }
    // Rows count upwards, as py does. For side 5 the picture takes rows 8 to 12, leaving rows 13
    // and 14 free above it.
    int Row(int py) const { return n - startRows - imgSize + py; }
    // Positions are measured from the middle of the board, so with 15 cells a side the centre of
    // column 7 is at 0.
    float CentreX(int col) const { return tile / 2 + tile * float(col) - mapSize / 2; }
    float CentreY(int row) const { return tile / 2 + tile * float(row) - mapSize / 2; }
    // Undoes CentreX. Rounding to the nearest cell absorbs what Decimal cut off: column 5 of a
    // side-5 board is written as -106.67, which gives about 4.9999 here and so 5 again.
    int ColAt(float x) const { return int(std::lround((x + mapSize / 2 - tile / 2) / tile)); }
    int RowAt(float y) const { return int(std::lround((y + mapSize / 2 - tile / 2) / tile)); }
};

// ---- Stages from the drawings --------------------------------------------------------------

struct Cell {
    int x, y;  // picture pixel, y from the bottom
    // Gives the ordering std::set needs and the equality used to compare covered cells with open
    // ones.
    auto operator<=>(const Cell&) const = default;
};

struct Block {
    char letter;
    std::vector<Cell> cells;
};

// Blocks in the order their first cell is met, top row first.
std::vector<Block> BlocksOf(const Art& art) {
    // Cells belong together by letter alone, touching or not; a letter used in two places makes
    // one block that Match will most likely find no shape for. The order found here also sets each
    // block's colour number and tray slot.
    std::vector<Block> blocks;
    const int h = int(art.rows.size());
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < int(art.rows[std::size_t(i)].size()); ++j) {
            const char c = art.rows[std::size_t(i)][std::size_t(j)];
            if (c == '.' || c == 'w' || c == '#') {
                continue;
            }
            auto it = std::find_if(blocks.begin(), blocks.end(),
                                   [c](const Block& b) { return b.letter == c; });
            if (it == blocks.end()) {
                blocks.push_back({c, {}});
                // push_back may move the vector's storage, so the iterator is taken afresh.
                it = blocks.end() - 1;
            }
            // Drawings run from the top and cells count from the bottom: in a five-row drawing,
            // row 0 becomes y = 4.
            it->cells.push_back({j, h - 1 - i});
        }
    }
    return blocks;
}

std::vector<Cell> EmptyCellsOf(const Art& art) {
    std::vector<Cell> cells;
    const int h = int(art.rows.size());
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < int(art.rows[std::size_t(i)].size()); ++j) {
            if (art.rows[std::size_t(i)][std::size_t(j)] == '#') {
                // The boat's "#" in row 2, column 6 of seven rows becomes the cell (6, 4).
                cells.push_back({j, h - 1 - i});
            }
        }
    }
    return cells;
}

struct Placed {
    int shape;
    Cell corner;  // lower-left of the bounding box
};

// Finds the catalog shape equal to the block exactly as drawn. No turning is tried, so each
// orientation used in a drawing needs its own entry in kShapes; a single cell matches nothing.
std::optional<Placed> Match(const Block& block) {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    for (const Cell& c : block.cells) {
        minX = std::min(minX, c.x), minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x), maxY = std::max(maxY, c.y);
    }
    const int w = maxX - minX + 1, h = maxY - minY + 1;
    std::vector<int> cells;
    for (const Cell& c : block.cells) {
        // Numbers the cell within the bounding box the way Shape::cells does. The kite's block d
        // has cells (3,2), (3,1) and (4,1), so its corner is (3,1) and its width 2, giving 2, 0
        // and 1.
        cells.push_back(c.x - minX + (c.y - minY) * w);
    }
    // The cells arrive top row first, while the catalog lists are ascending and vectors compare in
    // order.
    std::sort(cells.begin(), cells.end());
    for (std::size_t s = 0; s < kShapes.size(); ++s) {
        // The box must match as well as the list: the lying and the standing domino both have
        // cells 0 and 1.
        if (kShapes[s].w == w && kShapes[s].h == h && kShapes[s].cells == cells) {
            return Placed{int(s), {minX, minY}};
        }
    }
    return std::nullopt;
}

std::string Decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    std::string s = text;
    // Stops at the decimal point at the latest, so "100.00" becomes "100." and then "100" without
    // losing zeros of the whole part.
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    // Small negative values print as "-0.00", which the trimming leaves as "-0".
    return s == "-0" ? "0" : s;
}

struct StageText {
    std::string key;
    int blocks = 0;
    bool spin = false;
    // Flat lists in which "|" separates both fields and records: five fields per block in data and
    // hintdata (shape, colour, x, y, turn), two per cell in emptydata (column, row).
    std::string data, hintdata, emptydata;
};

// Turns a drawing into the stage's text fields: the letters are grouped into blocks, each is
// matched to a shape, then written once at its tray slot and once at its solved place. On an
// unknown shape it fills error and returns nothing.
std::optional<StageText> MakeStage(const std::string& key, const Art& art, std::string& error) {
    const Board board(int(art.rows.size()));
    const std::vector<Block> blocks = BlocksOf(art);
    StageText stage{key, int(blocks.size()), art.spin, {}, {}, {}};
    const auto add = [](std::string& text, const std::string& piece) {
        text += text.empty() ? piece : "|" + piece;
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::optional<Placed> placed = Match(blocks[i]);
        if (!placed) {
            error = "stage " + key + ": block '" + blocks[i].letter + "' has no catalog shape";
            return std::nullopt;
        }
        const Shape& shape = kShapes[std::size_t(placed->shape)];
        // A number for the stage data, starting again at 0 with the fifth block. It is independent
        // of the colour Stamp paints the block with.
        const int colour = int(i % 4);
        // Tray slots spread over x -400..400, alternately above and below the tray's middle,
        // which lies 780 UI units below the board's centre (the tray layer shares its origin).
        const float trayX = -400.f + 800.f * (float(i) + 0.5f) / float(blocks.size());
        // With four blocks, x runs -300, -100, 100, 300 while y goes -720, -840, -720, -840.
        const float trayY = i % 2 == 0 ? -720.f : -840.f;
        const auto turn = art.trayTurn.find(blocks[i].letter);
        const int trayTurn = turn == art.trayTurn.end() ? 0 : turn->second;
        add(stage.data, std::to_string(placed->shape) + "|" + std::to_string(colour) + "|" +
                            Decimal(trayX) + "|" + Decimal(trayY) + "|" + std::to_string(trayTurn));
        // The solution block's pivot is the centre of its anchor cell.
        const int col = board.Col(placed->corner.x + (shape.w - 1) / 2);
        // The anchor is the middle cell of the box, or the one left of or below the middle when a
        // side is even. CheckStage subtracts the same (side - 1) / 2, so the two must change
        // together.
        const int row = board.Row(placed->corner.y + (shape.h - 1) / 2);
        // The turn is 0 because shapes are matched as drawn. The kite's block a, with its corner
        // at (0,4), sits on column 5 and row 12 and is written as "0|0|-106.67|266.67|0".
        add(stage.hintdata, std::to_string(placed->shape) + "|" + std::to_string(colour) + "|" +
                                Decimal(board.CentreX(col)) + "|" + Decimal(board.CentreY(row)) +
                                "|0");
    }
    for (const Cell& c : EmptyCellsOf(art)) {
        // Empty cells are given as board cells, not as positions: the boat's (6,4) becomes
        // "13|14".
        add(stage.emptydata, std::to_string(board.Col(c.x)) + "|" + std::to_string(board.Row(c.y)));
    }
    return stage;
}

// ---- Catalog documents ---------------------------------------------------------------------

void AddNames(pugi::xml_node img, const Names& names) {
    img.append_attribute("name") = names.name.c_str();
    img.append_attribute("name_fr") = names.fr.c_str();
    img.append_attribute("name_es") = names.es.c_str();
    img.append_attribute("name_de") = names.de.c_str();
    img.append_attribute("name_ru") = names.ru.c_str();
    img.append_attribute("name_kr") = names.kr.c_str();
    img.append_attribute("name_ja") = names.ja.c_str();
}

// Adds the declaration and a comment ahead of the root element and returns the root. The returned
// node only refers into doc, so doc must outlive it.
pugi::xml_node Start(pugi::xml_document& doc, const char* root) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    doc.append_child(pugi::node_comment)
        .set_value(" Test catalog written by tools/testcatalog; see ../../README.md ");
    return doc.append_child(root);
}

std::string Text(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::string ImgInfo() {
    pugi::xml_document doc;
    pugi::xml_node data = Start(doc, "data");
    pugi::xml_node normal = data.append_child("img_atlas");
    normal.append_attribute("atlasCode") = "2";
    for (const Picture& p : kPictures) {
        pugi::xml_node img = normal.append_child("img");
        img.append_attribute("key") = p.key.c_str();
        AddNames(img, p.names);
        // Width and height both come from the number of rows, which holds only for square
        // drawings.
        img.append_attribute("w") = int(p.art.rows.size());
        img.append_attribute("h") = int(p.art.rows.size());
        img.append_attribute("x") = p.x;
        img.append_attribute("y") = p.y;
    }
    pugi::xml_node big = data.append_child("img_atlas");
    big.append_attribute("atlasCode") = "3";
    pugi::xml_node img = big.append_child("img");
    img.append_attribute("key") = kBigMapKey.c_str();
    AddNames(img, kBigMapNames);
    img.append_attribute("w") = kBigMapSide;
    img.append_attribute("h") = kBigMapSide;
    img.append_attribute("x") = 0;
    img.append_attribute("y") = 0;
    // The side of one zone, where w and h cover the whole map; CheckCatalog uses it to find a
    // zone's pixels.
    img.append_attribute("size") = kZoneSide;
    img.append_attribute("completeDivision") = kCompleteDivision.c_str();
    return Text(doc);
}

std::string TileInfo() {
    pugi::xml_document doc;
    pugi::xml_node root = Start(doc, "tileinfo");
    for (std::size_t s = 0; s < kShapes.size(); ++s) {
        std::string arr;
        for (const int c : kShapes[s].cells) {
            arr += (arr.empty() ? "" : "|") + std::to_string(c);
        }
        pugi::xml_node info = root.append_child("info");
        // The position in kShapes is the shape's number, the same one Match puts into the stage
        // data, so both follow if the list is reordered.
        info.append_attribute("num") = int(s);
        info.append_attribute("x") = kShapes[s].w;
        info.append_attribute("y") = kShapes[s].h;
        info.append_attribute("arr") = arr.c_str();
    }
    return Text(doc);
}

std::optional<std::string> StageInfo(std::string& error) {
    std::vector<StageText> stages;
    for (const Picture& p : kPictures) {
        std::optional<StageText> s = MakeStage(p.key, p.art, error);
        if (!s) {
            return std::nullopt;
        }
        stages.push_back(*s);
    }
    // The map is walked in ascending order of zone, so the stages come out in the same order on
    // each run.
    for (const auto& [zone, art] : kZoneArt) {
        std::optional<StageText> s = MakeStage(kBigMapKey + "|" + std::to_string(zone), art, error);
        if (!s) {
            return std::nullopt;
        }
        stages.push_back(*s);
    }
    // Its empty solution has nothing to compare with the atlas, which is why CheckCatalog passes
    // over stages without hint data.
    stages.push_back({kEmptyStageKey, 0, false, "", "", ""});

    pugi::xml_document doc;
    pugi::xml_node root = Start(doc, "stageinfo");
    for (const StageText& s : stages) {
        pugi::xml_node stage = root.append_child("stage");
        stage.append_attribute("key") = s.key.c_str();
        stage.append_attribute("blocknum") = s.blocks;
        // The temporary string lives until the end of this statement, and pugixml copies the text
        // on assignment.
        stage.append_attribute("storageSize") = Decimal(kStorageSize).c_str();
        stage.append_attribute("spin") = s.spin ? "True" : "False";
        stage.append_attribute("data") = s.data.c_str();
        stage.append_attribute("hintdata") = s.hintdata.c_str();
        stage.append_attribute("emptydata") = s.emptydata.c_str();
    }
    return Text(doc);
}

Image NormalAtlas() {
    Image atlas(kNormalAtlasWidth, kNormalAtlasHeight);
    // All stamping has to come before the single pixel set below, or the cup's own stamp would
    // paint over it.
    for (const Picture& p : kPictures) {
        Stamp(atlas, p.x, p.y, p.art);
    }
    // A half-transparent white pixel still makes a picture cell: the bottom cell of block h.
    atlas.at(kPictures[1].x + 5, kPictures[1].y + 5) = {255, 255, 255, 128};
    return atlas;
}

Image BigMapAtlas() {
    Image atlas(kBigMapSide, kBigMapSide);
    for (int zone = 1; zone <= 25; ++zone) {
        // Zones count from 1, left to right and from the top row down: zone 7 starts at x = 5 * (6
        // % 5) = 5 and y = 5 * (6 / 5) = 5. CheckCatalog repeats this sum and must agree with it.
        const int x0 = kZoneSide * ((zone - 1) % 5), y0 = kZoneSide * ((zone - 1) / 5);
        const auto art = kZoneArt.find(zone);
        if (art != kZoneArt.end()) {
            Stamp(atlas, x0, y0, art->second);
        } else {
            StampPattern(atlas, x0, y0, zone);
        }
    }
    return atlas;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    // Binary mode keeps line ends as they are, so the files have the same bytes on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// ---- The check -----------------------------------------------------------------------------

// The picture cells of one picture or zone, from the atlas.
std::set<Cell> PictureCells(const Image& atlas, int x0, int y0, int side) {
    std::set<Cell> cells;
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            // Reads the area upside down so that py = 0 is the bottom row, matching Cell and the
            // board's rows.
            if (IsPictureCell(atlas.at(x0 + px, y0 + side - 1 - py))) {
                cells.insert({px, py});
            }
        }
    }
    return cells;
}

// Returns an empty string when the stage holds together, otherwise a message starting with its
// key. The caller must make sure hintDataSet is present, as it is read without a test.
std::string CheckStage(const std::string& key, const StageData& stage, const TileCatalog& tiles,
                       const std::set<Cell>& picture, int side) {
    const Board board(side);
    for (int i = 0; i < side; ++i) {
        const auto inRow = [&](const Cell& c) { return c.y == i; };
        const auto inCol = [&](const Cell& c) { return c.x == i; };
        if (std::none_of(picture.begin(), picture.end(), inRow) ||
            std::none_of(picture.begin(), picture.end(), inCol)) {
            return key + ": row or column " + std::to_string(i) + " has no picture cell";
        }
    }
    std::set<Cell> open = picture;
    if (stage.emptyDataSet) {
        for (const StageData::EmptyData& e : *stage.emptyDataSet) {
            // Subtracting the board place of pixel (0,0) brings the cell back to picture
            // coordinates: for the boat, (13, 14) - (7, 10) = (6, 4).
            open.erase({e.xPos - board.Col(0), e.yPos - board.Row(0)});
        }
    }
    std::set<Cell> covered;
    for (const StageData::BlockData& b : *stage.hintDataSet) {
        const TileData* shape = tiles.find(b.tileNum);
        if (shape == nullptr) {
            return key + ": shape " + std::to_string(b.tileNum) + " is not in the catalog";
        }
        // Goes from the pivot back to the left column of the bounding box, undoing the anchor
        // offset from MakeStage; the next line does the same for the bottom row.
        const int anchorCol = board.ColAt(b.xPos) - (shape->tileWidth - 1) / 2;
        const int anchorRow = board.RowAt(b.yPos) - (shape->tileHeight - 1) / 2;
        for (const int index : shape->activeTileSet) {
            const Cell c{anchorCol + index % shape->tileWidth - board.Col(0),
                         anchorRow + index / shape->tileWidth - board.Row(0)};
            // Fails for a cell that is outside the picture or declared empty, and, through the
            // failed insert, for one that another block already covers.
            if (!open.count(c) || !covered.insert(c).second) {
                return key + ": the solution covers (" + std::to_string(c.x) + "," +
                       std::to_string(c.y) + ") wrongly";
            }
        }
    }
    // Every covered cell is known to be open by now, so a difference can only be a gap.
    if (covered != open) {
        return key + ": the solution leaves picture cells uncovered";
    }
    return {};
}

std::string CheckCatalog(const fs::path& out) {
    // A file that cannot be read is passed on as empty text, leaving it to the catalog reader to
    // report.
    const auto maps = ReadMapCatalog(eng::read_whole_file(out / "Xml/imgInfo.xml").value_or(""),
                                     SystemLanguage::English);
    const auto tiles = ReadTileCatalog(eng::read_whole_file(out / "Xml/tileInfo.xml").value_or(""));
    const auto stages =
        ReadStageCatalog(eng::read_whole_file(out / "Xml/stageInfo.xml").value_or(""));
    // The first error found is returned; value() is used only once all three catalogs have been
    // read without one.
    for (const std::string* e : {&maps.error(), &tiles.error(), &stages.error()}) {
        if (!e->empty()) {
            return *e;
        }
    }
    const std::optional<Image> normal = LoadPng(out / "Atlas/normal.png");
    const std::optional<Image> big = LoadPng(out / "Atlas/bigmap.png");
    if (!normal || !big) {
        return "cannot read the atlases back";
    }
    for (const auto& [key, stage] : stages.value()) {
        if (!stage.hintDataSet) {
            continue;
        }
        // Ordinary keys have no bar, and substr then takes the whole key. For "10001|3" the map is
        // "10001" and the zone 3.
        const std::size_t bar = key.find('|');
        const MapData* map = maps.value().find(key.substr(0, bar));
        if (map == nullptr) {
            return key + ": no picture";
        }
        std::set<Cell> picture;
        int side = map->width;
        if (map->bigMap) {
            const int zone = std::stoi(key.substr(bar + 1));
            side = map->size;
            picture = PictureCells(*big, map->xPos + side * ((zone - 1) % 5),
                                   map->yPos + side * ((zone - 1) / 5), side);
        } else {
            picture = PictureCells(*normal, map->xPos, map->yPos, side);
        }
        if (std::string fault = CheckStage(key, stage, tiles.value(), picture, side);
            !fault.empty()) {
            return fault;
        }
    }
    return {};
}

int Usage() {
    std::fputs("usage: tessera-testcatalog --out DIR\n", stderr);
    // Wrong arguments end with 2, failures while building, writing or checking with 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--out") {
        return Usage();
    }
    const fs::path out = argv[2];
    std::string error;
    // Built before any directory is made, so a drawing with an unknown shape stops the run with
    // nothing written.
    const std::optional<std::string> stageInfo = StageInfo(error);
    if (!stageInfo) {
        std::fprintf(stderr, "tessera-testcatalog: %s\n", error.c_str());
        return 1;
    }
    // Directories that already exist are fine; any other failure throws.
    fs::create_directories(out / "Xml");
    fs::create_directories(out / "Atlas");
    // The chain stops at the first file that fails, and those already written stay in place.
    const bool written = WriteFile(out / "Xml/imgInfo.xml", ImgInfo()) &&
                         WriteFile(out / "Xml/tileInfo.xml", TileInfo()) &&
                         WriteFile(out / "Xml/stageInfo.xml", *stageInfo) &&
                         SavePng(NormalAtlas(), out / "Atlas/normal.png") &&
                         SavePng(BigMapAtlas(), out / "Atlas/bigmap.png");
    if (!written) {
        std::fprintf(stderr, "tessera-testcatalog: cannot write into %s\n", out.c_str());
        return 1;
    }
    // Works from the files on disk rather than the data in memory, so mistakes in writing or
    // reading them show up too. A failed check leaves the files there to be looked at.
    if (std::string fault = CheckCatalog(out); !fault.empty()) {
        std::fprintf(stderr, "tessera-testcatalog: check failed: %s\n", fault.c_str());
        return 1;
    }
    std::printf("tessera-testcatalog: wrote and checked the catalog in %s\n", out.c_str());
    return 0;
}
