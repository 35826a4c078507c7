// The panel that explains easy mode with a small looping demonstration: the cat strikes and a
// block flies to its place.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"

class TipPanel : public eng::Behaviour<TipPanel> {
  public:
    eng::Ref<eng::Image> catAnimationImg;
    std::vector<eng::SpritePtr> catAnimationSprSet;
    eng::Ref<eng::Object> animationBlockRect;
    eng::Ref<eng::Object> animationBlockGoalRect, animationBlockStartRect;
    eng::Ref<eng::Object> myPopupRect;
    eng::RoutineHandle myAnimationRoutine;
    bool isPopup = true;  // takes over the back key while shown

    void ClosePanel();

  protected:
    void on_enable() override;

  private:
    eng::Routine Demonstrate();
    void ShowCatFrame(std::size_t i);
};
