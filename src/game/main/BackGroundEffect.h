// A falling, spinning background particle; and a component that hides a transient object
// a moment after it shows.
#pragma once

#include "engine/Component.h"
#include "engine/Graphic.h"

class BackGroundEffect : public eng::Behaviour<BackGroundEffect> {
  public:
    eng::Ref<eng::Object> myRect;
    eng::Ref<eng::Image> myImg;
    void remap_refs(const eng::CloneMap& map) override {
        map.remap(myRect);
        map.remap(myImg);
    }

  protected:
    void awake() override;

  private:
    void Fall();
};

class AutoActiveFalse : public eng::Behaviour<AutoActiveFalse> {
  public:
    static constexpr float myWaitTime = 0.7f;

  protected:
    void on_enable() override { start_routine(Hide()); }

  private:
    eng::Routine Hide();
};
