// The clear title's sprite animation: now and then it plays its frames once.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"

class ClearTextAnimation : public eng::Behaviour<ClearTextAnimation> {
  public:
    float animationSpeed = 0.08f;
    float DelayTime = 1;
    eng::Ref<eng::Image> myAniamtionImage;
    std::vector<eng::SpritePtr> myAnimationSpriteSet;
    eng::WaitSeconds myWaitforAnimationTime;

  protected:
    void start() override;

  private:
    eng::Routine Animate();
};
