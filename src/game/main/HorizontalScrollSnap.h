// The planet carousel: the four chapter planets as pages, the planet in front sets the current
// chapter, its title, description and counters; the page key keeps it in front across runs.
#pragma once

#include <vector>

#include "engine/Graphic.h"
#include "game/main/ScrollSnap.h"

class MainManager;

class HorizontalScrollSnap : public eng::Behaviour<HorizontalScrollSnap, ScrollSnap> {
  public:
    // The stored page of the carousel: the chapter whose planet is in front.
    static constexpr const char* planetPageKey = "MainPlanetPage";

    eng::Ref<MainManager> mainManager;
    std::vector<eng::Ref<eng::Object>> planetObjRect;
    // The chapter's title, drawn as text in the player's language.
    eng::Ref<eng::Text> planetNameImg;
    std::vector<eng::Ref<eng::Object>> planetDiscImgSet;

    void ChangeBulletsInfo(int currentScreen) override;
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void start() override;

  private:
    eng::Routine StartRoutine();
    void ShowDescription(int chapter, bool withSound);
};
