// The game scene's reach to its popups: the options panel and the pause popup, which the back
// key opens whenever no other popup holds it.
#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "game/common/PopupDelegate.h"
#include "game/common/Singleton.h"

class OptionManager;

class GamePopups : public Singleton<GamePopups> {
  public:
    eng::Ref<OptionManager> optionManager;
    eng::Ref<eng::Object> pausePopupObj;

    // Shows the pause popup if it is not already showing.
    void ShowPausePopup();
    // The back key's slot that opens the pause popup, for a popup that gives the key back.
    popupOnDelegate PauseSlot();
};
