// The pause popup shown by the back key, and the slot that binds the key to it.
#include "game/play/GamePopups.h"

void GamePopups::ShowPausePopup() {
    if (pausePopupObj && !pausePopupObj->active_self()) {
        pausePopupObj->set_active(true);
    }
}

popupOnDelegate GamePopups::PauseSlot() {
    // Named after its first owner: the dumps report this name and the tests compare it.
    return popupOnDelegate::Of("GameManager.ShowPausePopup", this, &GamePopups::ShowPausePopup);
}
