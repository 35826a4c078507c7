// Hints and easy mode: help drawn from the stage's solution.
#include "board/GameManager.h"
#include "engine/World.h"

void GameManager::LoadHint() {}
void GameManager::CreateHintTile(int, int, int, float, float) {}
void GameManager::HintBlockReset() {}
void GameManager::ResetCurBlockInfo() {
    HintBlockReset();
}
int GameManager::EasyModeNumberSetting() const {
    return 0;
}
int GameManager::StartEasyModeTutorialFunc() const {
    return 0;
}
void GameManager::EasyModeSetting() {
    start_routine(EasyModeRoutine());
}
void GameManager::ResetBlock() {}

// Each object is checked first, so the routine also works with either one unset. With nothing
// awaited, both are hidden in one go, and the co_return is what makes this function a coroutine.
eng::Routine GameManager::EasyModeRoutine() {
    if (noTouchPanelObj)
        noTouchPanelObj->set_active(false);
    if (easyModeCatAnimation)
        easyModeCatAnimation->set_active(false);
    co_return;
}
