/*
 * Keeps a tinted image falling and spinning without end. awake starts one endless rotation and the
 * first Fall; each Fall picks a new start, tint, size and delay, and its tween calls Fall again on
 * completion. A second, independent component hides its object a fixed time after each enabling.
 */
#include "game/main/BackGroundEffect.h"

#include <memory>

#include "engine/Tweens.h"
#include "engine/World.h"

void BackGroundEffect::awake() {
    if (!myImg) {
        myImg = object().get_component<eng::Image>();
    }
    eng::Object& o = myRect ? *myRect : object();
    // Must precede Fall and the rotation, or it would kill the tweens they start.
    eng::kill_tweens(o);
    Fall();
    eng::Random& r = world().random();
    eng::tween_rotate(o, 360, static_cast<float>(r.range_int(10, 19)), eng::RotateMode::Full)
        .set_ease(eng::Ease::Linear)
        .set_loops(-1, eng::LoopType::Restart)
        .set_ambient();
}

void BackGroundEffect::Fall() {
    eng::Object& o = myRect ? *myRect : object();
    eng::Random& r = world().random();
    o.set_anchored_position({r.range_float(-415.f, 240.f), 700});
    if (myImg) {
        myImg->color = eng::Color::rgb8(200, static_cast<std::uint8_t>(r.range_int(200, 254)),
                                        static_cast<std::uint8_t>(r.range_int(200, 254)));
        // Set after the tint, which replaces the whole colour, alpha included.
        myImg->color.a = 100.f / 255.f;
    }
    const float side = r.range_float(15.f, 45.f);
    o.set_size({side, side});
    // The target is an offset: from {100, 700}, a draw of 300 ends at {400, -300}.
    eng::tween_anchor_pos(o, {static_cast<float>(r.range_int(200, 499)), -1000},
                          static_cast<float>(r.range_int(10, 14)))
        .set_relative()
        .set_ease(eng::Ease::Linear)
        .set_delay(r.range_float(0.f, 15.f))
        .set_ambient()
        .on_complete([this] { Fall(); });
}

eng::Routine AutoActiveFalse::Hide() {
    co_await eng::WaitSeconds{myWaitTime};
    object().set_active(false);
}
