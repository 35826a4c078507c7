// The easy-mode cat: pops up, strikes, and hides again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"

class EasyModeCatAnimation : public eng::Behaviour<EasyModeCatAnimation> {
  public:
    eng::Ref<eng::Object> myRect;
    eng::Ref<eng::Image> myImg;
    std::vector<eng::SpritePtr> myAnimationSprSet;
    eng::Ref<eng::Object> eftPos;  // where the strike's effect goes
    eng::RoutineHandle myAnimationRoutine;

  protected:
    void on_enable() override;

  private:
    eng::Routine Strike();
};
