// The help on a stage, drawn from its solution: hints (a ghost of the next block at its place,
// a coin each) and easy mode (the cat places the first blocks of the solution).
#pragma once

#include <vector>

#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/common/Singleton.h"

class GameManager;
class BlockTray;

class StageHelp : public Singleton<StageHelp> {
  public:
    using ObjRef = eng::Ref<eng::Object>;

    // The board and the tray the help works on (they live on the same object).
    eng::Ref<GameManager> gameManager;
    eng::Ref<BlockTray> blockTray;
    // The solution entry the next hint shows; hints start after the blocks easy mode placed.
    int curHintShowNum = 0;
    std::vector<ObjRef> hintTileSet;  // the hints' ghost blocks
    ObjRef easyModeCatAnimation;
    eng::MaterialPtr grayMat;  // the look of the blocks easy mode placed
    ObjRef tipPanelObj;        // the panel that explains easy mode, shown by the options

    // The hint button: the next block's ghost, for a coin.
    void LoadHint();
    // The reset button: the player's blocks and the empty cells back to their starting places.
    void ResetCurBlockInfo();
    // Whether easy mode is offered on this stage (0: no), whatever its switch.
    int StartEasyModeTutorialFunc() const;
    // Easy mode places its blocks (when it is switched on).
    void EasyModeSetting();
    // Easy mode switched on: every block back to the tray, then easy mode places its blocks.
    void ResetBlock();
    // A new board: the ghosts go and the hints start again from the first.
    void ResetHints();

  private:
    void CreateHintTile(int tileNum, int colorNum, int spinNum, float xPos, float yPos);
    // The player's blocks back to the tray; easy mode's stay.
    void HintBlockReset();
    // How many blocks easy mode places now: none while it is switched off.
    int EasyModeNumberSetting() const;
    eng::Routine EasyModeRoutine();
};
