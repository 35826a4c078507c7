// A small copyable reference to a tween or sequence with its chainable options. It stays safe
// after the tween has finished: it then refers to nothing and every call does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace eng {

class TweenManager;

// The options and queries every handle shares; the chainable wrappers are in TweenOptions.
class TweenRef {
  public:
    bool is_active() const;
    // Stops where it is; no completion action runs.
    void kill() const;
    // Jumps to the end, writes the end value and runs the completion action.
    void complete() const;

  protected:
    TweenRef() = default;
    TweenRef(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    // Values read at the start (delay, relative, from) only count when set before it.
    void apply_ease(Ease ease, float overshoot) const;
    void apply_delay(float seconds) const;
    void apply_loops(int count, LoopType type) const;
    void apply_relative(bool on) const;
    void apply_from(bool on) const;
    void apply_unscaled(bool on) const;
    void apply_ambient(bool on) const;
    void apply_target(const void* id, TweenLife life) const;
    void apply_on_start(std::function<void()> fn) const;
    void apply_on_update(std::function<void()> fn) const;
    void apply_on_complete(std::function<void()> fn) const;

    Tween* tween() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // slots start at 1, so a default handle refers to nothing

    friend class TweenManager;
    friend class Sequence;
};

template <class Self>
class TweenOptions : public TweenRef {
  public:
    // Default out-quad; the overshoot only matters to the back curves.
    Self& set_ease(Ease ease, float overshoot = default_overshoot) {
        apply_ease(ease, overshoot);
        return self();
    }
    // Counted from creation; the start action fires and the start value is read when it ends.
    Self& set_delay(float seconds) {
        apply_delay(seconds);
        return self();
    }
    // count < 0 loops forever (and never completes); 0 and 1 both play once.
    Self& set_loops(int count, LoopType type = LoopType::Restart) {
        apply_loops(count, type);
        return self();
    }
    // The end becomes an amount added to the value read at the start.
    Self& set_relative(bool on = true) {
        apply_relative(on);
        return self();
    }
    // Plays from the given value to the value read at the start.
    Self& set_from(bool on = true) {
        apply_from(on);
        return self();
    }
    // Follows the unscaled clock instead of the scaled one.
    Self& set_update_unscaled(bool on = true) {
        apply_unscaled(on);
        return self();
    }
    // A decoration that never stops (falling flakes): it stands still while the world rests, so
    // that a screen left alone stops drawing, and goes on where it was at the next input.
    Self& set_ambient(bool on = true) {
        apply_ambient(on);
        return self();
    }
    // The id that kill_target finds this by.
    Self& set_target(const void* id) {
        apply_target(id, {});
        return self();
    }
    // With a life token: once the owner is destroyed the tween dies silently before writing.
    Self& set_target(const void* id, const LifePtr& life) {
        apply_target(id, TweenLife{std::shared_ptr<const LifeToken>(life)});
        return self();
    }
    Self& set_target(const void* id, std::shared_ptr<const LifeToken> life) {
        apply_target(id, TweenLife{std::move(life)});
        return self();
    }
    // Anything owned by a shared pointer: the tween dies once the last owner lets go.
    Self& set_target(const void* id, std::weak_ptr<const void> life) {
        apply_target(id, TweenLife{std::move(life)});
        return self();
    }
    Self& on_start(std::function<void()> fn) {
        apply_on_start(std::move(fn));
        return self();
    }
    Self& on_update(std::function<void()> fn) {
        apply_on_update(std::move(fn));
        return self();
    }
    Self& on_complete(std::function<void()> fn) {
        apply_on_complete(std::move(fn));
        return self();
    }

  protected:
    TweenOptions() = default;
    TweenOptions(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : TweenRef(manager, index, generation) {}

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenOptions<TweenHandle> {
  public:
    TweenHandle() = default;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

  private:
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : TweenOptions(manager, index, generation) {}
    friend class TweenManager;
    friend class Sequence;
};

}  // namespace eng
