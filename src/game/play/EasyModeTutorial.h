// The pointer that shows the easy-mode switch when the options panel introduces it.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Graphic.h"

class EasyModeTutorial : public eng::Behaviour<EasyModeTutorial> {
  public:
    eng::Ref<eng::Object> myRect;
    eng::Ref<eng::Image> myImg;
    eng::Ref<eng::Object> targetRect;
    // The options panel's MenuOptionOff, run when the pointer is hidden.
    std::function<void()> optionManager;

  protected:
    void on_enable() override;
    void on_disable() override;
};
