// The main screen's row of option buttons (replay, music, effects, achievements) and their
// entrance: each slides out from the middle and fades in.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class MainOptionBtnSet : public eng::Behaviour<MainOptionBtnSet> {
  public:
    eng::Ref<eng::Object> replayBtn, bgmSoundOnOffBtn, eftSoundOnOffBtn, achivementBtn;

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void awake() override;
    void start() override;

  private:
    // Read as the screen is built: the stage list, opening on the way back, clears the flag.
    bool comingBackToList = false;
};
