// The rating prompt: shown once in the game's lifetime; "rate" opens the game's page.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/common/PopupDelegate.h"

class RatePopUP : public eng::Behaviour<RatePopUP> {
  public:
    eng::Ref<eng::Object> rateObj;      // holds the prompt; hidden when it closes
    eng::Ref<eng::Object> myTransform;  // the prompt's body, which grows and shrinks
    eng::Ref<eng::Object> rateBtn, nextTimeBtn;
    std::string storePageUrl;  // configuration; only an https address is opened

    void GoRateBtn();
    void NextTimeBtn();
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void on_enable() override;

  private:
    void Close();
    bool listening = false;
    BackKeyHold backKey;  // what the back key did before the prompt opened
};

// Whether an address may be handed to the platform's opener from the prompt.
bool IsStorePageAddress(const std::string& url);

namespace eng {
class World;
}

// The new-object panel's hand-over: on the first time ever the prompt is shown and
// "RatePopupOn" stored; true when it was shown, false when the caller opens the stage list.
bool ShowRatePopupOnce(eng::World& world, eng::Object& ratePopupObj);
