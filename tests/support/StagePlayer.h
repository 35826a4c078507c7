// Plays stages of the headless game by pointer drags, as a player would, and checks a stage's
// data from the catalogs alone. Shared by the game tests and the tessera-stagecheck tool.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "logic/BoardCells.h"
#include "logic/BoardGeometry.h"
#include "logic/MapCatalog.h"
#include "logic/Shape.h"
#include "logic/StageCatalog.h"
#include "logic/TileCatalog.h"

namespace tessera::stagecheck {

using Json = nlohmann::json;

// --- content -----------------------------------------------------------------------------

// The catalogs and picture atlases of one assets folder.
struct StageContent {
    MapCatalog maps;
    TileCatalog tiles;
    StageCatalog stages;
    std::shared_ptr<eng::Texture> normalAtlas;
    std::shared_ptr<eng::Texture> bigMapAtlas;
};

// Reads DIR/Resources/Xml/{imgInfo,tileInfo,stageInfo}.xml and DIR/Resources/Atlas/{normal,
// bigmap}.png; none with a one-line error when a file is missing or invalid.
std::optional<StageContent> LoadStageContent(const std::filesystem::path& assets,
                                             std::string& error);

// A stage of the catalog and how the game enters it.
struct StageRef {
    std::string key;     // the stage catalog's key: "1001", "10001|3"
    std::string mapKey;  // the picture: "1001", "10001"
    int zone = 0;        // 1..25 for a big-map zone, else 0

    // The preference key the clear sequence stores: "1001", "10001_3".
    std::string ProgressKey() const;
};

std::optional<StageRef> ParseStageKey(const std::string& key);

// The stages of the catalog that have blocks, in catalog order.
std::vector<StageRef> PlayableStages(const StageContent& content);

// The board of a stage as the game builds it, from the picture alone.
struct StageBoard {
    BoardLayout layout;
    BoardCells cells;              // isActive is false out of play and under empty cells
    std::vector<Cell> emptyCells;  // those inside the board
};

// None with a one-line error when the stage, its picture or its atlas region is missing.
std::optional<StageBoard> BuildStageBoard(const StageContent& content, const StageRef& stage,
                                          std::string& error);

// The board cells a block covers when it lies at `place` (pivot position and angle), for the
// catalog shape `shape`; cells may lie off the board.
std::vector<Cell> PlacedCells(const BoardLayout& layout, const TileData& shape,
                              const StageData::BlockData& place);

// What is wrong with a stage's data, without playing it; empty when nothing is: shapes missing
// from the shape catalog, a solution that does not cover each playable picture cell exactly
// once (or covers any other cell), blocks that stick out of the tray panel or overlap there,
// and turns the stage cannot make.
std::vector<std::string> CheckStageContent(const StageContent& content, const StageRef& stage);

// Pictures and big-map zones (other than those counted done from the start) without a
// playable stage.
std::vector<std::string> MissingStages(const StageContent& content);

// --- the game as "dump game" shows it ------------------------------------------------------

struct BlockState {
    int blockNum = 0;
    int tileNum = 0;
    int rotateNum = 0;
    ShapeData shape;  // as it lies now (turned with the block)
    bool inTray = true;
    std::optional<std::vector<Cell>> cells;  // none while in the tray
    eng::Vec2 screen;                        // the pivot, screen pixels
};

struct GameState {
    std::string curMapCode;
    BoardLayout layout;
    BoardCells board;
    std::vector<BlockState> blocks;
    std::vector<Cell> emptyCells;
    std::vector<Cell> overlaps;
    eng::Vec2 boardOrigin;  // screen position of the board's centre
    float uiScale = 1;      // screen pixels per UI unit
    float blockStorageSize = 1;
    bool useSpin = false;
    bool spinShown = false;
    bool touchBlocked = false;

    // None with a one-line error when the dump lacks a field.
    static std::optional<GameState> FromDump(const Json& dump, std::string& error);

    const BlockState* Block(int blockNum) const;
    eng::Vec2 ToScreen(eng::Vec2 boardPoint) const;
    eng::Vec2 CellScreen(Cell cell) const;
    eng::Vec2 ScreenSize() const;
    int Fill(Cell cell) const;
    // No block in the tray and every cell passing the clear rule; otherwise the first reason.
    std::optional<std::string> Unsolved() const;
    // The board and its cover counts side by side, top row first, for failure messages.
    std::string BoardText() const;
};

// --- playing -------------------------------------------------------------------------------

class StagePlayer {
  public:
    // Runs one driver command and returns its answer.
    using Runner = std::function<Json(const std::string& command)>;

    struct Options {
        int dragSteps = 4;   // pointer moves per leg of a drag, one frame each
        bool trace = false;  // print every command but "dump game" to standard error
        // Before solving, tap every block in the tray once: it is picked up and goes straight
        // back to its slot, which must leave it as it was (its angle, shape data and cells).
        bool tapTrayFirst = false;
    };

    explicit StagePlayer(Runner run);
    StagePlayer(Runner run, Options options);
    // Plays the game that `driver` drives in this process.
    explicit StagePlayer(eng::Driver& driver);
    StagePlayer(eng::Driver& driver, Options options);

    // Enters the stage and waits until its blocks have appeared and the touch blocker is gone.
    // Empty when that worked, else what went wrong; the same for the operations below.
    std::string Load(const StageRef& stage);
    // Waits, as Load does, for the stage the game shows now (entered some other way).
    std::string AwaitBlocks(const StageRef& stage);

    // Loads the stage and drags every block from the tray to its solution place, turning it
    // with the handle where its angle differs; then requires the game to see the stage solved
    // and start the clear sequence. Returns the problems, empty when the stage was solved.
    std::vector<std::string> Play(const StageContent& content, const StageRef& stage);
    // The same on the stage as it is now, without loading it again.
    std::vector<std::string> Solve(const StageContent& content, const StageRef& stage);

    // Drags a block from wherever it is (tray or board) so that its pivot lands on `pivot`, and
    // checks that it did.
    std::string DragBlockTo(int blockNum, Cell pivot);
    // Presses the block, moves the finger so that the pivot passes over each of `pivots` in
    // turn and releases over the last one, or moves on to the screen point `release` and lets
    // go there; where the block ends up is the caller's to check.
    std::string DragBlockThrough(int blockNum, const std::vector<Cell>& pivots,
                                 std::optional<eng::Vec2> release = std::nullopt);
    // Presses a block and releases it without moving: a tap, which on a placed block of a stage
    // with turning shows the turning handle over it.
    std::string TapBlock(int blockNum);
    // Drags the ring of the shown turning handle around its centre by `sweepDegrees`
    // (counter-clockwise on screen positive) and releases.
    std::string TurnWithHandle(float sweepDegrees);
    // Hides the turning handle by a tap on a free board cell.
    std::string DismissHandle();

    // The handle sweep that turns a block from angle `from` to angle `to`: +90, 180, −90 or 0.
    static float SweepBetween(int from, int to);

    // Reads "dump game" into State().
    std::string Refresh();
    const GameState& State() const { return state_; }

    // Runs a command; empty when it answered ok, else the command and its error.
    std::string Command(const std::string& line, Json* answer = nullptr);

  private:
    std::string PressPoint(const BlockState& block, eng::Vec2& press);
    bool OnHandle(eng::Vec2 screen) const;
    // The screen centres of a block's cells and their half width.
    std::vector<eng::Vec2> CellSquares(const BlockState& b, float& half) const;
    // Whether a screen point lies on a cell of any block but `blockNum` (-1: of any block).
    bool OverOtherBlock(eng::Vec2 screen, int blockNum) const;
    // The screen height of the tray panel's top edge.
    float TrayTop() const;
    std::string HandleRect(eng::Vec2& centre, float& width);
    std::string SolveBlock(const StageContent& content, const StageData::BlockData& solution,
                           int blockNum);
    std::optional<Cell> ParkingCell(const BlockState& block, const ShapeData& turned,
                                    int turnedAngle) const;

    Runner run_;
    Options options_;
    GameState state_;
    std::optional<eng::Vec2> handleCentre_;
    float handleWidth_ = 0;
};

// --- a whole stage in one call, for the tests -----------------------------------------------

// How PlayStage comes to the stage: with the driver's stage command, or as the game shows it
// now (entered by the test's own taps, or by a stage command with arguments of its own).
enum class Entry { Command, Shown };

// Solves the stage `stageKey` ("1001", "10001|3") of the catalogs in `assets` in the game that
// `driver` drives, dragging every block to its solution place as a StagePlayer does. Empty when
// the game took the stage as solved, else what went wrong.
std::string PlayStage(eng::Driver& driver, const std::filesystem::path& assets,
                      const std::string& stageKey, Entry entry = Entry::Command);

}  // namespace tessera::stagecheck
