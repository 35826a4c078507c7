/*
 * Blinks an image at an ever faster pace for as long as its object is active. Enabling it makes
 * the image transparent and starts a routine that waits startDelay, then calls Blink, which
 * re-arms itself from its own tween's completion. The pause shared between those calls is reset on
 * each enable, and disabling kills both the tween and the routine, which breaks the chain.
 */
#include "game/play/ClearScreenEft.h"

#include "engine/Tweens.h"
#include "engine/World.h"

void ClearScreenEft::awake() {
    myImg = object().get_component<eng::Image>();
    if (myImg) {
        myColor = myImg->color;
        myColor.a = 0;
    }
}

void ClearScreenEft::on_enable() {
    if (!myImg) {
        return;
    }
    eng::kill_tweens(*myImg);
    myImg->color = myColor;
    restingAlpha_ = 0;
    curBlinkInterval = blinkInterval;
    myRoutine = start_routine(StartBlink());
}

void ClearScreenEft::on_disable() {
    if (myImg) {
        eng::kill_tweens(*myImg);
    }
    stop_routine(myRoutine);
}

eng::Routine ClearScreenEft::StartBlink() {
    co_await eng::WaitSeconds{startDelay};
    restingAlpha_ = 0.5f;
    Blink();
}

// Each call shortens the pause by five frame times. At 60 frames a second that is about 0.083 s,
// so a pause of 0.6 s is used up on the eighth call. Until then the image fades up from clear and
// back; once the pause is 0 it rests at restingAlpha_ instead.
void ClearScreenEft::Blink() {
    if (!myImg || !object().active_in_hierarchy()) {
        return;
    }
    if (curBlinkInterval > 0) {
        curBlinkInterval -= 5 * world().time().delta;
        if (curBlinkInterval < 0) {
            curBlinkInterval = 0;
        }
    }
    if (curBlinkInterval == 0) {
        eng::Color resting = myColor;
        resting.a = restingAlpha_;
        myImg->color = resting;
    }
    eng::Ref<ClearScreenEft> self(this);
    eng::tween_fade(*myImg, 1, 0.1f)
        .set_delay(curBlinkInterval)
        .set_loops(2, eng::LoopType::Yoyo)
        .set_ease(eng::Ease::Linear)
        .on_complete([self] {
            if (ClearScreenEft* eft = self.get()) {
                eft->Blink();
            }
        });
}
