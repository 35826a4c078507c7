// The game scene's controller: builds the board from the picture, loads the stage, moves the
// blocks and checks the completion (the clear sequence is StageClear's, the help StageHelp's).
// Its operations are split over files by what they do (board, outline, stage, blocks, drag,
// overlap, turning, empty cells, completion). Every rule it applies is a plain function of
// src/logic, called on the board's rule state `tileInfoSet`.
//
// Words, one meaning each in our own code ("tile" is the older word for all of the first four;
// it survives only in the game's established names such as CreateNewTile or TileMove):
//   cell        one square of the board at (column, row), row 0 at the bottom; its rule state
//               (in play, cover count, picture cell) is an entry of `tileInfoSet`
//   block       a polyomino piece the player places: an object with TileMove, in `gameTileSet`
//   shape       a block's bounding box and occupied cells (TileData, tessera::ShapeData); a
//               block owns its shape record and turns it, the shape catalog's never changes
//   empty cell  a single pre-placed cell that takes its board cell out of play (EmptyTileMove)
//   slot marker a block's home in the tray (`blockStartPosSet`); the tray line lies above it
//   landing shadow  where a dragged block or empty cell will land (`shadowTileObj`)
#pragma once

#include <array>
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
#include "logic/BoardCells.h"
#include "logic/BoardGeometry.h"
#include "logic/MapData.h"
#include "logic/Outline.h"
#include "logic/Shape.h"
#include "logic/StageData.h"
#include "logic/StageRef.h"
#include "logic/TileData.h"

class TileMove;
class TileReadyBox;
class TileSpinObj;
class EmptyTileMove;
class CoinViewObj;
class OptionManager;

// A rows x columns array indexed [row, column], row 0 at the bottom.
template <class T>
class Grid {
  public:
    Grid() = default;
    Grid(int rows, int cols)
        : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows) * cols) {}
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool empty() const { return cells_.empty(); }
    bool contains(int row, int col) const {
        return row >= 0 && col >= 0 && row < rows_ && col < cols_;
    }
    T& at(int row, int col) { return cells_[static_cast<std::size_t>(row) * cols_ + col]; }
    const T& at(int row, int col) const {
        return cells_[static_cast<std::size_t>(row) * cols_ + col];
    }
    std::vector<T>& all() { return cells_; }
    const std::vector<T>& all() const { return cells_; }

  private:
    int rows_ = 0, cols_ = 0;
    std::vector<T> cells_;
};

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
    ObjRef bgTileUIObj, sideLineUIObj, shadowTileUIObj, gameTileUIObj, readyTileUIObj,
        overlapTileViewUIObj;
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
    int xPos = 0, yPos = 0, width = 0, height = 0;
    eng::TexturePtr source;
    std::vector<eng::Color> colorSet;  // width x height, [column, row], row 0 at the bottom
    int curChapterNum = 0;
    std::optional<MapData> mapData;
    Grid<ObjRef> overlapTileImgSet;
    std::vector<ObjRef> gameTileSet, emptyTileSet, sideLineTileSet;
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

    // --- outline --------------------------------------------------------------------------
    Grid<std::optional<TileFilledData>> tileFilledInfoSet;
    std::vector<tessera::OutlinePiece> sideLinePieces;  // what the outline pieces are, for dumps
    void SideLineDrawCheck();
    void DrawSideLineObj(const std::vector<tessera::OutlinePiece>& pieces);

    // --- stage loading --------------------------------------------------------------------
    std::shared_ptr<eng::SceneLoad> mySceneOperation;
    std::optional<StageData> stageData;
    float blockStorageSize = 0.6f;
    bool useSpin = false;
    std::vector<ObjRef> blockStartPosSet;
    ObjRef noTouchPanelObj;
    eng::RoutineHandle AdCountFunc;
    ObjRef rewardBtnRect;

    // The big map's zone being played (1..25), 0 for a normal picture: with curMapCode and
    // curChapterNum the stage the scene shows, taken from the stage choice when it starts.
    int bigMapZoneNum = 0;
    StageRef CurrentStage() const { return {curMapCode, bigMapZoneNum, curChapterNum}; }
    void TakeStage(const StageRef& stage);

    eng::Routine Start();
    // Builds the board and the blocks of the stage shown; false when the stage has no blocks to
    // build (the picture is read, the board left as it was) or was refused (the scene is left).
    bool LoadStage();
    // Loads the stage shown in place, which becomes the stage choice the list returns to.
    void MapChange();
    eng::RoutineHandle StartAdViewCount();
    eng::Routine AdViewCount();
    // The reward offer and its video.
    void ShowRewardObj();
    eng::Routine ShowRewardAd();
    eng::Routine GetReward();
    eng::Routine CancelReward();
    // Shows the stored coin balance on the counter.
    void ShowCoinBalance();

    // --- blocks ---------------------------------------------------------------------------
    TileData tileData;
    ObjRef gameTileParentObj, gameTileObj, emptyTileObj, shadowBlockObj;
    eng::Ref<TileReadyBox> tileReadyBox;

    void CreateNewTile(int tileNum, int colorNum);
    // The stage's empty cells, made and put on their cells (loading, and the reset button).
    void CreateEmptyCells();
    void CreateShadowBlock(int tileNum, eng::Object& tileRect);
    TileMove* GetClosedTileInfo(Vec2 touchPos);
    // Size, pivot, sprite and cell elements of a block object for a catalog shape.
    void BuildBlockLook(eng::Object& block, const TileData& shape, bool withCells);
    // The catalog shape as a block's own record, or none when the catalog lacks it.
    std::optional<TileData> CatalogShape(int tileNum, int colorNum) const;
    // Sends every placed block from index `first` on back to the tray, in its normal look.
    void ReturnBlocksToTray(std::size_t first);

    // --- dragging and snapping ------------------------------------------------------------
    Vec2 tileNextPos;
    ObjRef shadowTileObj;
    // How the landing shadow marks each cell it will take (scene data).
    eng::SpritePtr shadowCellSprite;
    eng::Color shadowCellColor = eng::Color::black();
    ObjRef setBlockEftObj, getBlockEftObj;

    void StartTileMoveFunc(const std::optional<std::vector<tessera::Cell>>& curTilePosSet);
    void StartTileMoveFunc(const std::optional<std::vector<tessera::Cell>>& curTilePosSet,
                           Vec2 curPos);
    void MoveTileFunc(const TileData& curTileData, Vec2 curPos, TileMove* tileMove);
    void CreateShadow(const TileData& curTileData, Vec2 setPositon, TileMove* tileMove);
    Vec2 TileMoveEnd(const TileData& curTileData, TileMove& tileMove);
    void RemoveShadow();
    void RemoveTile(eng::Object& removeObj);
    // The cell under a point of the board layers; may lie outside the board.
    tessera::Cell CellUnder(Vec2 boardPos) const;
    Vec2 CellCentre(int col, int row) const;
    // A block's own shape record as the rules see it, without copying.
    static tessera::ShapeView ShapeOf(const TileData& t) {
        return {t.tileWidth, t.tileHeight, t.activeTileSet};
    }

    // --- overlaps -------------------------------------------------------------------------
    ObjRef overlapObj;
    void FindOverlapTile();
    void CreateOverlapTileImg(int yPos, int xPos);

    // --- turning --------------------------------------------------------------------------
    ObjRef spinObj;
    eng::Ref<TileSpinObj> tileSpinObj;
    void SpinStart(eng::Object& tileObjRect, TileData& curTileData, TileMove& tileMove);
    void ChangeTileData(TileData& curTileData, int spinNum, eng::Object& tileObjRect,
                        TileMove& tileMove);
    int TileDataReset(TileData& curTileData, int spinNum, eng::Object& tileObjRect,
                      TileMove& tileMove);

    // --- empty cells ----------------------------------------------------------------------
    void CreateNewEmptyTile();
    Vec2 EmptyTileStartPosSetting(int _xPos, int _yPos, const TileData& curTileData,
                                  EmptyTileMove& emptyTileMove);
    void StartEmptyTileMoveFunc(const std::optional<std::vector<tessera::Cell>>& curTilePosSet);
    Vec2 EmptyTileMoveEnd(const TileData& curTileData, EmptyTileMove& emptyTileMove);
    void RemoveEmptyTile(eng::Object& removeObj);
    // Brings the stage's empty cells back to their places (the reset button).
    void ResetEmptyCells();

    // --- completion -----------------------------------------------------------------------
    // Holds the clear sequence; set while the stage is being edited.
    bool editMode = false;
    void GameClearCheck();
    bool IsBoardSolved() const;
    // Blocks that wait in the tray: the tray's children beyond its slot markers.
    int BlocksInTray() const;

    // --- popups (options and pause come with their own screens) ---------------------------
    eng::Ref<OptionManager> optionManager;
    ObjRef pausePopupObj;
    // Shows the pause popup if it is not already showing.
    void ShowPausePopup();

    void remap_refs(const eng::CloneMap&) override {}

  protected:
    void start() override { start_routine(Start()); }
    void update() override;

  private:
    void DestroyAll(std::vector<ObjRef>& list);
};

// Shape data turned in place (the block's own record changes; the catalog's never does).
void TurnTileData(TileData& data, int steps);
