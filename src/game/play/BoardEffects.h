// Small effects of the game scene: the overlap marker's pulse and an element chasing the touch.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// Grows a fresh overlap marker and pulses its inner element every few seconds.
class OverlapTileTween : public eng::Behaviour<OverlapTileTween> {
  public:
    eng::Ref<eng::Object> myInsideTransform;
    static constexpr float aniDelayTime = 4;
    void remap_refs(const eng::CloneMap& map) override { map.remap(myInsideTransform); }

  protected:
    void start() override;

  private:
    eng::Routine Pulse();
};

// Follows the touch point for a moment after it is shown.
class ChaseTouchPosition : public eng::Behaviour<ChaseTouchPosition> {
  public:
    eng::Ref<eng::Object> myTransform;
    eng::Vec2 nextPos;
    static constexpr float myWaitTime = 0.4f;

  protected:
    void awake() override { myTransform = &object(); }
    void on_enable() override { start_routine(HideLater()); }
    void update() override;

  private:
    eng::Routine HideLater();
};
