/*
 * Resolves template pointers to their copies for CloneMap, and gives Component its enabled switch
 * and its routine calls, which pass through to the world.
 */
#include "engine/Component.h"

#include <algorithm>
#include <functional>

#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

void* CloneMap::lookup(const void* from) const {
    const auto before = [](const Pair& a, const Pair& b) {
        // std::less orders pointers to unrelated objects, where plain < guarantees nothing.
        return std::less<const void*>()(a.from, b.from);
    };
    if (!sorted_) {
        std::sort(pairs_.begin(), pairs_.end(), before);
        sorted_ = true;
    }
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), Pair{from, nullptr}, before);
    return it != pairs_.end() && it->from == from ? it->to : nullptr;
}

World& Component::world() const {
    return object_->world();
}

bool Component::is_active_and_enabled() const {
    return enabled_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is stored even when no hook runs: a template or an inactive object only remembers
    // it.
    if (object_ == nullptr || object_->is_template() || !object_->active_in_hierarchy()) {
        return;
    }
    // enabled_called_ keeps on_enable and on_disable paired, and changes before the hook runs, so
    // a hook that calls set_enabled sees the current state.
    if (enabled && !enabled_called_) {
        enabled_called_ = true;
        on_enable();
    } else if (!enabled && enabled_called_) {
        enabled_called_ = false;
        on_disable();
    }
}

RoutineHandle Component::start_routine(Routine routine) {
    return world().start_routine(*this, std::move(routine));
}

void Component::stop_routine(RoutineHandle& handle) {
    world().stop_routine(handle);
    handle = {};
}

void Component::stop_all_routines() {
    world().stop_routines_of(*this);
}

bool Component::is_running(RoutineHandle handle) const {
    return world().is_running(handle);
}

}  // namespace eng
