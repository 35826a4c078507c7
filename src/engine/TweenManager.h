// Owns and advances every tween and sequence. The engine's runtime owns one; game code creates
// tweens here and keeps TweenHandles.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenHandle.h"

namespace eng {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;
template <class T>
concept TweenVector = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3>;
template <class T>
concept TweenPoint = std::same_as<T, Vec2> || std::same_as<T, Vec3>;

// Getters and setters take their value type from the end value, so lambdas convert freely.
template <class T>
using TweenGetter = std::type_identity_t<std::function<T()>>;
template <class T>
using TweenSetter = std::type_identity_t<std::function<void(T)>>;

// Timing rules: a tween counts its delay from creation and first writes its value on the next
// update; its start action fires and its start value is read when the delay has passed; a
// tween of 0 s completes on its first update. In one update each tween writes its value, then
// runs its update action, then, when finished, its completion action. Tweens are updated in
// creation order, so a newer tween on the same property wins. Actions may create and kill
// tweens at any time: a tween created during an update first runs on the next one, a killed
// one stops at once.
class TweenManager {
  public:
    explicit TweenManager(std::uint32_t seed = 0) : random_(seed) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Seeds the random numbers of shakes.
    void seed(std::uint32_t seed) { random_.seed(seed); }

    // From the value read at the start to `end`.
    template <TweenValue T>
    TweenHandle to(TweenGetter<T> get, TweenSetter<T> set, T end, float duration) {
        return create(TweenKind::Value, TweenAccessor<T>{std::move(get), std::move(set)},
                      to_channels(end), duration);
    }

    // An angle in degrees, by the shorter way or through the full difference. The last write
    // is `end_degrees` itself: 350 to 10 the shorter way passes 360 and then writes 10.
    TweenHandle rotate(TweenGetter<float> get, TweenSetter<float> set, float end_degrees,
                       float duration, RotateMode mode = RotateMode::Shortest);

    // Swings around the start by up to `amount` and comes back exactly to it. Vibrato is the
    // number of swings per second of the tween (at least one in all); elasticity 0..1 is how
    // far each swing goes back past the start.
    template <TweenVector T>
    TweenHandle punch(TweenGetter<T> get, TweenSetter<T> set, T amount, float duration,
                      float vibrato = 10, float elasticity = 1) {
        auto h = create(TweenKind::Punch, TweenAccessor<T>{std::move(get), std::move(set)},
                        to_channels(amount), duration);
        set_params(h, vibrato, elasticity);
        return h;
    }

    // Moves randomly within `strength` on each axis and comes back exactly to the start.
    // Vibrato is the number of moves per second; randomness 0..180 degrees is how much each
    // move turns away from straight back; fading out shrinks the moves towards the end.
    template <TweenVector T>
    TweenHandle shake(TweenGetter<T> get, TweenSetter<T> set, float duration, T strength,
                      float vibrato = 10, float randomness = 90, bool fade_out = true) {
        auto h = create(TweenKind::Shake, TweenAccessor<T>{std::move(get), std::move(set)},
                        to_channels(strength), duration);
        set_params(h, vibrato, randomness);
        set_fade_out(h, fade_out);
        return h;
    }

    // Moves to `end` with `count` arcs of `height` added to y on the way.
    template <TweenPoint T>
    TweenHandle jump(TweenGetter<T> get, TweenSetter<T> set, T end, float height, int count,
                     float duration) {
        auto h = create(TweenKind::Jump, TweenAccessor<T>{std::move(get), std::move(set)},
                        to_channels(end), duration);
        set_params(h, height, static_cast<float>(count < 1 ? 1 : count));
        return h;
    }

    // Types `text` from empty to whole over the duration, one code point at a time; with rich
    // text on, tags take no time and a partial text closes the tags left open in it.
    TweenHandle type_text(TextSetter set, std::string text, float duration, bool rich_text = true);

    Sequence sequence();

    void update(float dt, float unscaled_dt);
    // While resting, the ambient tweens stand still (the window sets it after a while without
    // input; the headless driver never does).
    void set_resting(bool on) { resting_ = on; }
    bool resting() const { return resting_; }

    bool is_active(const TweenRef& handle) const { return handle.is_active(); }
    void kill(const TweenRef& handle) { handle.kill(); }
    void complete(const TweenRef& handle) { handle.complete(); }
    // Stops every tween and sequence of the target where it is, with no completion action;
    // with `complete` it finishes them instead, completion actions included.
    void kill_target(const void* target, bool complete = false);

    // Tweens and sequences alive now, children of sequences included.
    std::size_t active_count() const;

  private:
    friend class TweenRef;
    friend class Sequence;

    static constexpr std::uint32_t chunk_size = 256;
    using Chunk = std::array<Tween, chunk_size>;

    TweenHandle create(TweenKind kind, TweenProperty property, Channels end, float duration);
    void set_params(const TweenHandle& h, float a, float b);
    void set_fade_out(const TweenHandle& h, bool on);

    Tween& slot(std::uint32_t index) { return (*chunks_[index / chunk_size])[index % chunk_size]; }
    const Tween& slot(std::uint32_t index) const {
        return (*chunks_[index / chunk_size])[index % chunk_size];
    }
    Tween* find(std::uint32_t index, std::uint32_t generation);
    const Tween* find(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t allocate();
    // Every death goes through here, so that frames without one skip the clean-up pass.
    void bury(Tween& t) {
        t.state = TweenState::Dead;
        any_dead_ = true;
    }
    void release_dead();

    void kill(Tween& t);
    void complete(Tween& t);

    // Standalone tweens.
    void advance(Tween& t, float dt);
    bool begin(Tween& t);
    void step(Tween& t, float dt);
    void finish(Tween& t, int last_loop);
    bool write(Tween& t, int loop, float local);
    bool write_final(Tween& t, int last_loop);
    void put(Tween& t, const Channels& value);
    void put_text(Tween& t, int visible);

    // Sequences.
    void advance_sequence(Tween& s, float dt);
    bool begin_sequence(Tween& s);
    void lay_out(Tween& s);
    bool play(Tween& s, float position);
    bool play_forward(Tween& s, SequenceTimeline& line, float time);
    bool play_backward(Tween& s, SequenceTimeline& line, float time);
    bool drive_child(Tween& s, SequenceEntry& entry, float time);
    bool end_pass(Tween& s, bool last);
    void finish_sequence(Tween& s);
    void complete_sequence(Tween& s);
    void kill_children(Tween& s);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::uint32_t slot_count_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // live slots in creation order
    std::vector<std::uint32_t> dead_;
    std::mt19937 random_;
    bool updating_ = false;
    bool resting_ = false;
    bool any_dead_ = false;
};

}  // namespace eng
