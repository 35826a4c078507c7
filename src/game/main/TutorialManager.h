// The main screen's first-start guidance: two dimmed overlays whose cut-outs let a touch reach
// the control beneath (the way into a chapter, then a stage in the list).
#pragma once

#include <vector>

#include "engine/Graphic.h"

class TutorialManager : public eng::Behaviour<TutorialManager> {
  public:
    std::vector<eng::Ref<eng::Image>> tutorialBgImgSet;  // index 0: step 1, 1: step 2
    std::vector<eng::Ref<eng::Object>> tutorialObjSet;
    eng::Ref<eng::Object> tutorial2StartPos;
    // The words of each step, kept across the screen's middle wherever the step is moved.
    std::vector<eng::Ref<eng::Object>> captionSet;

    void Tutorial1Start();
    void Tutorial2Start();
    // The step showing: 1 or 2, or 0 when none is.
    int ShownStep() const;
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void start() override;

  private:
    void ShowStep(std::size_t index);
};
