// The completion check: run after every change of the cover counts.
#include "engine/World.h"
#include "game/play/GameManager.h"
#include "game/play/StageClear.h"
#include "logic/Completion.h"

int GameManager::BlocksInTray() const {
    if (!readyTileUIObj) {
        return 0;
    }
    return static_cast<int>(readyTileUIObj->child_count()) -
           static_cast<int>(blockStartPosSet.size());
}

bool GameManager::IsBoardSolved() const {
    return readyTileUIObj && tileInfoSet.cols > 0 &&
           tessera::IsStageSolved(tileInfoSet.View(), BlocksInTray());
}

void GameManager::GameClearCheck() {
    FindOverlapTile();
    // While editing, a laid-out solution is recorded, not celebrated.
    if (IsBoardSolved() && !editMode) {
        if (StageClear* clear = StageClear::GetInstance()) {
            clear->start_routine(clear->ClearEventStart());
        }
    }
}
