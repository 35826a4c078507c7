// The game scene's controller: builds the board from the picture, loads the stage and offers
// the reward; the tray and its blocks are BlockTray's, the clear StageClear's, the help
// StageHelp's, the pause popup and the options GamePopups'. Its operations are split over files
// by what they do (board, outline, stage, reward). Every rule it applies is a plain function of
// src/logic, called on the board's rule state `tileInfoSet`.
//
// Words, one meaning each in our own code ("tile" is the older word for all of the first four;
// it survives only in the game's established names such as CreateNewTile or TileMove):
//   cell        one square of the board at (column, row), row 0 at the bottom; its rule state
//               (in play, cover count, picture cell) is an entry of `tileInfoSet`
//   block       a polyomino piece the player places: an object with TileMove, in BlockTray's
//               `gameTileSet`
//   shape       a block's bounding box and occupied cells (TileData, tessera::ShapeData); a
//               block owns its shape record and turns it, the shape catalog's never changes
//   empty cell  a single pre-placed cell that takes its board cell out of play (EmptyTileMove)
//   slot marker a block's home in the tray (BlockTray's `blockStartPosSet`); the tray line
//               lies above it
//   landing shadow  where a dragged block or empty cell will land (BlockTray's
//                   `shadowTileObj`)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Texture.h"
#include "game/common/Singleton.h"
#include "game/play/Grid.h"
#include "logic/BoardCells.h"
#include "logic/BoardGeometry.h"
#include "logic/MapData.h"
#include "logic/Outline.h"
#include "logic/StageData.h"
#include "logic/StageRef.h"

class BlockTray;
class CoinViewObj;
class StageKeys;

class GameManager : public Singleton<GameManager> {
  public:
    using Vec2 = eng::Vec2;
    using ObjRef = eng::Ref<eng::Object>;
    using POS = tessera::POS;
    using TileFilledData = tessera::TileFilledData;

    // --- board (construction from the picture) --------------------------------------------
    // The board's rule state, one value: per cell `isActive`, `isFill` and `isAnswer`. It changes
    // only through the plain rules (stamping, landing, releasing, empty cells).
    tessera::BoardCells tileInfoSet;
    // The cells' screen objects (`myTileObj`), [row, column]; drawing only.
    Grid<ObjRef> tileObjSet;
    // Everything the picture's size decides; `imgXStartPos`, `TileMapSize` and `tileSize`
    // below are its values.
    tessera::BoardLayout boardLayout = tessera::MakeBoardLayout(8);
    // The board's own layers; those that hold the blocks are the tray's.
    ObjRef bgTileUIObj, sideLineUIObj, shadowTileUIObj;
    ObjRef tileObj, emptyBoxObj, sideLineObj, diagonalObj, cornerObj, sideShadowObj;
    ObjRef maxPosObj, minPosObj;
    int imgSize = 8;
    int maxTileNum = 3;
    float TileMapSize = 800;
    int imgXStartPos = 2;
    std::string curMapCode = "1000";
    float tileSize = 0;
    int key = 0;
    std::string imageName;
    int width = 0, height = 0;         // the picture's size in pixels
    std::vector<eng::Color> colorSet;  // width x height, [column, row], row 0 at the bottom
    int curChapterNum = 0;
    std::optional<MapData> mapData;
    // The outline's pieces and the tray's slot markers: what the clear throws off the board.
    std::vector<ObjRef> sideLineTileSet;
    eng::Ref<CoinViewObj> coinViewObj;
    std::string hintData;
    // Runs as GetMapData starts on curMapCode's picture, for the tools laid over the scene.
    std::function<void()> onGetMapData;

    eng::Color& ColorAt(int column, int row) {
        return colorSet[static_cast<std::size_t>(column) * height + row];
    }
    const eng::Color& ColorAt(int column, int row) const {
        return colorSet[static_cast<std::size_t>(column) * height + row];
    }
    void GetMapData();
    void TileSetting();
    void MapSetting();
    void ReloadMapData();
    // The sampled picture as 8-bit pixels, row by row from the bottom (as the stamping reads it).
    std::vector<tessera::Rgba8> PicturePixels() const;
    // The cell under a point of the board layers; may lie outside the board.
    tessera::Cell CellUnder(Vec2 boardPos) const;
    Vec2 CellCentre(int col, int row) const;

    // --- outline --------------------------------------------------------------------------
    std::vector<tessera::OutlinePiece> sideLinePieces;  // what the outline pieces are, for dumps

    // --- stage loading --------------------------------------------------------------------
    std::shared_ptr<eng::SceneLoad> mySceneOperation;
    std::optional<StageData> stageData;
    // The tray the stage's blocks are made in (it lives on the same object).
    eng::Ref<BlockTray> blockTray;
    // The stage's keys (on the same object): with a block chosen, B sends it home.
    eng::Ref<StageKeys> stageKeys;
    ObjRef noTouchPanelObj;
    eng::RoutineHandle AdCountFunc;
    ObjRef rewardBtnRect;

    // The big map's zone being played (1..25), 0 for a normal picture: with curMapCode and
    // curChapterNum the stage the scene shows, taken from the stage choice when it starts.
    int bigMapZoneNum = 0;
    StageRef CurrentStage() const { return {curMapCode, bigMapZoneNum, curChapterNum}; }
    void TakeStage(const StageRef& stage);

    // Builds the board and the blocks of the stage shown; false when the stage has no blocks to
    // build (the picture is read, the board left as it was) or was refused (the scene is left).
    bool LoadStage();
    // Loads the stage shown in place, which becomes the stage choice the list returns to.
    void MapChange();
    // The reward offer and its video.
    void ShowRewardObj();
    eng::Routine ShowRewardAd();
    // Shows the stored coin balance on the counter.
    void ShowCoinBalance();

    void remap_refs(const eng::CloneMap&) override {}

  protected:
    void start() override { start_routine(Start()); }
    void update() override;

  private:
    eng::Routine Start();

    // --- board: where the picture lies in its atlas ---------------------------------------
    int xPos = 0, yPos = 0;
    eng::TexturePtr source;

    // --- outline --------------------------------------------------------------------------
    Grid<std::optional<TileFilledData>> tileFilledInfoSet;
    void SideLineDrawCheck();
    void DrawSideLineObj(const std::vector<tessera::OutlinePiece>& pieces);

    // --- the reward offer's clock and video -----------------------------------------------
    eng::RoutineHandle StartAdViewCount();
    eng::Routine AdViewCount();
    eng::Routine GetReward();
    eng::Routine CancelReward();
};
