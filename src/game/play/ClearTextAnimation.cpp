/*
 * Plays a list of sprites once through on an image, rests for a random time, and repeats for as
 * long as its routine runs.
 */
#include "game/play/ClearTextAnimation.h"

#include "engine/World.h"

void ClearTextAnimation::start() {
    if (!myAniamtionImage) {
        myAniamtionImage = object().get_component<eng::Image>();
    }
    myWaitforAnimationTime = eng::WaitSeconds{animationSpeed};
    // The routine loops forever, so it starts only with frames to show and a real pause between
    // rounds.
    if (!myAnimationSpriteSet.empty() && DelayTime > 0) {
        start_routine(Animate());
    }
}

eng::Routine ClearTextAnimation::Animate() {
    for (;;) {
        // A DelayTime of 1 gives a rest of 1 to 2 s, drawn anew for each round.
        co_await eng::WaitSeconds{world().random().range_float(DelayTime, 2 * DelayTime)};
        for (const eng::SpritePtr& frame : myAnimationSpriteSet) {
            if (eng::Image* img = myAniamtionImage.get()) {
                img->sprite = frame;
            }
            co_await myWaitforAnimationTime;
        }
    }
}
