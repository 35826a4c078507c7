// The clear popup's flash: after a pause it blinks, the pauses shrinking until it flickers
// between half and full opacity without rest.
#pragma once

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"

class ClearScreenEft : public eng::Behaviour<ClearScreenEft> {
  public:
    eng::Ref<eng::Image> myImg;
    float startDelay = 0.2f;
    float blinkInterval = 0.6f;
    eng::Color myColor;
    eng::RoutineHandle myRoutine;
    float curBlinkInterval = 0;

  protected:
    void awake() override;
    void on_enable() override;
    void on_disable() override;

  private:
    eng::Routine StartBlink();
    void Blink();
    float restingAlpha_ = 0;
};
