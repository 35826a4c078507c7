// The completion check: run after every change of the cover counts.
#include "board/GameManager.h"
#include "engine/World.h"

bool GameManager::IsBoardSolved() const {
    if (!readyTileUIObj || readyTileUIObj->child_count() != blockStartPosSet.size()) {
        return false;
    }
    for (const TileInfo& cell : tileInfoSet.all()) {
        if (!cell.ClearCheck()) {
            return false;
        }
    }
    return !tileInfoSet.empty();
}

void GameManager::GameClearCheck() {
    FindOverlapTile();
    if (IsBoardSolved()) {
        start_routine(ClearEventStart());
    }
}
