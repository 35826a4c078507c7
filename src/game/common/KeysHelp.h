// The help overlay of the keys and the controller: F1 or the controller's Back shows what each
// key and button does, in the player's language, over whatever screen is showing; any key, any
// button or a press closes it. It rides on the long-lived controllers' object.
#pragma once

#include "game/common/Singleton.h"

class KeysHelp : public Singleton<KeysHelp> {
  public:
    eng::Ref<eng::Object> overlay;

    bool Shown() const { return overlay && overlay->active_self(); }
    void Show();
    void Hide();

  protected:
    void update() override;
    void late_update() override;

  private:
    void Build();
    long shownFrame_ = -1;
};
