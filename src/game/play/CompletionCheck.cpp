// The completion check: run after every change of the cover counts.
#include "engine/World.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"
#include "game/play/StageClear.h"
#include "game/play/StageHistory.h"
#include "logic/Completion.h"

int BlockTray::BlocksInTray() const {
    if (!readyTileUIObj) {
        return 0;
    }
    return static_cast<int>(readyTileUIObj->child_count()) -
           static_cast<int>(blockStartPosSet.size());
}

bool BlockTray::IsBoardSolved() const {
    const GameManager* gm = gameManager.get();
    return gm != nullptr && readyTileUIObj && gm->tileInfoSet.cols > 0 &&
           tessera::IsStageSolved(gm->tileInfoSet.View(), BlocksInTray());
}

void BlockTray::GameClearCheck() {
    FindOverlapTile();
    // While editing, a laid-out solution is recorded, not celebrated.
    if (!holdClearCheck_ && IsBoardSolved() && !editMode) {
        // After the clear there is nothing to undo.
        if (StageHistory* h = history.get()) {
            h->Forget();
        }
        if (StageClear* clear = StageClear::GetInstance()) {
            clear->start_routine(clear->ClearEventStart());
        }
    }
}
