/*
 * Checks puzzle stages on paper and then plays them with finger commands, reporting problems as
 * text, where an empty string or list means success. The catalogs and atlases are loaded once into
 * a StageContent, from which the boards, solution cells and tray layout of a stage are worked out
 * and checked without a running game. StagePlayer sends command lines to a runner and rebuilds its
 * picture of the game, state_, from the answer to "dump game". Each gesture refreshes that state
 * first and again after the finger lifts, so positions read before a gesture are stale after it.
 * Solving a block means parking and turning it when its cells differ from the solution's, dragging
 * it to the target cell and comparing the covered cells with the catalog.
 */
#include "support/StagePlayer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/View.h"
#include "engine/WholeFile.h"
#include "engine/sdl/ImageFiles.h"
#include "game/play/GameLayout.h"
#include "logic/BoardText.h"
#include "logic/Landing.h"
#include "logic/PictureBoard.h"
#include "support/BoardTextParse.h"

namespace tessera::stagecheck {

namespace {

using eng::Vec2;

// A block picked up from the tray jumps this far above the finger, in UI units.
constexpr float kTrayLift = 0.6f / eng::View::world_per_ui;
// Pixels past the drag threshold (10) that start a drag.
constexpr float kBeginStep = 16;
// The finger drags the handle along its ring, this fraction of its width from its centre.
constexpr float kRingMiddle = 0.4375f;
// Most cells a problem list names for one rule before summing up the rest.
constexpr int kCellsNamed = 4;

std::string CellText(Cell c) {
    return "(" + std::to_string(c.col) + ", " + std::to_string(c.row) + ")";
}

// Row by row from the bottom, as the game lists cells.
bool CellLess(Cell a, Cell b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
}

// Takes the list by value so that sorting leaves the caller's order alone. An empty list reads
// "nothing", which keeps messages such as "covers nothing instead of (3, 4)" whole.
std::string CellsText(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end(), CellLess);
    std::string text;
    for (const Cell c : cells) {
        text += (text.empty() ? "" : " ") + CellText(c);
    }
    return text.empty() ? "nothing" : text;
}

// Compares the two lists as unordered collections by sorting copies of both. A repeated cell
// counts: (1, 1) (1, 1) differs from a single (1, 1).
bool SameCells(std::vector<Cell> a, std::vector<Cell> b) {
    std::sort(a.begin(), a.end(), CellLess);
    std::sort(b.begin(), b.end(), CellLess);
    return a == b;
}

// Fixed notation with three decimals, so that a coordinate put into a command line never turns
// into an exponent form; 0.5 becomes "0.500".
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

std::string PointText(Vec2 p) {
    return Number(p.x) + " " + Number(p.y);
}

bool IsQuarterTurn(int degrees) {
    return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270;
}

// The angle a block shows for a catalog angle: other values leave it unturned.
int ShownAngle(int degrees) {
    // For example 270 stays 270, while 45, 360 and -90 all become 0, because IsQuarterTurn accepts
    // just the four values from 0 to 270.
    return IsQuarterTurn(degrees) ? degrees : 0;
}

ShapeData ShapeOf(const TileData& t) {
    return {t.tileWidth, t.tileHeight, t.activeTileSet};
}

// The cells of a shape relative to the cell under its pivot.
std::vector<Cell> RelativeCells(const ShapeData& shape, int angle) {
    // The first call writes into a buffer of kMaxBlockCells cells and returns how many the shape
    // covers. If that count is larger than the buffer, the buffer grows and the call is repeated;
    // the final resize cuts the unused tail, which would otherwise pass for cells at (0, 0).
    std::vector<Cell> cells(kMaxBlockCells);
    const Cell offsets = AnchorOffsets(shape.tileWidth, shape.tileHeight, angle);
    const int n = CoveredCells(shape, offsets, {0, 0}, cells);
    if (n > static_cast<int>(cells.size())) {
        cells.resize(n);
        CoveredCells(shape, offsets, {0, 0}, cells);
    }
    cells.resize(n);
    return cells;
}

// The game's boards are this many pictures wide (its maxTileNum).
constexpr int kPicturesAcross = 3;

// Collects cell problems of one kind and names only the first few.
class CellList {
  public:
    explicit CellList(std::string what) : what_(std::move(what)) {}
    // The count is appended when it is above one, so a cell covered twice reads "(3, 4) ×2" and an
    // uncovered one just "(3, 4)". Cells past the first kCellsNamed raise the total without being
    // named.
    void Add(Cell c, int count) {
        if (static_cast<int>(named_.size()) < kCellsNamed) {
            named_.push_back(CellText(c) + (count > 1 ? " ×" + std::to_string(count) : ""));
        }
        ++total_;
    }
    // Adds one line for the whole kind of problem, or none if no cell was added. With six cells
    // the line names four and ends in "and 2 more".
    void Report(std::vector<std::string>& problems) const {
        if (total_ == 0) {
            return;
        }
        std::string text = what_ + ":";
        for (const auto& n : named_) {
            text += " " + n;
        }
        if (total_ > kCellsNamed) {
            text += " and " + std::to_string(total_ - kCellsNamed) + " more";
        }
        problems.push_back(text);
    }

  private:
    std::string what_;
    std::vector<std::string> named_;
    int total_ = 0;
};

// The corners of a block waiting in the tray, in canvas units: its unturned element of
// `scale` × its box, turned about its pivot.
std::array<Vec2, 4> TrayCorners(const TileData& shape, const StageData::BlockData& place,
                                float tileSize, float scale) {
    // The box is measured from the pivot, so its corners run from -p to 1 - p times its size.
    // Turning them with the sine and cosine about that pivot is counter-clockwise with y upwards:
    // at 90 degrees a corner at (10, 0) goes to (0, 10). Adding boardCentre changes a position
    // relative to the board into one on the canvas, where the tray panel is given.
    const float w = shape.tileWidth * tileSize * scale;
    const float h = shape.tileHeight * tileSize * scale;
    const Pivot p = PivotOf(shape.tileWidth, shape.tileHeight);
    const float a = ShownAngle(place.rotateNum) * std::numbers::pi_v<float> / 180;
    const Vec2 at = Vec2{place.xPos, place.yPos} + GameLayout::boardCentre;
    std::array<Vec2, 4> corners;
    const Vec2 local[4] = {{-p.x * w, -p.y * h},
                           {(1 - p.x) * w, -p.y * h},
                           {(1 - p.x) * w, (1 - p.y) * h},
                           {-p.x * w, (1 - p.y) * h}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = at + Vec2{local[i].x * std::cos(a) - local[i].y * std::sin(a),
                               local[i].x * std::sin(a) + local[i].y * std::cos(a)};
    }
    return corners;
}

void CheckTray(const StageContent& content, const StageData& stage, float tileSize,
               std::vector<std::string>& problems) {
    const auto& blocks = *stage.BlockDataSet;
    const Vec2 half = GameLayout::trayPanelSize * 0.5f;
    const Vec2 lo = GameLayout::trayPanelCentre - half, hi = GameLayout::trayPanelCentre + half;
    // Half a unit of play, so that rounding in the sine and cosine does not report a block that
    // exactly touches the panel's edge.
    constexpr float slack = 0.5f;
    // Cell squares in the tray, canvas units, to find blocks lying on each other.
    std::vector<std::vector<Vec2>> squares(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const TileData* shape = content.tiles.find(blocks[i].tileNum);
        if (shape == nullptr) {
            // A block of unknown shape keeps an empty list of squares and so overlaps nothing
            // below; CheckStageContent has already reported it by then.
            continue;
        }
        for (const Vec2 c : TrayCorners(*shape, blocks[i], tileSize, stage.storageSize)) {
            if (c.x < lo.x - slack || c.y < lo.y - slack || c.x > hi.x + slack ||
                c.y > hi.y + slack) {
                problems.push_back("block " + std::to_string(i) + " (shape " +
                                   std::to_string(blocks[i].tileNum) + ") at (" +
                                   Number(blocks[i].xPos) + ", " + Number(blocks[i].yPos) +
                                   ") sticks out of the tray panel");
                // One corner outside is enough: without this a block hanging over an edge with two
                // corners would be reported twice.
                break;
            }
        }
        const int angle = ShownAngle(blocks[i].rotateNum);
        // The corners above turn the unturned box, but the cells come from shape data that are
        // turned first and then given the pivot offsets of the same angle. Both steps must use one
        // angle, or the cells shift against the pivot.
        const ShapeData turned = TurnClockwise(ShapeOf(*shape), StartingTurnSteps(angle));
        const float step = tileSize * stage.storageSize;
        for (const Cell c : RelativeCells(turned, angle)) {
            // These centres leave out boardCentre, unlike the corners above. That is harmless
            // because they are compared just with each other, and a shift common to all of them
            // cancels out.
            squares[i].push_back(
                Vec2{blocks[i].xPos + c.col * step, blocks[i].yPos + c.row * step});
        }
    }
    // Two squares overlap when their centres are closer than one side on both axes. Taking the
    // slack off lets neighbours touch: with a step of 20 the limit is 19.5, so blocks lying edge
    // to edge, 20 apart, pass.
    const float side = tileSize * stage.storageSize - slack;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
            const bool overlap = std::any_of(squares[i].begin(), squares[i].end(), [&](Vec2 a) {
                return std::any_of(squares[j].begin(), squares[j].end(), [&](Vec2 b) {
                    return std::abs(a.x - b.x) < side && std::abs(a.y - b.y) < side;
                });
            });
            if (overlap) {
                problems.push_back("blocks " + std::to_string(i) + " and " + std::to_string(j) +
                                   " lie on each other in the tray");
            }
        }
    }
}

// A missing element or a value that is no number throws a Json::exception, which
// GameState::FromDump turns into its error text.
Cell CellOfJson(const Json& j) {
    return {j.at(0).get<int>(), j.at(1).get<int>()};
}

Vec2 PointOfJson(const Json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}

}  // namespace

// --- content -----------------------------------------------------------------------------

std::string StageRef::ProgressKey() const {
    // The game's stored progress is looked up under this key, with "_" where the catalog key has
    // "|": picture 12, zone 3 is "12|3" in the catalog and "12_3" here. Zone 0 stands for a
    // picture without zones.
    return zone > 0 ? mapKey + "_" + std::to_string(zone) : mapKey;
}

// Stops at the first file that cannot be read or parsed and returns none with that one reason, so
// a returned content has all three catalogs and both atlases.
std::optional<StageContent> LoadStageContent(const std::filesystem::path& assets,
                                             std::string& error) {
    const std::filesystem::path xml = assets / "Resources" / "Xml";
    // Reads one catalog file with its reader into `into`; false, with `error`, when it cannot.
    const auto load = [&](const char* name, auto reader, auto& into) {
        const auto text = eng::read_whole_file(xml / name);
        if (!text) {
            error = (xml / name).string() + " cannot be read";
            return false;
        }
        auto catalog = reader(*text);
        if (!catalog) {
            error = catalog.error();
            return false;
        }
        // Reached after the reader has succeeded, so a failed read leaves the target as it was.
        into = std::move(catalog).value();
        return true;
    };
    StageContent content;
    if (!load(
            "imgInfo.xml",
            [](std::string_view t) { return ReadMapCatalog(t, SystemLanguage::English); },
            content.maps) ||
        !load("tileInfo.xml", ReadTileCatalog, content.tiles) ||
        !load("stageInfo.xml", ReadStageCatalog, content.stages)) {
        return std::nullopt;
    }
    const std::filesystem::path atlas = assets / "Resources" / "Atlas";
    for (auto [name, texture] : {std::pair{"normal.png", &content.normalAtlas},
                                 std::pair{"bigmap.png", &content.bigMapAtlas}}) {
        std::string why;
        *texture = eng::sdl::load_texture((atlas / name).string(), &why);
        if (!*texture) {
            error = (atlas / name).string() + ": " + why;
            return std::nullopt;
        }
    }
    return content;
}

std::optional<StageRef> ParseStageKey(const std::string& key) {
    // Without a bar this is npos, and the substr below then takes the whole key as the picture's
    // part.
    const auto bar = key.find('|');
    StageRef ref{key, key.substr(0, bar), 0};
    int number = 0;
    const std::string& map = ref.mapKey;
    const auto r = std::from_chars(map.data(), map.data() + map.size(), number);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer must be checked too: "12a" would otherwise pass as 12. Empty, zero and negative
    // numbers are refused as well.
    if (map.empty() || r.ec != std::errc() || r.ptr != map.data() + map.size() || number <= 0) {
        return std::nullopt;
    }
    if (bar != std::string::npos) {
        const std::string zone = key.substr(bar + 1);
        const auto z = std::from_chars(zone.data(), zone.data() + zone.size(), ref.zone);
        // This is just the outer limit for a zone number; how many zones a particular map has is
        // checked in BuildStageBoard. "12|0", "12|26" and "12|" all fail here.
        if (z.ec != std::errc() || z.ptr != zone.data() + zone.size() || ref.zone < 1 ||
            ref.zone > 25) {
            return std::nullopt;
        }
    }
    return ref;
}

// Leaves out, without a message, stages that have no blocks and stages whose key ParseStageKey
// refuses. MissingStages is the check that reports gaps.
std::vector<StageRef> PlayableStages(const StageContent& content) {
    std::vector<StageRef> list;
    for (const auto& [key, stage] : content.stages) {
        if (stage.BlockDataSet && !stage.BlockDataSet->empty()) {
            if (auto ref = ParseStageKey(key)) {
                list.push_back(*ref);
            }
        }
    }
    return list;
}

std::optional<StageBoard> BuildStageBoard(const StageContent& content, const StageRef& stage,
                                          std::string& error) {
    const StageData* data = content.stages.find(stage.key);
    const MapData* map = content.maps.find(stage.mapKey);
    if (data == nullptr) {
        error = "not in the stage catalog";
        return std::nullopt;
    }
    if (map == nullptr) {
        error = "picture " + stage.mapKey + " is not in the picture catalog";
        return std::nullopt;
    }
    // The key and the picture must agree: a big map is played zone by zone and needs a zone, while
    // a normal picture must not have one. The code below relies on this when it computes the
    // zone's column and row from zone - 1.
    if (map->bigMap != (stage.zone > 0)) {
        error = map->bigMap ? "names a big map without a zone" : "names a zone of a normal picture";
        return std::nullopt;
    }
    int x = map->xPos, y = map->yPos, size = map->width;
    const eng::Texture* atlas = map->bigMap ? content.bigMapAtlas.get() : content.normalAtlas.get();
    if (map->bigMap) {
        if (stage.zone > map->ZoneCount()) {
            error = "zone " + std::to_string(stage.zone) + " does not exist";
            return std::nullopt;
        }
        // Zones are numbered from 1, five to a row. Zone 7 gives 6 % 5 = 1 and 6 / 5 = 1, so its
        // square starts one zone size to the right and one down from the map's own corner in
        // catalog coordinates.
        x += map->size * ((stage.zone - 1) % 5);
        y += map->size * ((stage.zone - 1) / 5);
        size = map->size;
    }
    // Checks the whole square before any pixel is read, so the loop below needs no test of its
    // own.
    if (atlas == nullptr || x < 0 || y < 0 || x + size > atlas->width() ||
        y + size > atlas->height()) {
        error = "the picture lies outside its atlas";
        return std::nullopt;
    }
    std::vector<Rgba8> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // The catalog's y and get_pixel's row run in opposite directions. In an atlas 1024
            // high, a picture of size 20 at y = 100 occupies rows 1024 - 20 - 100 = 904 to 923,
            // and py = 0 reads row 904. The pixels are thus collected in get_pixel's row order.
            const eng::Rgba8 p = atlas->get_pixel(x + px, atlas->height() - size - y + py);
            pixels.push_back({p.r, p.g, p.b, p.a});
        }
    }
    PictureBoard picture =
        BuildPictureBoard(pixels, size, kPicturesAcross, GameLayout::boardPlayArea);
    StageBoard board{picture.layout, std::move(picture.cells), {}};
    // An empty cell takes its board cell out of play, whether or not the picture covers it.
    // Entries outside the board are skipped, as they have no index, and do not appear in
    // emptyCells either.
    for (const auto& e : data->emptyDataSet.value_or(std::vector<StageData::EmptyData>{})) {
        if (board.cells.Contains(e.xPos, e.yPos)) {
            board.cells.isActive[board.cells.Index(e.xPos, e.yPos)] = 0;
            board.emptyCells.push_back({e.xPos, e.yPos});
        }
    }
    return board;
}

// Turns the shape, finds the cell its pivot position falls into and shifts the relative cells
// there. Nothing is cut off at the board's edge, so callers that index a board with the result
// must test Contains first.
std::vector<Cell> PlacedCells(const BoardLayout& layout, const TileData& shape,
                              const StageData::BlockData& place) {
    const int angle = ShownAngle(place.rotateNum);
    const ShapeData turned = TurnClockwise(ShapeOf(shape), StartingTurnSteps(angle));
    const Cell pivot = TruncatedCell(layout, {place.xPos, place.yPos});
    std::vector<Cell> cells = RelativeCells(turned, angle);
    for (Cell& c : cells) {
        c = {pivot.col + c.col, pivot.row + c.row};
    }
    return cells;
}

// Faults that make further checks meaningless return at once with a single message; the rest are
// gathered, so one run shows everything that is wrong with a stage.
std::vector<std::string> CheckStageContent(const StageContent& content, const StageRef& stage) {
    const StageData* data = content.stages.find(stage.key);
    if (data == nullptr) {
        return {"not in the stage catalog"};
    }
    if (!data->BlockDataSet || data->BlockDataSet->empty() || !data->hintDataSet) {
        return {"has no blocks"};
    }
    std::string error;
    const auto board = BuildStageBoard(content, stage, error);
    if (!board) {
        return {error};
    }
    std::vector<std::string> problems;
    const auto& blocks = *data->BlockDataSet;
    const auto& solution = *data->hintDataSet;
    const BoardCells& cells = board->cells;
    std::vector<int> cover(cells.isFill.size(), 0);
    // Cleared when a solution shape is unknown. Its cells cannot be counted then, and the coverage
    // check would report holes that are merely a result of the missing shape.
    bool shapesKnown = true;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::string name = "block " + std::to_string(i);
        const StageData::BlockData& b = blocks[i];
        const StageData::BlockData& s = solution[i];
        const TileData* shape = content.tiles.find(s.tileNum);
        if (content.tiles.find(b.tileNum) == nullptr) {
            problems.push_back(name + ": shape " + std::to_string(b.tileNum) +
                               " is not in the shape catalog");
        }
        if (b.tileNum != s.tileNum) {
            problems.push_back(name + " is shape " + std::to_string(b.tileNum) +
                               " but its solution is shape " + std::to_string(s.tileNum));
        }
        if (shape == nullptr) {
            shapesKnown = false;
            // When both numbers are equal, the starting block's message above has already named
            // the missing shape.
            if (s.tileNum != b.tileNum) {
                problems.push_back(name + ": solution shape " + std::to_string(s.tileNum) +
                                   " is not in the shape catalog");
            }
            continue;
        }
        // An odd angle is reported here because ShownAngle would quietly treat it as 0 below.
        // Differing angles are a fault just where the stage forbids turning, since the player then
        // has no way to bring the block round.
        if (!IsQuarterTurn(b.rotateNum) || !IsQuarterTurn(s.rotateNum)) {
            problems.push_back(name + ": angles must be quarter turns (starts at " +
                               std::to_string(b.rotateNum) + "°, solution at " +
                               std::to_string(s.rotateNum) + "°)");
        } else if (!data->useSpin && b.rotateNum != s.rotateNum) {
            problems.push_back(name + " starts at " + std::to_string(b.rotateNum) +
                               "° but its solution is at " + std::to_string(s.rotateNum) +
                               "°, and the stage does not allow turning");
        }
        const Cell pivot = TruncatedCell(board->layout, {s.xPos, s.yPos});
        const UiPoint centre = CellCentre(board->layout, pivot);
        // The pivot's cell is found by truncation, so a position anywhere inside a cell would give
        // the right cells. Comparing it with the cell's centre, with one unit to spare, catches
        // data that are off without leaving the cell.
        if (std::abs(centre.x - s.xPos) > 1 || std::abs(centre.y - s.yPos) > 1) {
            problems.push_back(name + ": solution position (" + Number(s.xPos) + ", " +
                               Number(s.yPos) + ") is not a cell centre");
        }
        for (const Cell c : PlacedCells(board->layout, *shape, s)) {
            if (!cells.Contains(c.col, c.row)) {
                problems.push_back(name + ": solution reaches off the board at " + CellText(c));
                // The block's remaining cells are not counted after this, so the coverage check
                // may list them as uncovered in addition to this message.
                break;
            }
            ++cover[cells.Index(c.col, c.row)];
        }
    }
    if (shapesKnown) {
        CellList uncovered("picture cells not covered exactly once");
        CellList outside("cells outside the picture covered");
        CellList outOfPlay("picture cells out of play or under an empty cell covered");
        for (int r = 0; r < cells.rows; ++r) {
            for (int c = 0; c < cells.cols; ++c) {
                const int i = cells.Index(c, r);
                // A playable cell belongs to the picture and is in play; it must be covered
                // exactly once, so both 0 and 2 are problems. Every other cell must have a count
                // of 0 and is sorted by whether it lies outside the picture or has been taken out
                // of play.
                const bool playable = cells.isAnswer[i] != 0 && cells.isActive[i] != 0;
                if (playable && cover[i] != 1) {
                    uncovered.Add({c, r}, cover[i]);
                } else if (!playable && cover[i] != 0) {
                    (cells.isAnswer[i] != 0 ? outOfPlay : outside).Add({c, r}, cover[i]);
                }
            }
        }
        uncovered.Report(problems);
        outside.Report(problems);
        outOfPlay.Report(problems);
    }
    CheckTray(content, *data, board->layout.tileSize, problems);
    return problems;
}

// Goes from the pictures to the stages, the opposite way to PlayableStages, and so finds pictures
// that no stage refers to.
std::vector<std::string> MissingStages(const StageContent& content) {
    std::vector<std::string> missing;
    const auto playable = [&](const std::string& key) {
        const StageData* s = content.stages.find(key);
        return s != nullptr && s->BlockDataSet && !s->BlockDataSet->empty();
    };
    for (const auto& [key, map] : content.maps) {
        if (!map.bigMap) {
            if (!playable(key)) {
                missing.push_back("picture " + key + " has no playable stage");
            }
            continue;
        }
        // Zones listed here need no stage. In a map of 25 zones with 3 and 4 listed, the other 23
        // must each have blocks under a key such as "12|5".
        const std::vector<int> done = map.completeDivision.value_or(std::vector<int>{});
        for (int z = 1; z <= map.ZoneCount(); ++z) {
            if (std::find(done.begin(), done.end(), z) == done.end() &&
                !playable(key + "|" + std::to_string(z))) {
                missing.push_back("zone " + std::to_string(z) + " of big map " + key +
                                  " has no playable stage");
            }
        }
    }
    return missing;
}

// --- the game as "dump game" shows it ------------------------------------------------------

std::optional<GameState> GameState::FromDump(const Json& dump, std::string& error) {
    // Fills a local state and returns it when all fields have been read, so a malformed dump never
    // yields half a state. Both the parsers' reasons and JSON exceptions end up in error.
    try {
        GameState s;
        s.curMapCode = dump.at("curMapCode").get<std::string>();
        const int n = dump.at("N").get<int>();
        s.layout.tileCount = n;
        // The board is three pictures wide, as in kPicturesAcross, so a board of 60 cells has a
        // picture of 20.
        s.layout.imgSize = n / 3;
        s.layout.tileSize = dump.at("tileSize").get<float>();
        s.layout.TileMapSize = dump.at("TileMapSize").get<float>();
        s.layout.imgXStartPos = dump.at("imgXStartPos").get<int>();
        const auto joined = [](const Json& rows) {
            std::string text;
            for (const Json& row : rows) {
                text += row.get<std::string>() + "\n";
            }
            return text;
        };
        auto board = ParseBoardText(joined(dump.at("board")), &error);
        // The order matters: the cover text is read into the board that the first parser has just
        // sized.
        if (!board || !ParseCoverText(joined(dump.at("cover")), *board, &error)) {
            return std::nullopt;
        }
        if (board->cols != n || board->rows != n) {
            error = "the board text is not " + std::to_string(n) + " cells square";
            return std::nullopt;
        }
        s.board = std::move(*board);
        for (const Json& b : dump.at("gameTileSet")) {
            BlockState block;
            block.blockNum = b.at("blockNum").get<int>();
            block.tileNum = b.at("tileNum").get<int>();
            block.rotateNum = b.at("rotateNum").get<int>();
            block.shape = {b.at("tileWidth").get<int>(), b.at("tileHeight").get<int>(),
                           b.at("activeTileSet").get<std::vector<int>>()};
            block.inTray = b.at("inTray").get<bool>();
            // A null leaves cells without a value, which is kept apart from an empty list;
            // SolveBlock reports it as covering nothing.
            if (!b.at("curTilePosSet").is_null()) {
                block.cells.emplace();
                for (const Json& c : b.at("curTilePosSet")) {
                    block.cells->push_back(CellOfJson(c));
                }
            }
            block.screen = PointOfJson(b.at("screen"));
            s.blocks.push_back(std::move(block));
        }
        for (const Json& e : dump.at("emptyTileSet")) {
            if (!e.at("curTilePosSet").is_null()) {
                for (const Json& c : e.at("curTilePosSet")) {
                    s.emptyCells.push_back(CellOfJson(c));
                }
            }
        }
        for (const Json& c : dump.at("overlaps")) {
            s.overlaps.push_back(CellOfJson(c));
        }
        s.boardOrigin = PointOfJson(dump.at("boardOrigin"));
        s.uiScale = dump.at("uiScale").get<float>();
        s.blockStorageSize = dump.at("blockStorageSize").get<float>();
        s.useSpin = dump.at("useSpin").get<bool>();
        s.spinShown = dump.at("spinObj").get<bool>();
        s.touchBlocked = dump.at("noTouchPanelObj").get<bool>();
        return s;
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The pointer leads into blocks and is good until the state is replaced. After any StagePlayer
// call that refreshes, it must be fetched again. An unknown number gives null.
const BlockState* GameState::Block(int blockNum) const {
    for (const BlockState& b : blocks) {
        if (b.blockNum == blockNum) {
            return &b;
        }
    }
    return nullptr;
}

// Takes UI units relative to the board's centre with y upwards and gives pixels with y downwards,
// hence the minus. With the origin at (270, 400) and a scale of 0.5, the point (100, 60) lands on
// (320, 370).
Vec2 GameState::ToScreen(Vec2 p) const {
    return boardOrigin + Vec2{p.x, -p.y} * uiScale;
}

Vec2 GameState::CellScreen(Cell cell) const {
    const UiPoint c = CellCentre(layout, cell);
    return ToScreen({c.x, c.y});
}

// Works back from the board's centre. If boardCentre.y were 120, an origin of (270, 420) at scale
// 0.5 would put the middle of the canvas 60 pixels lower, at y = 480, and the screen would be 540
// by 960.
Vec2 GameState::ScreenSize() const {
    // The board's centre lies on the canvas's vertical axis, boardCentre above its middle.
    return {2 * boardOrigin.x, 2 * (boardOrigin.y + GameLayout::boardCentre.y * uiScale)};
}

// A cell outside the board counts as uncovered, so callers need no range check.
int GameState::Fill(Cell cell) const {
    return board.Contains(cell.col, cell.row) ? board.isFill[board.Index(cell.col, cell.row)] : 0;
}

std::string GameState::BoardText() const {
    const std::string cells = tessera::BoardToText(board);
    const std::string cover = tessera::CoverToText(board);
    std::string text = "board (# picture, x out of play) and cover counts:\n";
    std::size_t a = 0, b = 0;
    // Walks both texts row by row to print them side by side. Each row must end in a newline,
    // because the next one starts right after the newline found.
    while (a < cells.size() && b < cover.size()) {
        const std::size_t ea = cells.find('\n', a), eb = cover.find('\n', b);
        text += "  " + cells.substr(a, ea - a) + "   " + cover.substr(b, eb - b) + "\n";
        a = ea + 1;
        b = eb + 1;
    }
    return text;
}

// Returns the first reason found, or none when the board is solved. Blocks in the tray come first,
// since a missing block explains the uncovered cells it leaves behind.
std::optional<std::string> GameState::Unsolved() const {
    for (const BlockState& b : blocks) {
        if (b.inTray) {
            return "block " + std::to_string(b.blockNum) + " is still in the tray";
        }
    }
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.cols; ++c) {
            const int i = board.Index(c, r);
            const int fill = board.isFill[i];
            if (board.isAnswer[i] != 0 && board.isActive[i] != 0 && fill != 1) {
                return "picture cell " + CellText({c, r}) + " is covered " + std::to_string(fill) +
                       " times";
            }
            if (board.isAnswer[i] == 0 && fill > 0) {
                return "cell " + CellText({c, r}) + " outside the picture is covered";
            }
        }
    }
    return std::nullopt;
}

// --- playing -------------------------------------------------------------------------------

StagePlayer::StagePlayer(Runner run) : StagePlayer(std::move(run), Options{}) {}

StagePlayer::StagePlayer(Runner run, Options options) : run_(std::move(run)), options_(options) {}

StagePlayer::StagePlayer(eng::Driver& driver) : StagePlayer(driver, Options{}) {}

// The runner holds a reference to the driver, so the driver must outlive the player.
StagePlayer::StagePlayer(eng::Driver& driver, Options options)
    : StagePlayer([&driver](const std::string& line) { return driver.run(line); }, options) {}

// Returns an empty text on success, which is the convention of all the player's steps. An answer
// without "ok" counts as a failure; without an "error" the whole answer is quoted. The trace
// leaves out "dump game", which is sent around each gesture and would drown the commands that
// matter.
std::string StagePlayer::Command(const std::string& line, Json* answer) {
    if (options_.trace && line != "dump game") {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    Json a = run_(line);
    if (!a.value("ok", false)) {
        return line + ": " + a.value("error", a.dump());
    }
    if (answer != nullptr) {
        *answer = std::move(a);
    }
    return {};
}

// Replaces state_ as a whole, which invalidates every BlockState pointer or reference taken from
// it. If the dump fails, the former state stays.
std::string StagePlayer::Refresh() {
    // The handle may have moved or vanished since the last look, so its place is forgotten and
    // HandleRect asks for it again when it is next needed.
    handleCentre_.reset();
    Json dump;
    if (auto e = Command("dump game", &dump); !e.empty()) {
        return e;
    }
    std::string error;
    auto state = GameState::FromDump(dump, error);
    if (!state) {
        return "dump game: " + error;
    }
    state_ = std::move(*state);
    return {};
}

std::string StagePlayer::Load(const StageRef& stage) {
    // Reads the log before the stage opens, so that a "clear" found by Solve later on comes from
    // this stage and not from one played before it.
    if (auto e = Command("log"); !e.empty()) {
        return e;
    }
    const std::string zone = stage.zone > 0 ? " " + std::to_string(stage.zone) : "";
    if (auto e = Command("stage " + stage.mapKey + zone); !e.empty()) {
        return e;
    }
    if (auto e = Refresh(); !e.empty()) {
        return e;
    }
    // Blocks and empty cells pop in 0.1 s apart, each growing for 0.5 s; the last block lifts
    // the touch blocker. The player waits until everything has appeared.
    const std::size_t popping = std::max(state_.blocks.size(), state_.emptyCells.size());
    // With 12 blocks and 3 empty cells this waits 0.5 + 0.1 × 12 = 1.7 s. It is an estimate that
    // saves polling; AwaitBlocks decides when the stage is really ready.
    const float expected = 0.5f + 0.1f * static_cast<float>(popping);
    if (auto e = Command("wait " + Number(expected)); !e.empty()) {
        return e;
    }
    return AwaitBlocks(stage);
}

// Polls until the stage has blocks and the touch blocker is gone. A wrong picture fails at once
// instead of using up the waiting time. The comparison covers the picture's key alone, not the
// zone.
std::string StagePlayer::AwaitBlocks(const StageRef& stage) {
    for (int polls = 0;; ++polls) {
        if (auto e = Refresh(); !e.empty()) {
            return e;
        }
        if (state_.curMapCode != stage.mapKey) {
            return "the game shows picture " + state_.curMapCode + ", not " + stage.mapKey;
        }
        if (!state_.touchBlocked && !state_.blocks.empty()) {
            return {};
        }
        // Forty waits of 0.05 s have passed by now, that is 2 s of game time, and the state has
        // been looked at once more after the last of them.
        if (polls == 40) {
            return state_.blocks.empty() ? "the stage has no blocks in the game"
                                         : "the touch blocker is still up 2 s after the blocks";
        }
        if (auto e = Command("wait 0.05"); !e.empty()) {
            return e;
        }
    }
}

// Asks the game once and keeps the answer until the next Refresh. The rectangle comes as left,
// top, width and height in pixels, and the centre is worked out from it. OnHandle relies on the
// kept value, so this must run before it.
std::string StagePlayer::HandleRect(Vec2& centre, float& width) {
    if (!handleCentre_) {
        Json found;
        if (auto e = Command("find SpinHandle", &found); !e.empty()) {
            return e;
        }
        const Json& objects = found.at("objects");
        if (objects.empty()) {
            return "the game has no SpinHandle";
        }
        const Json& rect = objects.at(0).at("rect");
        const float x = rect.at(0).get<float>(), y = rect.at(1).get<float>();
        handleWidth_ = rect.at(2).get<float>();
        handleCentre_ = Vec2{x + handleWidth_ / 2, y + rect.at(3).get<float>() / 2};
    }
    centre = *handleCentre_;
    width = handleWidth_;
    return {};
}

// Gives false while the handle's place is unknown, so HandleRect has to be called first whenever
// spinShown is set. The square is widened by one pixel on each side.
bool StagePlayer::OnHandle(Vec2 p) const {
    if (!state_.spinShown || !handleCentre_) {
        return false;
    }
    // Wherever its picture is opaque the handle takes the touch; the player does not rely on
    // its middle letting touches through and keeps out of its whole square.
    const float half = handleWidth_ / 2 + 1;
    return std::abs(p.x - handleCentre_->x) <= half && std::abs(p.y - handleCentre_->y) <= half;
}

// Looks for a cell of the block where a press reaches it and not something lying above. Cells
// nearest the pivot are tried first. If the handle is all that stands in the way, it is tapped
// away; if other blocks hide every cell, the block cannot be pressed.
std::string StagePlayer::PressPoint(const BlockState& block, Vec2& press) {
    if (state_.spinShown) {
        Vec2 centre;
        float width = 0;
        // The centre and width are not used here; the call is made so that OnHandle below knows
        // where the handle is.
        if (auto e = HandleRect(centre, width); !e.empty()) {
            return e;
        }
    }
    const float t = state_.layout.tileSize * state_.uiScale;
    const auto squares = [&](const BlockState& b) {
        // Blocks in the tray are drawn smaller by blockStorageSize. With cells of 16 pixels and a
        // storage size of 0.5, their centres are 8 pixels apart and each square reaches 4 pixels
        // from its centre.
        const float step = t * (b.inTray ? state_.blockStorageSize : 1.f);
        std::vector<Vec2> centres;
        for (const Cell c : RelativeCells(b.shape, b.rotateNum)) {
            centres.push_back(b.screen + Vec2{c.col * step, -c.row * step});
        }
        return std::pair{centres, step / 2};
    };
    // Whatever may be drawn over this block: every other block and, over one in the tray,
    // the empty cells too.
    std::vector<std::pair<std::vector<Vec2>, float>> above;
    for (const BlockState& other : state_.blocks) {
        // A block on the board is not checked against those in the tray, whereas one in the tray
        // is checked against all others.
        if (other.blockNum != block.blockNum && (block.inTray || !other.inTray)) {
            above.push_back(squares(other));
        }
    }
    if (block.inTray) {
        for (const Cell c : state_.emptyCells) {
            above.push_back({{state_.CellScreen(c)}, t / 2});
        }
    }
    const auto covered = [&](Vec2 p) {
        for (const auto& [centres, half] : above) {
            for (const Vec2 c : centres) {
                if (std::abs(p.x - c.x) < half + 1 && std::abs(p.y - c.y) < half + 1) {
                    return true;
                }
            }
        }
        return false;
    };
    std::vector<Vec2> candidates = squares(block).first;
    // The stable sort keeps cells at equal distance in the shape's own order, so the same block is
    // pressed at the same point in every run.
    std::stable_sort(candidates.begin(), candidates.end(), [&](Vec2 a, Vec2 b) {
        return Vec2::distance(a, block.screen) < Vec2::distance(b, block.screen);
    });
    std::optional<Vec2> underHandle;
    for (const Vec2 p : candidates) {
        if (covered(p)) {
            continue;
        }
        if (!OnHandle(p)) {
            press = p;
            return {};
        }
        // Remembers the nearest cell hidden by the handle alone. It is used if no cell is free
        // outright, because dismissing the handle costs a tap elsewhere on the board.
        if (!underHandle) {
            underHandle = p;
        }
    }
    if (!underHandle) {
        return "no part of block " + std::to_string(block.blockNum) +
               " can be pressed: other blocks lie over it";
    }
    // This refreshes state_, and block refers into it, so block must not be read from here on. The
    // press point was copied beforehand.
    if (auto e = DismissHandle(); !e.empty()) {
        return e;
    }
    press = *underHandle;
    return {};
}

std::vector<Vec2> StagePlayer::CellSquares(const BlockState& b, float& half) const {
    const float step =
        state_.layout.tileSize * state_.uiScale * (b.inTray ? state_.blockStorageSize : 1.f);
    std::vector<Vec2> centres;
    for (const Cell c : RelativeCells(b.shape, b.rotateNum)) {
        centres.push_back(b.screen + Vec2{c.col * step, -c.row * step});
    }
    half = step / 2;
    return centres;
}

// Passing -1 excludes no block, which is how TurnWithHandle includes the block being turned. The
// margin is two pixels, one more than for a press.
bool StagePlayer::OverOtherBlock(Vec2 p, int blockNum) const {
    for (const BlockState& b : state_.blocks) {
        if (b.blockNum == blockNum) {
            continue;
        }
        float half = 0;
        for (const Vec2 c : CellSquares(b, half)) {
            if (std::abs(p.x - c.x) < half + 2 && std::abs(p.y - c.y) < half + 2) {
                return true;
            }
        }
    }
    return false;
}

// The tray's upper edge in pixels. ToScreen expects positions relative to the board's centre, so
// boardCentre.y is taken off the panel's canvas position.
float StagePlayer::TrayTop() const {
    return state_
        .ToScreen({0, GameLayout::trayPanelCentre.y + GameLayout::trayPanelSize.y / 2 -
                          GameLayout::boardCentre.y})
        .y;
}

std::string StagePlayer::DismissHandle() {
    if (auto e = Refresh(); !e.empty()) {
        return e;
    }
    if (!state_.spinShown) {
        return {};
    }
    Vec2 centre;
    float width = 0;
    if (auto e = HandleRect(centre, width); !e.empty()) {
        return e;
    }
    // A free cell away from every block, the handle and the tray takes the tap without effect.
    const float t = state_.layout.tileSize * state_.uiScale;
    const Vec2 screen = state_.ScreenSize();
    const float trayTop = TrayTop();
    std::optional<Vec2> best;
    for (int r = 0; r < state_.board.rows; ++r) {
        for (int c = 0; c < state_.board.cols; ++c) {
            const Vec2 p = state_.CellScreen({c, r});
            // The spot must be an uncovered cell, at least one cell's size from the screen's edges
            // and from the tray, off the handle and not an empty cell. OnHandle gives a real
            // answer here because HandleRect has run above.
            if (state_.Fill({c, r}) != 0 || p.x < t || p.y < t || p.x > screen.x - t ||
                p.y > trayTop - t || OnHandle(p) ||
                std::find(state_.emptyCells.begin(), state_.emptyCells.end(), Cell{c, r}) !=
                    state_.emptyCells.end()) {
                continue;
            }
            // Distance is measured to a block's pivot, not its outline, so the wide limit of five
            // cells also keeps clear of the block's far cells. With cells of 16 pixels that is 80
            // pixels.
            const bool nearBlock = std::any_of(
                state_.blocks.begin(), state_.blocks.end(),
                [&](const BlockState& b) { return Vec2::distance(b.screen, p) < t * 5; });
            if (!nearBlock && (!best || Vec2::distance(p, state_.boardOrigin) <
                                            Vec2::distance(*best, state_.boardOrigin))) {
                best = p;
            }
        }
    }
    if (!best) {
        return "no free place to tap the turning handle away";
    }
    if (auto e = Command("tap " + PointText(*best)); !e.empty()) {
        return e;
    }
    if (auto e = Refresh(); !e.empty()) {
        return e;
    }
    // The tap is checked for its effect, as a handle still shown would take the press meant for
    // the block.
    return state_.spinShown ? "a tap beside the turning handle did not hide it" : "";
}

// Presses the block, carries its pivot over the given cells in turn and lets go, at the last pivot
// or at release if one is given. The pivots are where the block's pivot should go, while release
// is a raw finger position to which no grip is added.
std::string StagePlayer::DragBlockThrough(int blockNum, const std::vector<Cell>& pivots,
                                          std::optional<Vec2> release) {
    if (auto e = Refresh(); !e.empty()) {
        return e;
    }
    const BlockState* block = state_.Block(blockNum);
    if (block == nullptr) {
        return "block " + std::to_string(blockNum) + " does not exist";
    }
    Vec2 press;
    if (auto e = PressPoint(*block, press); !e.empty()) {
        return e;
    }
    block = state_.Block(blockNum);  // the handle's dismissal refreshed the state
    // From the tray the press itself picks the block up, lifting it above the finger; from the
    // board the drag begins at the first move past the drag threshold, and the block keeps its
    // offset to the finger from there. So a drag from the board first takes that small step.
    const bool fromTray = block->inTray;
    const Vec2 lift{0, fromTray ? kTrayLift * state_.uiScale : 0.f};
    // The offset from the block's pivot to the finger. Screen y grows downwards, so adding the
    // lift puts the finger below the place where it would otherwise be: to set the pivot on a
    // cell, the finger goes to that cell plus grip.
    Vec2 grip = press - block->screen + lift;
    if (auto e = Command("down " + PointText(press)); !e.empty()) {
        return e;
    }
    Vec2 at = press;
    if (!fromTray && (!pivots.empty() || release)) {
        const Vec2 way =
            (pivots.empty() ? *release : state_.CellScreen(pivots.front()) + grip) - press;
        const float length = way.length();
        // The step goes towards the first goal, so the block does not stray. If the goal is less
        // than about a pixel away, the direction would be meaningless and the finger goes straight
        // up instead; it still moves 16 pixels, enough to pass the threshold of 10.
        at = press + (length > 1 ? way / length : Vec2{0, -1}) * kBeginStep;
        if (auto e = Command("move " + PointText(at)); !e.empty()) {
            return e;
        }
        // The block has not moved during this step, so the step becomes part of the offset.
        // Pressed on its pivot at (100, 200) and moved to (116, 200), the block hangs 16 pixels to
        // the left of the finger.
        grip = at - block->screen;
    }
    const int steps = std::max(1, options_.dragSteps);
    for (const Cell pivot : pivots) {
        // The state is not refreshed during the drag; the board's cells stay where they are, so
        // the positions read before the press still hold.
        const Vec2 to = state_.CellScreen(pivot) + grip;
        for (int k = 1; k <= steps; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(steps);
            // Several moves per leg imitate a sliding finger. Each leg starts where the previous
            // one ended, and at least one move is sent even if dragSteps is zero or negative.
            if (auto e = Command("move " + PointText(at + (to - at) * f)); !e.empty()) {
                return e;
            }
        }
        at = to;
    }
    if (release) {
        for (int k = 1; k <= steps; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(steps);
            if (auto e = Command("move " + PointText(at + (*release - at) * f)); !e.empty()) {
                return e;
            }
        }
        at = *release;
    }
    if (auto e = Command("up " + PointText(at)); !e.empty()) {
        return e;
    }
    return Refresh();
}

std::string StagePlayer::TapBlock(int blockNum) {
    if (auto e = Refresh(); !e.empty()) {
        return e;
    }
    const BlockState* block = state_.Block(blockNum);
    if (block == nullptr) {
        return "block " + std::to_string(blockNum) + " does not exist";
    }
    Vec2 press;
    if (auto e = PressPoint(*block, press); !e.empty()) {
        return e;
    }
    if (auto e = Command("tap " + PointText(press)); !e.empty()) {
        return e;
    }
    return Refresh();
}

// Succeeds when the block has left the tray and its pivot is on the wanted cell. It does not look
// at which cells are covered; SolveBlock does that.
std::string StagePlayer::DragBlockTo(int blockNum, Cell pivot) {
    if (auto e = DragBlockThrough(blockNum, {pivot}); !e.empty()) {
        return e;
    }
    // Fetched after the drag, whose last step replaced the state.
    const BlockState* block = state_.Block(blockNum);
    const std::string name =
        "block " + std::to_string(blockNum) + " (shape " + std::to_string(block->tileNum) + ")";
    if (block->inTray) {
        return name + " went back to the tray instead of landing on " + CellText(pivot);
    }
    const Vec2 want = state_.CellScreen(pivot);
    // Half a pixel absorbs rounding in the dumped position.
    if (Vec2::distance(block->screen, want) > 0.5f) {
        // Undoes ToScreen, first the origin and scale and then the sign of y, to name the cell
        // where the block really landed.
        const Vec2 b = (block->screen - state_.boardOrigin) / state_.uiScale;
        const Cell at = TruncatedCell(state_.layout, {b.x, -b.y});
        return name + " landed with its pivot on " + CellText(at) + " instead of " +
               CellText(pivot);
    }
    return {};
}

// Gives the shorter way round, counter-clockwise being positive. From 0 to 90 the difference -90
// normalises to 270, which is case 3 and sweeps +90; from 90 to 0 it is case 1 and sweeps -90.
// Equal angles give 0.
float StagePlayer::SweepBetween(int from, int to) {
    switch (NormalizeAngle(from - to) / 90) {
        case 3:
            return 90;
        case 2:
            return 180;
        case 1:
            return -90;
        default:
            return 0;
    }
}

// Needs the handle to be shown already, as after a block has been put down on the board. The sweep
// is counter-clockwise when positive.
std::string StagePlayer::TurnWithHandle(float sweepDegrees) {
    if (auto e = Refresh(); !e.empty()) {
        return e;
    }
    if (!state_.spinShown) {
        return "the turning handle is not shown";
    }
    Vec2 centre;
    float width = 0;
    if (auto e = HandleRect(centre, width); !e.empty()) {
        return e;
    }
    const float r = kRingMiddle * width;
    const auto at = [&](float degrees) {
        const float a = degrees * std::numbers::pi_v<float> / 180;
        return centre + Vec2{std::cos(a), -std::sin(a)} * r;  // counter-clockwise on screen
    };
    // Start on a part of the ring that lies on the screen and over no block (its own included)
    // or the tray: a press there would pick that block (or the tray's) instead of the ring.
    const Vec2 screen = state_.ScreenSize();
    std::optional<float> start;
    for (int k = 0; k < 24 && !start; ++k) {
        // Tries the 24 places 15 degrees apart, alternating round the right-hand side: 0, 345, 15,
        // 330, 30 and so on, with 180 last.
        const float a = static_cast<float>((k % 2 == 0 ? k / 2 : 24 - (k + 1) / 2) * 15);
        const Vec2 p = at(a);
        if (p.x > 4 && p.y > 4 && p.x < screen.x - 4 && p.y < TrayTop() - 4 &&
            !OverOtherBlock(p, -1)) {
            start = a;
        }
    }
    if (!start) {
        return "every part of the turning handle's ring lies over another block";
    }
    // The handle measures the sweep from where the drag begins, past the drag threshold, so
    // the finger first moves a little way round the ring and sweeps the whole angle from there.
    const float lead =
        std::min(30.f, 2 * std::asin(std::min(1.f, 8 / r)) * 180 / std::numbers::pi_v<float>);
    const float direction = sweepDegrees < 0 ? -1.f : 1.f;
    // The lead's chord is 2 × r × sin(lead / 2) = 16 pixels, past the drag threshold; for r = 80
    // that is about 11.5 degrees. On rings with r below about 31 the cap of 30 degrees applies and
    // the chord is shorter. It goes the same way as the sweep, so the finger never turns back.
    const float begin = *start + direction * lead;
    // Steps of at most 15 degrees keep the finger close to the ring: 90 degrees take 6 steps and
    // 180 take 12.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweepDegrees) / 15)));
    if (auto e = Command("down " + PointText(at(*start))); !e.empty()) {
        return e;
    }
    // The move for k = 0 goes to the begin angle and starts the drag there; the last one has swept
    // exactly sweepDegrees from it.
    for (int k = 0; k <= steps; ++k) {
        const float a = begin + sweepDegrees * static_cast<float>(k) / static_cast<float>(steps);
        if (auto e = Command("move " + PointText(at(a))); !e.empty()) {
            return e;
        }
    }
    if (auto e = Command("up " + PointText(at(begin + sweepDegrees))); !e.empty()) {
        return e;
    }
    return Refresh();
}

// Finds the place nearest the board's centre where the block can land as it lies. Places where it
// would also fit after turning come first, even if they are farther away. Gives none if it fits
// nowhere; equal distances keep the first cell found.
std::optional<Cell> StagePlayer::ParkingCell(const BlockState& block, const ShapeData& turned,
                                             int turnedAngle) const {
    const BoardView view = state_.board.View();
    BlockCells out;
    std::optional<Cell> fits, bothFit;
    float fitsDistance = 0, bothDistance = 0;
    for (int r = 0; r < view.rows; ++r) {
        for (int c = 0; c < view.cols; ++c) {
            if (!CanLand(view, block.shape, block.rotateNum, {c, r}, out)) {
                continue;
            }
            const float d = Vec2::distance(state_.CellScreen({c, r}), state_.boardOrigin);
            if (!fits || d < fitsDistance) {
                fits = Cell{c, r}, fitsDistance = d;
            }
            if (CanLand(view, turned, turnedAngle, {c, r}, out) && (!bothFit || d < bothDistance)) {
                bothFit = Cell{c, r}, bothDistance = d;
            }
        }
    }
    return bothFit ? bothFit : fits;
}

std::string StagePlayer::SolveBlock(const StageContent& content,
                                    const StageData::BlockData& solution, int blockNum) {
    const BlockState* block = state_.Block(blockNum);
    const TileData* shape = content.tiles.find(solution.tileNum);
    if (block == nullptr) {
        return "block " + std::to_string(blockNum) + " was not created";
    }
    if (shape == nullptr) {
        return "shape " + std::to_string(solution.tileNum) + " is not in the shape catalog";
    }
    const std::string name =
        "block " + std::to_string(blockNum) + " (shape " + std::to_string(block->tileNum) + ")";
    // Everything needed after the first drag, such as the name, the target and the wanted cells,
    // is kept in values of its own, because the drag refreshes the state and block then no longer
    // points to anything valid.
    const Cell target = TruncatedCell(state_.layout, {solution.xPos, solution.yPos});
    const int angle = ShownAngle(solution.rotateNum);
    const std::vector<Cell> want = PlacedCells(state_.layout, *shape, solution);
    std::vector<Cell> asItIs = RelativeCells(block->shape, block->rotateNum);
    for (Cell& c : asItIs) {
        c = {target.col + c.col, target.row + c.row};
    }
    // A block that already covers its solution cells as it lies (a symmetric shape) needs no
    // turn, whatever its angle.
    if (!SameCells(asItIs, want)) {
        // The angle is already right and the cells still differ, so no turn could help: the game's
        // shape data must disagree with the catalog's.
        if (block->rotateNum == angle) {
            return name + " at its solution angle would cover " + CellsText(asItIs) +
                   " instead of " + CellsText(want) + ": its shape data differ from the catalog's";
        }
        if (!state_.useSpin) {
            return name + " lies at " + std::to_string(block->rotateNum) +
                   "° but its solution is at " + std::to_string(angle) +
                   "°, and the stage does not allow turning";
        }
        // Turn it on a free place first: where it fits as it is (its solution place, if it
        // fits there) and, if possible, where it fits turned too.
        const int from = block->rotateNum;
        // Counts clockwise quarter turns and so matches SweepBetween: from 90 to 0 is one step
        // here and a sweep of -90 there.
        const ShapeData turned = TurnClockwise(block->shape, NormalizeAngle(from - angle) / 90);
        BlockCells out;
        std::optional<Cell> spot;
        // Turning at the target itself saves a second drag, so it is preferred whenever the block
        // can land there unturned.
        if (CanLand(state_.board.View(), block->shape, from, target, out)) {
            spot = target;
        } else {
            spot = ParkingCell(*block, turned, angle);
        }
        if (!spot) {
            return "no free place on the board to turn " + name;
        }
        if (auto e = DragBlockTo(blockNum, *spot); !e.empty()) {
            return e;
        }
        if (auto e = TurnWithHandle(SweepBetween(from, angle)); !e.empty()) {
            return e;
        }
        const int now = state_.Block(blockNum)->rotateNum;
        if (now != angle) {
            return "turning " + name + " from " + std::to_string(from) + "° with the handle gave " +
                   std::to_string(now) + "°, not " + std::to_string(angle) + "°";
        }
        // A block parked elsewhere still has to be carried home; one turned on its target is
        // already there.
        if (!(*spot == target)) {
            if (auto e = DragBlockTo(blockNum, target); !e.empty()) {
                return e;
            }
        }
    } else if (auto e = DragBlockTo(blockNum, target); !e.empty()) {
        return e;
    }
    // The last word is the game's own list of covered cells, which would show a block that sits on
    // the right pivot with wrong cells.
    const auto& got = state_.Block(blockNum)->cells;
    if (!got || !SameCells(*got, want)) {
        return name + " covers " + (got ? CellsText(*got) : "nothing") + " instead of " +
               CellsText(want);
    }
    return {};
}

std::vector<std::string> StagePlayer::Play(const StageContent& content, const StageRef& stage) {
    if (auto e = Load(stage); !e.empty()) {
        return {e};
    }
    return Solve(content, stage);
}

// Expects the stage to be open and its blocks touchable, as Load or AwaitBlocks leave it. It stops
// at the first failure, since later blocks depend on where the earlier ones lie.
std::vector<std::string> StagePlayer::Solve(const StageContent& content, const StageRef& stage) {
    const StageData* data = content.stages.find(stage.key);
    if (data == nullptr || !data->hintDataSet) {
        return {"has no solution in the stage catalog"};
    }
    if (auto e = Refresh(); !e.empty()) {
        return {e};
    }
    const auto& solution = *data->hintDataSet;
    // Block i is solved with entry i of the catalog's solution, so the two counts have to match
    // before anything is moved.
    if (state_.blocks.size() != solution.size()) {
        return {"the game made " + std::to_string(state_.blocks.size()) + " blocks for " +
                std::to_string(solution.size()) + " in the catalog"};
    }
    if (options_.tapTrayFirst) {
        for (std::size_t i = 0; i < solution.size(); ++i) {
            // A copy, not a reference: the tap refreshes the state, and the comparison below needs
            // the values from before it.
            const BlockState before = *state_.Block(static_cast<int>(i));
            if (auto e = TapBlock(static_cast<int>(i)); !e.empty()) {
                return {e};
            }
            if (auto e = Command("wait 0.35"); !e.empty()) {  // the way back to the slot
                return {e};
            }
            if (auto e = Refresh(); !e.empty()) {
                return {e};
            }
            const BlockState& after = *state_.Block(static_cast<int>(i));
            if (!after.inTray || after.rotateNum != before.rotateNum ||
                !(after.shape == before.shape)) {
                return {"block " + std::to_string(i) + " tapped in the tray came back " +
                        (after.inTray ? "at " + std::to_string(after.rotateNum) + "° (was " +
                                            std::to_string(before.rotateNum) + "°)"
                                      : "on the board")};
            }
        }
    }
    for (std::size_t i = 0; i < solution.size(); ++i) {
        if (auto e = SolveBlock(content, solution[i], static_cast<int>(i)); !e.empty()) {
            return {e};
        }
    }
    if (auto why = state_.Unsolved()) {
        return {"every block lies at its solution place, but the board is not solved: " + *why +
                "\n" + state_.BoardText()};
    }
    Json log, pref;
    if (auto e = Command("log", &log); !e.empty()) {
        return {e};
    }
    if (auto e = Command("pref get " + stage.ProgressKey(), &pref); !e.empty()) {
        return {e};
    }
    const auto& lines = log.at("lines");
    // The log must hold a line that is exactly "clear".
    const bool logged = std::find(lines.begin(), lines.end(), Json("clear")) != lines.end();
    // The type is tested first because get would throw on a null, as for a value that was never
    // stored. Either sign is enough: the logged line or the progress value of 1.
    const bool stored = pref.at("value").is_number() && pref.at("value").get<int>() == 1;
    if (!logged && !stored) {
        return {"the board is solved, but the game did not start its clear sequence"};
    }
    return {};
}

namespace {

// With Entry::Command the player opens the stage itself. Otherwise the stage must already be
// opening in the game, and the player just waits for its blocks before solving it.
std::vector<std::string> PlayAs(StagePlayer& player, const StageContent& content,
                                const StageRef& stage, Entry entry) {
    if (entry == Entry::Command) {
        return player.Play(content, stage);
    }
    // The log is read first, as Load does, so that the clear looked for is this stage's.
    if (auto e = player.Command("log"); !e.empty()) {
        return {e};
    }
    if (auto e = player.AwaitBlocks(stage); !e.empty()) {
        return {e};
    }
    return player.Solve(content, stage);
}

}  // namespace

// Returns an empty text when the stage was played to its end. Several problems are joined into one
// text, with the key in front once: "12|3: first; second". The catalogs are loaded anew on every
// call.
std::string PlayStage(eng::Driver& driver, const std::filesystem::path& assets,
                      const std::string& stageKey, Entry entry) {
    const std::optional<StageRef> stage = ParseStageKey(stageKey);
    if (!stage) {
        return "no such stage key: " + stageKey;
    }
    std::string error;
    const std::optional<StageContent> content = LoadStageContent(assets, error);
    if (!content) {
        return stageKey + ": " + error;
    }
    StagePlayer player(driver);
    std::string text;
    for (const std::string& p : PlayAs(player, *content, *stage, entry)) {
        text += (text.empty() ? stageKey + ": " : "; ") + p;
    }
    return text;
}

}  // namespace tessera::stagecheck
