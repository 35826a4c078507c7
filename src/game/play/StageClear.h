// The end of a solved stage: the pieces fall off, the picture sweeps into its colours and the
// clear popup offers the ways on (the next stage, the list, home).
#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/common/Singleton.h"

class GameManager;
class BlockTray;
class ClearPopupEvent;

class StageClear : public Singleton<StageClear> {
  public:
    // The board that was solved and the stage it came from, and the tray of its blocks (they
    // live on the same object).
    eng::Ref<GameManager> gameManager;
    eng::Ref<BlockTray> blockTray;
    eng::Ref<eng::Object> gameClearPopup;
    eng::Ref<ClearPopupEvent> clearPopupEvent;

    eng::Routine ClearEventStart();
    void NextStageEvent();
    void GoListEvent();
    void GoHomeEvent();
};
