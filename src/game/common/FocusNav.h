// The keys' and controller's way round a screen: the focus ring over the chosen button (or the
// block a stage's keys chose), moved among the buttons a player can press now by the arrows and
// Tab, pressed with Enter. It rides on the long-lived controllers' object, above every scene;
// the ring hides while the pointer is in use.
#pragma once

#include <vector>

#include "engine/Navigation.h"
#include "game/common/Singleton.h"

class FocusNav : public Singleton<FocusNav> {
  public:
    // The button or block the ring marks.
    eng::Ref<eng::Object> focused;
    eng::Ref<eng::Object> ring;

    // A screen that handles this frame's keys itself (a stage with a block chosen) keeps the
    // focus off the buttons.
    void TakeKeys() { keysTaken_ = true; }
    // The buttons a player can press now (shown, interactable, not covered), in reading order.
    std::vector<eng::Object*> Reachable() const;
    // The focus on the first (or last) reachable button; false when there is none.
    bool FocusButton(bool last);
    bool OnButton() const;
    bool RingShown() const;
    // Presses a button as a click does: every click handler of its object runs.
    static void Press(eng::Object& button);
    // Whether a player could press it now: an interactable button that a press at its centre
    // reaches.
    static bool CanPress(const eng::World& world, eng::Object& button);

  protected:
    void awake() override;
    void late_update() override;

  private:
    void Navigate();
    void Move(eng::Direction direction);
    void Step(int by);
    void PlaceRing();
    bool keysTaken_ = false;
};
