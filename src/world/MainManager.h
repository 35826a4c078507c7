// The main screen's controller: loads the game scene in the background, starts a chosen stage,
// and handles the back key (the slot, or press twice to quit).
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Scenes.h"

class MainManager : public eng::Behaviour<MainManager> {
  public:
    std::shared_ptr<eng::SceneLoad> mySceneOperation;
    eng::Ref<eng::Object> finishObj;           // the exit notice
    eng::Ref<eng::Object> tutorialManagerObj;  // the main-screen tutorial
    bool exitReady = false;

    // Starts a stage: the choice goes into DataBase and the held load of "Game" is released.
    void StartStage(const std::string& mapKey, int zone);
    void remap_refs(const eng::CloneMap& map) override {
        map.remap(finishObj);
        map.remap(tutorialManagerObj);
    }

  protected:
    void start() override;
    void update() override;

  private:
    eng::Routine ExitNotice();
};
