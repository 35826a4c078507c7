// The storage tray and the blocks of the game scene: making blocks, empty cells and slot markers,
// dragging and landing them, overlaps, turning, and the completion check after every change.
//
// It lives on the board's object and works on the board through GameManager's board members:
// the cover counts `tileInfoSet`, the layout, `CellUnder` and `CellCentre`. Every rule it applies
// is a plain function of src/logic. The words (cell, block, shape, empty cell, slot marker,
// landing shadow) are those of GameManager.h.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Graphic.h"
#include "game/common/Singleton.h"
#include "game/play/Grid.h"
#include "logic/BoardCells.h"
#include "logic/Shape.h"
#include "logic/StageData.h"
#include "logic/StagePlaces.h"
#include "logic/TileData.h"

class GameManager;
class TileMove;
class TileReadyBox;
class TileSpinObj;
class EmptyTileMove;
class StageHistory;

class BlockTray : public Singleton<BlockTray> {
  public:
    using Vec2 = eng::Vec2;
    using ObjRef = eng::Ref<eng::Object>;

    // The board the blocks lie on (it lives on the same object).
    eng::Ref<GameManager> gameManager;
    // The board's layers that hold the blocks: placed blocks and empty cells, the tray (its
    // children are exactly the slot markers and the waiting blocks), the overlap markers.
    ObjRef gameTileUIObj, readyTileUIObj, overlapTileViewUIObj;

    // --- blocks ---------------------------------------------------------------------------
    // The shape record of the block last made (hints make theirs through it too).
    TileData tileData;
    ObjRef gameTileParentObj, gameTileObj, emptyTileObj, shadowBlockObj;
    eng::Ref<TileReadyBox> tileReadyBox;
    std::vector<ObjRef> gameTileSet, emptyTileSet;
    // The stage's tray: the scale of a waiting block, whether placed blocks turn, and each
    // block's slot marker (its home in the tray, indexed by `blockNum`).
    float blockStorageSize = 0.6f;
    bool useSpin = false;
    std::vector<ObjRef> blockStartPosSet;

    void CreateNewTile(int tileNum, int colorNum);
    // The stage's blocks, each made, turned to its starting angle and sent to its tray place
    // with its slot marker; easy mode starts when the last has arrived.
    void CreateStageBlocks(const std::vector<StageData::BlockData>& blocks);
    // The stage's empty cells, made and put on their cells (loading, and the reset button).
    void CreateEmptyCells();
    void CreateShadowBlock(int tileNum, eng::Object& tileRect);
    TileMove* GetClosedTileInfo(Vec2 touchPos);
    // Size, pivot, sprite and cell elements of a block object for a catalog shape.
    void BuildBlockLook(eng::Object& block, const TileData& shape, bool withCells);
    // The catalog shape as a block's own record, or none when the catalog lacks it.
    static std::optional<TileData> CatalogShape(int tileNum, int colorNum);
    // Sends every placed block from index `first` on back to the tray, in its normal look.
    void ReturnBlocksToTray(std::size_t first);
    // A new board: every block and empty cell goes.
    void ClearBlocks();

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
    Vec2 TileMoveEnd(const TileData& curTileData, TileMove& tileMove);
    void RemoveShadow();
    void RemoveTile(eng::Object& removeObj);

    // --- overlaps -------------------------------------------------------------------------
    ObjRef overlapObj;
    Grid<ObjRef> overlapTileImgSet;
    // A new board of n x n cells: no markers yet.
    void ResetOverlaps(int n);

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
    void StartEmptyTileMoveFunc(const std::optional<std::vector<tessera::Cell>>& curTilePosSet);
    Vec2 EmptyTileMoveEnd(const TileData& curTileData, EmptyTileMove& emptyTileMove);
    void RemoveEmptyTile(eng::Object& removeObj);
    // Brings the stage's empty cells back to their places (the reset button).
    void ResetEmptyCells();
    // A new empty cell put on a board cell.
    void AddEmptyCell(tessera::Cell cell, float delay = 0);

    // --- undo -----------------------------------------------------------------------------
    // The undo history of the stage (it lives on the same object).
    eng::Ref<StageHistory> history;
    // Where every block and empty cell lies now.
    tessera::StagePlaces Places() const;
    // Whether a block or an empty cell is lifted (by a drag or the keys): no undo meanwhile.
    bool AnyPieceLifted() const;
    // A move is over: its result becomes a step of the undo history.
    void RecordMove();
    // Moves the blocks and empty cells to the places given, through the functions a drag, a
    // return and a turn use; the clear check runs once, at the end.
    void ApplyPlaces(const tessera::StagePlaces& target);

    // --- completion -----------------------------------------------------------------------
    // Holds the clear sequence; set while the stage is being edited.
    bool editMode = false;
    void GameClearCheck();

  private:
    void ApplyEmptyCells(std::vector<tessera::Cell> target);
    void SetLocked(eng::Object& block, bool locked);
    bool holdClearCheck_ = false;
    // A block's own shape record as the rules see it, without copying.
    static tessera::ShapeView ShapeOf(const TileData& t) {
        return {t.tileWidth, t.tileHeight, t.activeTileSet};
    }
    void CreateShadow(const TileData& curTileData, Vec2 setPositon, TileMove* tileMove);
    void FindOverlapTile();
    void CreateOverlapTileImg(int yPos, int xPos);
    Vec2 EmptyTileStartPosSetting(int _xPos, int _yPos, const TileData& curTileData,
                                  EmptyTileMove& emptyTileMove);
    bool IsBoardSolved() const;
    // Blocks that wait in the tray: the tray's children beyond its slot markers.
    int BlocksInTray() const;
};

// Shape data turned in place (the block's own record changes; the catalog's never does).
void TurnTileData(TileData& data, int steps);
