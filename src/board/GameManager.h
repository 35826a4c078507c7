// The game scene's controller: builds the board from the picture, loads the stage, and runs the
// play, the clear sequence and the help.
#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"

class GameManager : public Singleton<GameManager> {
  public:
    // --- scene entry ----------------------------------------------------------------------
    std::shared_ptr<eng::SceneLoad> mySceneOperation;
    std::string curMapCode = "1000";
    int curChapterNum = 0;

    eng::Routine Start();
    void LoadStage();
    void ShowPausePopup();

    // --- leaving the stage ----------------------------------------------------------------
    void GoListEvent();
    void GoHomeEvent();

  protected:
    void start() override { start_routine(Start()); }
    void update() override;
};
