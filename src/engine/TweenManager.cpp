/*
 * Keeps tweens in reusable slots and moves them on by one time step per `update`, in the order
 * they were made. A plain tween goes through `advance`, `begin`, `step` and `finish`; a sequence
 * goes through `advance_sequence`, `end_pass` and `play`, which work out a time on its timeline
 * and drive its children from there. Setters, getters and actions may kill tweens at any point, so
 * the helpers return whether the tween still lives and their callers stop on false. Dead slots are
 * recycled at the end of an update, which keeps references to them usable until then.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace eng {

namespace {

float non_negative(float v) {
    return v > 0 ? v : 0;
}  // NaN reads as 0 too

// The cases follow the order of the alternatives in `TweenProperty`, so a change there must be
// made here too. Text and sequences have no channels and get 0.
std::uint8_t dims_of(const TweenProperty& property) {
    switch (property.index()) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 3;
        case 4:
            return 4;
        default:
            return 0;
    }
}

Channels read(const TweenProperty& property) {
    return std::visit(
        [](const auto& p) -> Channels {
            // Accessors are told from the other alternatives by having a `get`; an empty getter
            // reads as zeros.
            if constexpr (requires { p.get; }) {
                return p.get ? to_channels(p.get()) : Channels{};
            } else {
                return Channels{};
            }
        },
        property);
}

// Runs one of a tween's actions. The action is moved out while it runs, so that it may replace
// itself through its own handle without destroying the code that is running.
void fire(Tween& t, std::function<void()> TweenCallbacks::*which) {
    if (!(t.callbacks.*which)) {
        return;
    }
    std::function<void()> fn = std::move(t.callbacks.*which);
    fn();
    // The slot is only recycled between updates, so it is still this tween's.
    if (!(t.callbacks.*which)) {
        // Puts the action back for its next run, unless it has set a new one, which then stays.
        t.callbacks.*which = std::move(fn);
    }
}

// Needs a sequence: `extra` is dereferenced unchecked, and `std::get` throws for another kind of
// state.
SequenceTimeline& timeline(Tween& s) {
    return std::get<SequenceTimeline>(*s.extra);
}

}  // namespace

// --- creation ------------------------------------------------------------------------------

std::uint32_t TweenManager::allocate() {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // The count is a multiple of the chunk size when the chunks are full, and also at the very
        // start.
        if (slot_count_ % chunk_size == 0) {
            chunks_.push_back(std::make_unique<Chunk>());
        }
        index = slot_count_++;
    }
    // A reused slot also goes to the end, so updates follow the order of creation and not that of
    // the slots.
    order_.push_back(index);
    return index;
}

TweenHandle TweenManager::create(TweenKind kind, TweenProperty property, Channels end,
                                 float duration) {
    const std::uint32_t index = allocate();
    Tween& t = slot(index);
    t.kind = kind;
    t.state = TweenState::Waiting;
    t.duration = non_negative(duration);
    t.to = end;
    // Has to come before the property is moved away below.
    t.dims = dims_of(property);
    t.property = std::move(property);
    return TweenHandle(this, index, t.generation);
}

TweenHandle TweenManager::rotate(TweenGetter<float> get, TweenSetter<float> set, float end_degrees,
                                 float duration, RotateMode mode) {
    auto h = create(TweenKind::Rotate, TweenAccessor<float>{std::move(get), std::move(set)},
                    to_channels(end_degrees), duration);
    h.tween()->rotate_mode = mode;
    return h;
}

TweenHandle TweenManager::type_text(TextSetter set, std::string text, float duration,
                                    bool rich_text) {
    auto h = create(TweenKind::Text, std::move(set), {}, duration);
    // The shown count starts at -1, so the first write builds the text even when it shows 0
    // letters.
    h.tween()->extra = std::make_unique<TweenExtra>(
        TypingState{TypedText(std::move(text), rich_text), std::string(), -1});
    return h;
}

Sequence TweenManager::sequence() {
    auto h = create(TweenKind::Sequence, std::monostate{}, {}, 0);
    Tween& s = *h.tween();
    // Linear, so that the steps play at their own pace; another ease bends the time of the whole
    // timeline. The duration passed above is 0 because `lay_out` works out the real one.
    s.ease = Ease::Linear;
    s.extra = std::make_unique<TweenExtra>(SequenceTimeline{});
    return Sequence(this, h.index_, h.generation_);
}

// Needs the handle of a live tween, as the lookup is not checked.
void TweenManager::set_params(const TweenHandle& h, float a, float b) {
    Tween& t = *h.tween();
    t.param_a = a;
    t.param_b = b;
}

void TweenManager::set_fade_out(const TweenHandle& h, bool on) {
    h.tween()->fade_out = on;
}

// --- lookup and bookkeeping ----------------------------------------------------------------

Tween* TweenManager::find(std::uint32_t index, std::uint32_t generation) {
    // Generation 0 belongs to default handles and is not given to a slot.
    if (generation == 0 || index >= slot_count_) {
        return nullptr;
    }
    Tween& t = slot(index);
    // A dead tween is hidden at once, though its slot keeps the same generation until it is
    // recycled.
    return t.generation == generation && t.alive() ? &t : nullptr;
}

const Tween* TweenManager::find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenManager*>(this)->find(index, generation);
}

std::size_t TweenManager::active_count() const {
    return static_cast<std::size_t>(std::count_if(
        order_.begin(), order_.end(), [&](std::uint32_t i) { return slot(i).alive(); }));
}

void TweenManager::release_dead() {
    if (!any_dead_) {
        return;
    }
    any_dead_ = false;
    // Closes the gaps in place and keeps the order: 3, 5, 2 with 5 dead becomes 3, 2.
    std::size_t kept = 0;
    for (const std::uint32_t index : order_) {
        if (slot(index).state == TweenState::Dead) {
            dead_.push_back(index);
        } else {
            order_[kept++] = index;
        }
    }
    order_.resize(kept);
    for (const std::uint32_t index : dead_) {
        Tween& t = slot(index);
        Tween old = std::move(t);
        t = Tween();
        // The new generation makes old handles miss the slot's next tween; on overflow it goes to
        // 1, skipping 0.
        t.generation = old.generation + 1 == 0 ? 1 : old.generation + 1;
        free_.push_back(index);
        // `old` and the actions it holds are destroyed here, after the slot is clean.
    }
    dead_.clear();
}

// --- update ----------------------------------------------------------------------------------

void TweenManager::update(float dt, float unscaled_dt) {
    assert(!updating_ && "TweenManager::update called from a tween action");
    // The assert vanishes when `NDEBUG` is set, so this check has to stand too: a nested update
    // would recycle slots the outer one still uses.
    if (updating_) {
        return;
    }
    updating_ = true;
    dt = non_negative(dt);
    unscaled_dt = non_negative(unscaled_dt);
    // Tweens made during this update are appended past `count` and wait for the next one.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // `order_` is indexed afresh each turn, because actions may append to it and move its
        // storage.
        Tween& t = slot(order_[i]);
        // Children are left to their sequence. An ambient tween at rest does not count its delay
        // either.
        if (!t.alive() || t.owner != no_owner || (resting_ && t.ambient)) {
            continue;
        }
        const float step_dt = t.unscaled ? unscaled_dt : dt;
        if (t.kind == TweenKind::Sequence) {
            advance_sequence(t, step_dt);
        } else {
            advance(t, step_dt);
        }
    }
    release_dead();
    updating_ = false;
}

void TweenManager::advance(Tween& t, float dt) {
    if (t.state == TweenState::Waiting) {
        t.waited += dt;
        if (t.waited < t.delay) {
            return;
        }
        // The time past the delay is played at once: a delay of 0.5 reached at 0.53 starts the
        // tween 0.03 in.
        dt = t.waited - t.delay;
        if (!begin(t)) {
            return;
        }
    }
    step(t, dt);
}

bool TweenManager::begin(Tween& t) {
    // Checked before the getter runs, since the getter may read the object whose life has ended.
    if (life_ended(t.life)) {
        bury(t);
        return false;
    }
    if (t.kind != TweenKind::Text) {
        const Channels current = read(t.property);
        // The getter is game code and may have killed this tween.
        if (!t.alive()) {
            return false;
        }
        const Channels given = t.to;
        switch (t.kind) {
            case TweenKind::Punch:
            case TweenKind::Shake:
                t.from = current;
                // A punch or shake ends where it began, so the given value is kept as the change
                // alone; `relative` and `from_mode` play no part.
                t.to = current;
                t.change = given;  // the punch amount or the shake strength
                break;
            default: {
                Channels target = given;
                if (t.relative) {
                    for (int c = 0; c < 4; ++c) {
                        target[c] += current[c];
                    }
                }
                // With a current value of 10 and a relative 3 the target is 13; `from_mode` swaps
                // the ends and plays from 13 to 10.
                t.from = t.from_mode ? target : current;
                t.to = t.from_mode ? current : target;
                for (int c = 0; c < 4; ++c) {
                    t.change[c] = t.to[c] - t.from[c];
                }
                if (t.kind == TweenKind::Rotate && t.rotate_mode == RotateMode::Shortest) {
                    // Replaces the plain difference: 350 to 10 changes by 20 instead of -340.
                    t.change[0] = shortest_turn(t.from[0], t.to[0]);
                }
                break;
            }
        }
        // Made at the start and not at creation, as the path depends on the strength stored just
        // above and on parameters set after `create`.
        if (t.kind == TweenKind::Shake) {
            t.extra = std::make_unique<TweenExtra>(shake_path(random_, t.change, t.dims,
                                                              vibrations(t.param_a, t.duration),
                                                              t.param_b, t.fade_out));
        }
    }
    // Set before the start action, so delay, loops, relative and from can no longer be changed
    // from inside it.
    t.state = TweenState::Running;
    fire(t, &TweenCallbacks::start);
    return t.alive();
}

void TweenManager::step(Tween& t, float dt) {
    if (life_ended(t.life)) {
        bury(t);
        return;
    }
    if (t.duration <= 0) {
        // Without a duration there are no loops to step through, so the tween goes straight to its
        // last one; an endless tween ends too, after loop 0. This also keeps the division below
        // from zero.
        finish(t, t.loops > 0 ? t.loops - 1 : 0);
        return;
    }
    t.local += dt;
    if (t.local >= t.duration) {
        // One large step may cross several loops: with duration 1 and `local` at 2.25, two loops
        // are added and 0.25 stays. `max` catches a remainder that rounding made negative.
        const double wraps = std::floor(static_cast<double>(t.local) / t.duration);
        t.local = std::max(0.f, static_cast<float>(t.local - wraps * t.duration));
        // The cap keeps the loop number of an endless tween within 32 bits.
        const double loop = std::min<double>(t.loop + wraps, 0x7FFFFFF0);
        t.loop = static_cast<std::int32_t>(loop);
        if (t.loops > 0 && t.loop >= t.loops) {
            finish(t, t.loops - 1);
            return;
        }
    }
    if (!write(t, t.loop, t.local)) {
        return;
    }
    fire(t, &TweenCallbacks::update);
}

void TweenManager::finish(Tween& t, int last_loop) {
    if (!write_final(t, last_loop)) {
        return;
    }
    fire(t, &TweenCallbacks::update);
    if (!t.alive()) {
        return;
    }
    // Dead before the completion action runs, so that action finds its own handle inactive and
    // cannot complete the tween a second time.
    bury(t);
    fire(t, &TweenCallbacks::complete);
}

bool TweenManager::write(Tween& t, int loop, float local) {
    float u = t.duration > 0 ? local / t.duration : 1.f;
    if (t.loop_type == LoopType::Yoyo && loop % 2 == 1) {
        // Mirrored before easing, so a backward loop retraces the same curve: 0.25 is eased as
        // 0.75.
        u = 1 - u;
    }
    const float e = ease(t.ease, u, t.overshoot);
    if (t.kind == TweenKind::Text) {
        const int length = std::get<TypingState>(*t.extra).text.length();
        // With 10 letters, 0.45 shows 4. The clamp is for eases that overshoot below 0 or above 1.
        const int visible = static_cast<int>(std::floor(e * static_cast<float>(length)));
        put_text(t, std::clamp(visible, 0, length));
    } else {
        put(t, sample(t, loop, e));
    }
    return t.alive();
}

bool TweenManager::write_final(Tween& t, int last_loop) {
    if (t.kind == TweenKind::Text) {
        // A yoyo whose last loop is odd ends at its start, so two loops leave the text empty.
        const bool back = t.loop_type == LoopType::Yoyo && last_loop % 2 == 1;
        put_text(t, back ? 0 : std::get<TypingState>(*t.extra).text.length());
    } else {
        put(t, final_value(t, last_loop));
    }
    return t.alive();
}

void TweenManager::put(Tween& t, const Channels& value) {
    std::visit(
        [&](const auto& p) {
            // Properties without a `set`, such as that of a sequence, are passed over; the value
            // type comes from what the getter returns.
            if constexpr (requires { p.set; }) {
                using T = std::decay_t<decltype(p.get())>;
                if (p.set) {
                    p.set(from_channels<T>(value));
                }
            }
        },
        t.property);
}

void TweenManager::put_text(Tween& t, int visible) {
    auto& typing = std::get<TypingState>(*t.extra);
    // The string is rebuilt when the count changes, but the setter is called on every write.
    if (visible != typing.shown_count) {
        typing.text.reveal(visible, typing.shown);
        typing.shown_count = visible;
    }
    if (const auto* set = std::get_if<TextSetter>(&t.property); set && *set) {
        (*set)(typing.shown);
    }
}

// --- kill and complete -----------------------------------------------------------------------

void TweenManager::kill(Tween& t) {
    if (!t.alive()) {
        return;
    }
    // The sequence dies before its children, so any play still under way sees it dead and stops.
    bury(t);
    if (t.kind == TweenKind::Sequence) {
        kill_children(t);
    }
}

void TweenManager::kill_children(Tween& s) {
    for (const SequenceEntry& e : timeline(s).entries) {
        if (Tween* child = find(e.index, e.generation)) {
            bury(*child);
        }
    }
}

void TweenManager::complete(Tween& t) {
    if (!t.alive()) {
        return;
    }
    if (t.kind == TweenKind::Sequence) {
        complete_sequence(t);
        return;
    }
    // A waiting tween is begun first, since its end value is worked out there; its start action
    // runs as well.
    if (t.state == TweenState::Waiting && !begin(t)) {
        return;
    }
    // An endless tween ends with the loop it is in.
    finish(t, t.loops > 0 ? t.loops - 1 : t.loop);
}

void TweenManager::kill_target(const void* target, bool complete_them) {
    if (target == nullptr) {
        return;
    }
    // Collected first: the actions run below may create and kill tweens.
    std::vector<TweenHandle> found;
    for (const std::uint32_t index : order_) {
        const Tween& t = slot(index);
        if (!t.alive() || t.target != target) {
            continue;
        }
        // A child stands for its whole sequence, so one matching step kills or completes all of
        // it.
        const std::uint32_t whole = t.owner != no_owner ? t.owner : index;
        found.push_back(TweenHandle(this, whole, slot(whole).generation));
    }
    for (const TweenHandle& h : found) {
        // Looked up again, because an earlier action may have ended this tween, and a sequence
        // with two matching children is listed twice.
        if (Tween* t = h.tween()) {
            if (complete_them) {
                complete(*t);
            } else {
                kill(*t);
            }
        }
    }
}

// --- sequences -------------------------------------------------------------------------------

void TweenManager::advance_sequence(Tween& s, float dt) {
    if (s.state == TweenState::Waiting) {
        s.waited += dt;
        if (s.waited < s.delay) {
            return;
        }
        dt = s.waited - s.delay;
        if (!begin_sequence(s)) {
            return;
        }
    }
    if (life_ended(s.life)) {
        kill(s);
        return;
    }
    const float duration = timeline(s).duration;
    // A timeline without length would leave the loop below running for ever.
    if (duration <= 0) {
        complete_sequence(s);
        return;
    }
    s.local += dt;
    if (s.loops <= 0 && s.local >= 4 * duration) {
        // A huge step through an endless sequence skips whole passes (an even number, so a
        // yoyo keeps its direction) instead of replaying each one.
        const double skip = 2 * std::floor(std::floor(s.local / duration) / 2 - 1);
        s.local = static_cast<float>(s.local - skip * duration);
        s.loop = static_cast<std::int32_t>(std::fmod(s.loop + skip, 0x40000000));
    }
    // Each pass crossed is played to its end, so its callbacks and completions are not lost in a
    // long step.
    while (s.local >= duration) {
        s.local -= duration;
        if (!end_pass(s, false)) {
            return;
        }
    }
    if (!play(s, s.local)) {
        return;
    }
    fire(s, &TweenCallbacks::update);
}

bool TweenManager::begin_sequence(Tween& s) {
    if (life_ended(s.life)) {
        kill(s);
        return false;
    }
    // Done at the start, so delays and loops given to the children until then count.
    lay_out(s);
    s.state = TweenState::Running;
    fire(s, &TweenCallbacks::start);
    return s.alive();
}

void TweenManager::lay_out(Tween& s) {
    using Placement = SequenceEntry::Placement;
    SequenceTimeline& line = timeline(s);
    // `end` is where the next appended step goes, `last` where a joined one does. Append 2 s, join
    // 3 s, interval 1 s, append 1 s gives starts 0, 0 and 4 and a duration of 5.
    float end = 0;
    float last = 0;
    for (SequenceEntry& e : line.entries) {
        if (e.placement == Placement::Interval) {
            end += non_negative(e.time);
            continue;
        }
        if (e.placement == Placement::Callback) {
            e.start = end;
            continue;
        }
        const Tween* child = find(e.index, e.generation);
        // The span includes the child's delay; an endless child counts as one loop, a dead one as
        // nothing.
        e.span = child ? child->span() : 0;
        switch (e.placement) {
            case Placement::Append:
                e.start = end;
                last = e.start;
                break;
            case Placement::Join:
                e.start = last;
                break;
            default:
                e.start = non_negative(e.time);
                // A step joined after an insert starts together with it.
                last = e.start;
                break;
        }
        end = std::max(end, e.start + e.span);
    }
    line.duration = end;
}

bool TweenManager::end_pass(Tween& s, bool last) {
    SequenceTimeline& line = timeline(s);
    // Played before the loop number goes up, as the direction of a yoyo pass depends on it.
    if (!play(s, line.duration)) {
        return false;
    }
    if (last || (s.loops > 0 && s.loop + 1 >= s.loops)) {
        finish_sequence(s);
        return false;
    }
    ++s.loop;
    // Lets the callbacks and children of this pass run again in the next.
    for (SequenceEntry& e : line.entries) {
        e.done = false;
    }
    const bool forward_again = s.loop_type != LoopType::Yoyo;
    // The next yoyo pass carries on from the values as they stand, so nothing is put back.
    if (!forward_again) {
        return true;
    }
    // Back to the start values, latest step first, so the earliest wins on a shared property.
    for (auto it = line.entries.rbegin(); it != line.entries.rend(); ++it) {
        // Steps that have not begun have no start value yet and are passed over below.
        Tween* child = find(it->index, it->generation);
        if (it->placement == SequenceEntry::Placement::Interval ||
            it->placement == SequenceEntry::Placement::Callback || child == nullptr ||
            child->state != TweenState::Running) {
            continue;
        }
        if (life_ended(child->life)) {
            kill(s);
            return false;
        }
        if (child->kind == TweenKind::Text) {
            put_text(*child, 0);
        } else {
            put(*child, child->from);
        }
        if (!s.alive()) {
            return false;
        }
    }
    return true;
}

bool TweenManager::play(Tween& s, float position) {
    SequenceTimeline& line = timeline(s);
    const bool backward = s.loop_type == LoopType::Yoyo && s.loop % 2 == 1;
    // Needs a duration above 0; the callers deal with empty timelines themselves.
    float u = position / line.duration;
    if (backward) {
        u = 1 - u;
    }
    // The clamp keeps an overshooting ease on the timeline. In an odd yoyo pass of 4 s, position 1
    // plays time 3 when the ease is linear.
    const float time = std::clamp(ease(s.ease, u, s.overshoot), 0.f, 1.f) * line.duration;
    return backward ? play_backward(s, line, time) : play_forward(s, line, time);
}

bool TweenManager::play_forward(Tween& s, SequenceTimeline& line, float time) {
    // Entries are fixed once the sequence runs, so indexes stay valid through the actions.
    for (std::size_t i = 0; i < line.entries.size(); ++i) {
        SequenceEntry& e = line.entries[i];
        if (e.done || e.placement == SequenceEntry::Placement::Interval) {
            continue;
        }
        if (e.placement == SequenceEntry::Placement::Callback) {
            if (time < e.start) {
                continue;
            }
            // Marked before the call, so a callback that completes its own sequence is not run
            // again in this pass.
            e.done = true;
            if (e.callback) {
                e.callback();
            }
            if (!s.alive()) {
                return false;
            }
            continue;
        }
        if (!drive_child(s, e, time)) {
            return false;
        }
    }
    return true;
}

bool TweenManager::drive_child(Tween& s, SequenceEntry& e, float time) {
    Tween* child = find(e.index, e.generation);
    if (child == nullptr) {
        e.done = true;  // killed on its own; the rest plays on
        return true;
    }
    const float local = time - e.start;
    // The child's own delay is part of its span, so it stays untouched until that has passed.
    if (local < child->delay) {
        return true;
    }
    if (life_ended(child->life)) {
        // A child whose target is gone takes the whole sequence with it, unlike one that was
        // killed on its own.
        kill(s);
        return false;
    }
    // The start value is read when the step is first reached, so it picks up where earlier steps
    // left the same property.
    if (child->state == TweenState::Waiting) {
        const bool started = begin(*child);
        if (!s.alive()) {
            return false;
        }
        if (!started) {
            e.done = true;
            return true;
        }
    }
    const int loops = child->loops_in_sequence();
    const float q = local - child->delay;
    const float total = child->duration * static_cast<float>(loops);
    if (q >= total) {
        write_final(*child, loops - 1);
        if (s.alive() && child->alive()) {
            fire(*child, &TweenCallbacks::update);
        }
        // The child is done for this pass but not buried, since later passes play it again;
        // `finish_sequence` retires it. Set before the completion action, which may re-enter the
        // sequence.
        e.done = true;
        if (s.alive() && child->alive()) {
            fire(*child, &TweenCallbacks::complete);
        }
        return s.alive();
    }
    // With duration 0.5, three loops and q = 1.25, k is 2 and 0.25 is left. `min` guards against a
    // quotient rounded up to the loop count.
    const int k = std::min(static_cast<int>(q / child->duration), loops - 1);
    write(*child, k, q - static_cast<float>(k) * child->duration);
    if (s.alive() && child->alive()) {
        fire(*child, &TweenCallbacks::update);
    }
    return s.alive();
}

bool TweenManager::play_backward(Tween& s, SequenceTimeline& line, float time) {
    // Values only, latest step first, so the earliest wins on a shared property.
    for (std::size_t i = line.entries.size(); i-- > 0;) {
        SequenceEntry& e = line.entries[i];
        if (e.placement == SequenceEntry::Placement::Interval ||
            e.placement == SequenceEntry::Placement::Callback) {
            continue;
        }
        Tween* child = find(e.index, e.generation);
        if (child == nullptr || child->state != TweenState::Running) {
            continue;
        }
        if (life_ended(child->life)) {
            kill(s);
            return false;
        }
        const int loops = child->loops_in_sequence();
        const float total = child->duration * static_cast<float>(loops);
        // Steps later than `time` clamp to 0 and hold their start value; steps already over clamp
        // to their end.
        const float q = std::clamp(time - e.start - child->delay, 0.f, total);
        if (q >= total) {
            write_final(*child, loops - 1);
        } else {
            const int k = std::min(static_cast<int>(q / child->duration), loops - 1);
            write(*child, k, q - static_cast<float>(k) * child->duration);
        }
        if (!s.alive()) {
            return false;
        }
    }
    return true;
}

void TweenManager::finish_sequence(Tween& s) {
    fire(s, &TweenCallbacks::update);
    if (!s.alive()) {
        return;
    }
    // Children and sequence are all dead before the completion action runs, so it may start new
    // tweens on the same targets.
    kill_children(s);
    bury(s);
    fire(s, &TweenCallbacks::complete);
}

void TweenManager::complete_sequence(Tween& s) {
    if (!s.alive()) {
        return;
    }
    if (s.state == TweenState::Waiting && !begin_sequence(s)) {
        return;
    }
    SequenceTimeline& line = timeline(s);
    if (line.duration <= 0) {
        // Goes round `play`, which would divide by the zero duration; callbacks and zero-length
        // steps run once, whatever the loop count.
        if (play_forward(s, line, 0)) {
            finish_sequence(s);
        }
        return;
    }
    // An endless sequence ends with its current pass; a finite one plays its remaining passes.
    const bool endless = s.loops <= 0;
    // The body is empty because `end_pass` does the work; it returns false after the last pass or
    // once the sequence is dead.
    while (end_pass(s, endless)) {
    }
}

}  // namespace eng
