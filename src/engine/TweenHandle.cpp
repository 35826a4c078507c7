/*
 * Forwards each call on a handle to the tween it names, looked up anew every time by slot index
 * and generation. Once the tween is dead or its slot is reused the lookup gives null and the call
 * does nothing. Options that shape the start are taken just while the tween waits; ease, clock,
 * target and actions may change while it runs.
 */
#include "engine/TweenHandle.h"

#include <algorithm>

#include "engine/TweenManager.h"

namespace eng {

Tween* TweenRef::tween() const {
    return manager_ != nullptr ? manager_->find(index_, generation_) : nullptr;
}

bool TweenRef::is_active() const {
    return tween() != nullptr;
}

void TweenRef::kill() const {
    if (Tween* t = tween()) {
        manager_->kill(*t);
    }
}

void TweenRef::complete() const {
    if (Tween* t = tween()) {
        manager_->complete(*t);
    }
}

void TweenRef::apply_ease(Ease ease, float overshoot) const {
    if (Tween* t = tween()) {
        t->ease = ease;
        t->overshoot = overshoot;
    }
}

void TweenRef::apply_delay(float seconds) const {
    if (Tween* t = tween(); t && t->state == TweenState::Waiting) {
        // A negative or NaN delay becomes 0.
        t->delay = seconds > 0 ? seconds : 0;
    }
}

void TweenRef::apply_loops(int count, LoopType type) const {
    if (Tween* t = tween(); t && t->state == TweenState::Waiting) {
        // Any negative count is stored as -1 and 0 becomes 1, so -5 is endless and 0 plays once.
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loop_type = type;
    }
}

void TweenRef::apply_relative(bool on) const {
    if (Tween* t = tween(); t && t->state == TweenState::Waiting) {
        t->relative = on;
    }
}

void TweenRef::apply_from(bool on) const {
    if (Tween* t = tween(); t && t->state == TweenState::Waiting) {
        t->from_mode = on;
    }
}

void TweenRef::apply_unscaled(bool on) const {
    if (Tween* t = tween()) {
        t->unscaled = on;
    }
}

void TweenRef::apply_ambient(bool on) const {
    if (Tween* t = tween()) {
        t->ambient = on;
    }
}

// Replaces the id and the life together: setting a target without a life drops an earlier token.
void TweenRef::apply_target(const void* id, TweenLife life) const {
    if (Tween* t = tween()) {
        t->target = id;
        t->life = std::move(life);
    }
}

void TweenRef::apply_on_start(std::function<void()> fn) const {
    if (Tween* t = tween()) {
        t->callbacks.start = std::move(fn);
    }
}

void TweenRef::apply_on_update(std::function<void()> fn) const {
    if (Tween* t = tween()) {
        t->callbacks.update = std::move(fn);
    }
}

// An action may call this for itself while it runs; the manager then keeps the new one.
void TweenRef::apply_on_complete(std::function<void()> fn) const {
    if (Tween* t = tween()) {
        t->callbacks.complete = std::move(fn);
    }
}

}  // namespace eng
