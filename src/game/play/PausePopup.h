// The game scene's pause popup: grows in when shown and owns the back key while it is up.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class PausePopup : public eng::Behaviour<PausePopup> {
  public:
    eng::Ref<eng::Object> popupObj;  // the popup's body, which grows and shrinks

    void ExitPopup();
    void remap_refs(const eng::CloneMap& map) override { map.remap(popupObj); }

  protected:
    void on_enable() override;
};
