/*
 * Animates a marker that grows and then pulses, and an element that follows the pointer until a
 * timer hides it.
 */
#include "game/play/BoardEffects.h"

#include "engine/Tweens.h"
#include "engine/World.h"

void OverlapTileTween::start() {
    eng::Object& self = object();
    self.set_local_scale({0, 0, 0});
    eng::tween_scale_x(self, 1, 0.25f).set_ease(eng::Ease::OutBack);
    eng::Ref<OverlapTileTween> me(this);
    // Height takes 0.5 seconds against 0.25 for width, so its end means full size. The marker may
    // be destroyed or hidden by then, hence the Ref and the active test.
    eng::tween_scale_y(self, 1, 0.5f).set_ease(eng::Ease::OutBack).on_complete([me] {
        if (OverlapTileTween* t = me.get(); t != nullptr && t->object().active_in_hierarchy()) {
            t->start_routine(t->Pulse());
        }
    });
}

eng::Routine OverlapTileTween::Pulse() {
    for (;;) {
        co_await eng::WaitSeconds{aniDelayTime};
        if (eng::Object* inner = myInsideTransform.get()) {
            eng::punch_scale(*inner, {0.1f, 0.1f, 0}, 0.5f, 10, 1);
        }
    }
}

void ChaseTouchPosition::update() {
    nextPos = world().view().screen_to_world(world().events().primary_position());
    object().set_world_position(nextPos);
}

eng::Routine ChaseTouchPosition::HideLater() {
    co_await eng::WaitSeconds{myWaitTime};
    object().set_active(false);
}
