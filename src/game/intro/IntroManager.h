// The intro story's controller in the "Intro" scene: shows the pages one after the other and
// returns to the main screen, whose intro panel plays the last page.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scenes.h"

class IntroManager : public eng::Behaviour<IntroManager> {
  public:
    std::vector<eng::Ref<eng::Object>> introPageObj;
    int curPage = 0;
    std::shared_ptr<eng::SceneLoad> mySceneOperation;

    // The page showing has finished: the next one, or the main screen after the last.
    void NextStage();
    // Ends the story as its last page does: the main screen, which plays the story's ending.
    // The back key's action while the story shows.
    void EndStory();
    void remap_refs(const eng::CloneMap& map) override {
        for (auto& page : introPageObj) {
            map.remap(page);
        }
    }

  protected:
    void start() override;
    void update() override;

  private:
    void HideAll();
    bool ended = false;
};
