// The coins of a payout: one coin that bursts out and flies to the counter, and a looping frame
// animation for coin pictures.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "engine/Texture.h"

class GetCoinEventAnimation : public eng::Behaviour<GetCoinEventAnimation> {
  public:
    eng::Ref<eng::Object> goalRect;  // where it flies: the coin counter
    eng::Ref<eng::Object> myRect;

    void remap_refs(const eng::CloneMap& map) override {
        map.remap(goalRect);
        map.remap(myRect);
    }

  protected:
    void on_enable() override;

  private:
    void FlyHome();
};

class GetCoinAnimation : public eng::Behaviour<GetCoinAnimation> {
  public:
    float animationSpeed = 0.08f;
    eng::Ref<eng::Image> myAniamtionImage;
    std::vector<eng::SpritePtr> myAnimationSpriteSet;
    eng::WaitSeconds myWaitforAnimationTime;
    eng::RoutineHandle myAnimationRoutine;

    void remap_refs(const eng::CloneMap& map) override { map.remap(myAniamtionImage); }

  protected:
    void on_enable() override;

  private:
    eng::Routine AnimationLoop();
};
