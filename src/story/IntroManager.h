// The intro story's controller: plays the pages and returns to the main screen.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Scenes.h"

class IntroManager : public eng::Behaviour<IntroManager> {
  public:
    std::shared_ptr<eng::SceneLoad> mySceneOperation;
    int curPage = 0;

    // The story has ended: the main screen shows its last page.
    void IntroEnd();

  protected:
    void start() override;
};
