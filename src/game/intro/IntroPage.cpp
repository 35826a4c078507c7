/*
 * Runs a page through numbered steps, each a timed routine, with myAnimationRoutine holding the
 * current one. Activation sets the start state and runs step 1; after that a step starts its
 * successor itself, or a tap stops it and moves on early. The tap decides by curAnimationNum, so
 * every step routine has to set it when it begins.
 */
#include "game/intro/IntroPage.h"

#include "engine/Graphic.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/Controls.h"
#include "game/intro/IntroManager.h"

void IntroPage::remap_refs(const eng::CloneMap& map) {
    map.remap(introManager);
}

void IntroPage::on_enable() {
    enabledFrame = world().time().frame;
    curAnimationNum = 0;
    StartState();
    RunStep(1);
}

void IntroPage::RunStep(int step) {
    stop_routine(myAnimationRoutine);
    myAnimationRoutine = start_routine(PlayStep(step));
}

void IntroPage::update() {
    // The tap that showed this page must not also skip its first step.
    // Space, Enter and the controller's A go on as a tap does.
    const eng::EventSystem& ev = world().events();
    const bool tapped =
        ev.primary_down_this_frame() || tessera::Pressed(ev, tessera::Control::Confirm);
    if (!tapped || world().time().frame == enabledFrame) {
        return;
    }
    stop_routine(myAnimationRoutine);
    if (curAnimationNum <= 0) {
        return;
    }
    // With three steps, a tap during 3 settles it and starts the two-second closing wait as 4; a
    // tap during 4 ends the page at once.
    if (curAnimationNum >= ClosingStep()) {
        FinishNow();
    } else if (curAnimationNum == LastStep()) {
        curAnimationNum = ClosingStep();
        SettleLastStep();
        myAnimationRoutine = start_routine(Closing());
    } else {
        RunStep(curAnimationNum + 1);
    }
}

eng::Routine IntroPage::Closing() {
    curAnimationNum = ClosingStep();
    co_await eng::WaitSeconds{2};
    Finish();
}

void IntroPage::Finish() {
    if (IntroManager* manager = introManager.get()) {
        manager->NextStage();
    }
}

void IntroPage::Stop(eng::Object* o) {
    if (o == nullptr) {
        return;
    }
    // Tweens are killed by target, so those on the image need a call of their own.
    eng::kill_tweens(*o);
    if (auto* img = o->get_component<eng::Image>()) {
        eng::kill_tweens(*img);
    }
}
