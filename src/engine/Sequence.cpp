#include "engine/Sequence.h"

#include "engine/TweenManager.h"

namespace eng {

Sequence& Sequence::append(TweenHandle tween) {
    return add(SequenceEntry::Placement::Append, 0, tween, {});
}

Sequence& Sequence::join(TweenHandle tween) {
    return add(SequenceEntry::Placement::Join, 0, tween, {});
}

Sequence& Sequence::insert(float time, TweenHandle tween) {
    return add(SequenceEntry::Placement::Insert, time, tween, {});
}

Sequence& Sequence::append_interval(float seconds) {
    return add(SequenceEntry::Placement::Interval, seconds, {}, {});
}

Sequence& Sequence::append_callback(std::function<void()> fn) {
    return add(SequenceEntry::Placement::Callback, 0, {}, std::move(fn));
}

Sequence& Sequence::add(SequenceEntry::Placement placement, float time, TweenHandle tween,
                        std::function<void()> fn) {
    using Placement = SequenceEntry::Placement;
    Tween* s = this->tween();
    // The timeline is fixed once the sequence has started.
    if (s == nullptr || s->state != TweenState::Waiting) {
        return *this;
    }
    SequenceEntry entry;
    entry.placement = placement;
    entry.time = time;
    entry.callback = std::move(fn);
    if (placement == Placement::Append || placement == Placement::Join ||
        placement == Placement::Insert) {
        Tween* child = tween.tween();
        // Only a fresh tween of this manager that runs on its own can join: one that has
        // already counted time, belongs to a sequence or is a sequence stays as it is.
        if (child == nullptr || tween.manager_ != manager_ || child == s ||
            child->state != TweenState::Waiting || child->waited > 0 || child->owner != no_owner ||
            child->kind == TweenKind::Sequence) {
            return *this;
        }
        child->owner = index_;
        entry.index = tween.index_;
        entry.generation = tween.generation_;
    }
    std::get<SequenceTimeline>(*s->extra).entries.push_back(std::move(entry));
    return *this;
}

}  // namespace eng
