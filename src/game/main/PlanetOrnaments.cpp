/*
 * Runs the small looping motions of the chapter planets. One-off motions are tweens started in
 * start() or on_enable(), and repeating ones are routines that wait between rounds. The exceptions
 * are the jelly, which restarts itself from its last tween's completion, and the television, whose
 * tweens loop by themselves. Waits have to cover the tweens they start, because the next round
 * works on the same object or image.
 */
#include "game/main/PlanetOrnaments.h"

#include "engine/Tweens.h"
#include "engine/World.h"

void Chapter1ChocoManAnimation::start() {
    for (std::size_t i = 0; i < chocoManSet.size(); ++i) {
        if (eng::Object* o = chocoManSet[i].get()) {
            o->set_local_scale(0.f);
            // Each man pops up 0.2 s after the one before, so index 2 starts at 0.4 s. An empty
            // slot is skipped but still uses up its turn.
            eng::tween_scale(*o, 1, 0.3f)
                .set_ease(eng::Ease::OutBack)
                .set_delay(0.2f * static_cast<float>(i));
        }
    }
    start_routine(Dance());
}

eng::Routine Chapter1ChocoManAnimation::Dance() {
    for (;;) {
        co_await eng::WaitSeconds{world().random().range_float(2.f, 5.f)};
        for (std::size_t i = 0; i < chocoManSet.size(); ++i) {
            if (eng::Object* o = chocoManSet[i].get()) {
                const float k = static_cast<float>(i);
                // The jump's target is the man's own position, so he hops on the spot. Hops are 1
                // s apart and twists 0.8 s apart: index 2 twists at 1.6 s and hops at 2 s.
                eng::jump_anchor_pos(*o, o->anchored_position(), 30, 1, 0.5f).set_delay(k);
                eng::punch_rotation(*o, 15, 0.3f, 10, 1).set_delay(0.8f * k);
            }
        }
    }
}

// One round is a chain of completions: 7 s of rest, squash 0.2, stretch 0.2, back to 1 in 0.1,
// then a 0.5 s punch, so about 8 s. The last completion calls Wobble() again, and dropping any
// link would end the loop.
void Chapter1JellyAnimation::Wobble() {
    eng::Object& o = object();
    eng::tween_scale(o, eng::Vec3{1.4f, 0.5f, 1}, 0.2f)
        .set_delay(7)
        .set_target(&o, o.life_token())
        .on_complete([this, &o] {
            eng::tween_scale(o, eng::Vec3{0.5f, 1.4f, 1}, 0.2f).on_complete([this, &o] {
                eng::tween_scale(o, 1, 0.1f).on_complete([this, &o] {
                    eng::punch_scale(o, eng::Vec3{-0.1f, -0.1f, 0}, 0.5f, 10, 1)
                        .set_ease(eng::Ease::Linear)
                        .on_complete([this] { Wobble(); });
                });
            });
        });
}

void Chapter2CrystalScaleAnimation::on_enable() {
    eng::Object& o = myRect ? *myRect : object();
    eng::kill_tweens(o);
    // Every enable starts again from nothing, with old tweens killed first so that they can't pull
    // the scale back up.
    o.set_local_scale(0.f);
    start_routine(Pop(startDelayTime));
}

eng::Routine Chapter2CrystalScaleAnimation::Pop(float delay) {
    eng::Object& o = myRect ? *myRect : object();
    for (;;) {
        co_await eng::WaitSeconds{delay};
        const float hold = animationEndTime;
        eng::tween_scale(o, 1, 0.3f).set_ease(eng::Ease::OutBack).on_complete([&o, hold] {
            eng::tween_scale(o, 0, 0.3f).set_ease(eng::Ease::InBack).set_delay(hold);
        });
        // Up, held, down: the pop's whole length.
        co_await eng::WaitSeconds{0.3f + hold + 0.3f};
        // The start delay counts for the first pop only. With a hold of 5, a pop lasts 5.6 s and
        // later ones begin 10.6 s apart.
        delay = 5;
    }
}

void Chapter2TrafficLightAnimation::start() {
    myWaitTime = animationSpeed;
    start_routine(Blink());
}

eng::Routine Chapter2TrafficLightAnimation::Blink() {
    for (;;) {
        if (myImg && animationSprSet.size() >= 2) {
            myImg->sprite = animationSprSet[isRedImg ? 1 : 0];
        }
        // Flipped after the sprite is picked, so between blinks the flag names the picture that
        // comes next.
        isRedImg = !isRedImg;
        co_await eng::WaitSeconds{myWaitTime};
    }
}

eng::Routine Chapter3GearInOutAnimation::Move() {
    eng::Object& o = myRect ? *myRect : object();
    for (;;) {
        isIn = !isIn;
        // The steps are relative and opposite, so two rounds bring the gear back to where it
        // began. The shortest wait, 2 s, outlasts the 1 s move.
        const eng::Vec2 by = isIn ? eng::Vec2{20, -5} : eng::Vec2{-20, 5};
        eng::tween_anchor_pos(o, by, 1).set_relative().set_ease(eng::Ease::Linear);
        co_await eng::WaitSeconds{world().random().range_float(2.f, 6.f)};
    }
}

void Chapter5LightEffect::Refresh() {
    onPlanetImage = planetImg && planetImg->object().active_in_hierarchy();
}

eng::Routine Chapter5LightEffect::Cycle() {
    co_await eng::WaitFrames{2};
    Refresh();
    if (myImg)
        myImg->color = eng::Color{1, 1, 1, 0};
    for (;;) {
        Refresh();
        eng::Image* flash = iconImg.get();
        if (onPlanetImage) {
            // While the planet image is visible, the flash alternates between planet and icon,
            // starting with the planet. Otherwise the icon flashes every round.
            if (showPlanetImage) {
                showPlanetImage = false;
            } else {
                flash = planetImg.get();
                showPlanetImage = true;
            }
        }
        if (flash != nullptr) {
            eng::kill_tweens(*flash);
            flash->color = eng::Color{1, 1, 1, 0};
            eng::Image* f = flash;
            // In for 1 s, held for 1 s, out for 1 s: done within the 4 s round.
            eng::tween_fade(*f, 1, 1).on_complete([f] { eng::tween_fade(*f, 0, 1).set_delay(1); });
        }
        if (myImg && !lightColorSet.empty()) {
            const int i = world().random().range_int(0, static_cast<int>(lightColorSet.size()) - 1);
            eng::Color c = lightColorSet[static_cast<std::size_t>(i)];
            // The drawn colour changes only the tint. Alpha is kept, so the fade starts from the
            // present level rather than jumping.
            c.a = myImg->color.a;
            myImg->color = c;
            eng::Image* light = myImg.get();
            eng::tween_fade(*light, 1, 2).on_complete([light] { eng::tween_fade(*light, 0, 2); });
            co_await eng::WaitSeconds{4};
        } else {
            co_await eng::WaitSeconds{4};
        }
    }
}

void Chapter5TelevisionEffect::start() {
    eng::Object& o = myRect ? *myRect : object();
    // Growth and fade both last 2 s and restart together, so the image is at its faintest when the
    // scale jumps back.
    eng::tween_scale(o, 1.5f, 2).set_loops(-1, eng::LoopType::Restart);
    if (myImg) {
        eng::tween_fade(*myImg, 0, 2)
            .set_ease(eng::Ease::InSine)
            .set_loops(-1, eng::LoopType::Restart);
    }
}
