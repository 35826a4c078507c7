/*
 * Plays the motion of payout coins. Enabling the single coin resets it to a point at its anchor,
 * bursts it out in a random direction for half a second and then chains into FlyHome, which moves
 * it to the goal and deactivates it. The other component runs a routine that keeps stepping an
 * image through its sprite set. Both begin afresh in on_enable.
 */
#include "game/services/CoinAnimations.h"

#include "engine/Tweens.h"
#include "engine/World.h"

void GetCoinEventAnimation::on_enable() {
    eng::Object* rect = myRect.get();
    if (rect == nullptr) {
        return;
    }
    // Tweens left over from an earlier enable would fight the reset position and scale below.
    eng::kill_tweens(*rect);
    rect->set_anchored_position({0, 0});
    rect->set_local_scale(0);
    eng::Random& random = world().random();
    const eng::Vec2 offset{static_cast<float>(random.range_int(-100, 99)),
                           static_cast<float>(random.range_int(-100, 99))};
    const float angle = static_cast<float>(random.range_int(-360, 359));
    eng::tween_anchor_pos(*rect, offset, 0.5f)
        .set_relative()
        .set_ease(eng::Ease::OutQuad)
        .set_update_unscaled();
    eng::tween_scale(*rect, 1.f, 0.5f).set_ease(eng::Ease::OutQuad).set_update_unscaled();
    const eng::Ref<GetCoinEventAnimation> self(this);
    eng::tween_rotate(*rect, angle, 0.5f, eng::RotateMode::Full)
        .set_ease(eng::Ease::OutQuad)
        .set_update_unscaled()
        .on_complete([self] {
            if (GetCoinEventAnimation* s = self.get()) {
                s->FlyHome();
            }
        });
}

void GetCoinEventAnimation::FlyHome() {
    eng::Object* rect = myRect.get();
    if (rect == nullptr) {
        return;
    }
    const float d = world().random().range_float(0.2f, 0.5f);
    // The turn ends 0.01 s before the move, whose completion deactivates the object; with d at 0.3
    // it takes 0.29 s.
    eng::tween_rotate(*rect, 0, d - 0.01f).set_update_unscaled();
    eng::tween_scale(*rect, 0.6f, d);
    // Without a goal the coin stays where it is for d seconds and is then hidden as usual.
    const eng::Vec2 goal = goalRect ? goalRect->world_position() : rect->world_position();
    const eng::Ref<eng::Object> ref(rect);
    eng::tween_move(*rect, goal, d)
        .set_ease(eng::Ease::Linear)
        .set_update_unscaled()
        .on_complete([ref] {
            if (eng::Object* o = ref.get()) {
                o->set_active(false);
            }
        });
}

void GetCoinAnimation::on_enable() {
    myWaitforAnimationTime = eng::WaitSeconds{animationSpeed};
    // A second loop beside a running one would advance the same image twice as fast.
    if (is_running(myAnimationRoutine)) {
        stop_routine(myAnimationRoutine);
    }
    myAnimationRoutine = start_routine(AnimationLoop());
}

eng::Routine GetCoinAnimation::AnimationLoop() {
    for (;;) {
        for (const eng::SpritePtr& frame : myAnimationSpriteSet) {
            if (eng::Image* img = myAniamtionImage.get()) {
                img->sprite = frame;
            }
            co_await myWaitforAnimationTime;
        }
        // An empty set skips the loop above, so without this wait the routine would spin forever
        // without yielding.
        if (myAnimationSpriteSet.empty()) {
            co_await myWaitforAnimationTime;
        }
    }
}
