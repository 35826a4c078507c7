// The main character walking left and right along the bottom of a screen, cycling its frames;
// the gear variant bobs as it goes.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Texture.h"

class MainCharacterAnimation : public eng::Behaviour<MainCharacterAnimation> {
  public:
    std::vector<eng::SpritePtr> animationSet;
    eng::Ref<eng::Object> myRect;
    eng::Ref<eng::Image> myImg;
    float animationWaitTime = 0;      // seconds per frame
    float nextAnimationWaitTime = 0;  // seconds between walks
    float animationTime = 1;
    int jumpAnimationPlayNum = 1;
    float moveLength = 100;
    float waitTime = 1;
    bool isGearCharacter = false;

    void remap_refs(const eng::CloneMap& map) override {
        map.remap(myRect);
        map.remap(myImg);
    }

  protected:
    void on_enable() override { start_routine(Run()); }

  private:
    eng::Routine Run();
    // A gear character's step of one pass: relative moves, the old ones stopped.
    void GearStep(float dx, float dy);
};
