// Base of every behaviour attached to an object, with the engine's lifecycle calls and routines.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {

class Object;
class World;

// Maps objects and components of a template to their copies while instantiating it. One flat
// list, sorted at the first look-up: most templates are an object or two, copied by the hundred.
class CloneMap {
  public:
    CloneMap() { pairs_.reserve(8); }
    void add(const Object* from, Object* to) { add_pair(from, to); }
    void add(const class Component* from, class Component* to) { add_pair(from, to); }
    Object* find(const Object* from) const { return static_cast<Object*>(lookup(from)); }
    Component* find(const Component* from) const { return static_cast<Component*>(lookup(from)); }

    // Points a handle into the copy when it pointed into the template; leaves it otherwise.
    template <class T>
    void remap(Ref<T>& ref) const {
        T* target = ref.get();
        if (target == nullptr) {
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            if (Object* to = find(target)) {
                ref = static_cast<T*>(to);
            }
        } else {
            if (Component* to = find(static_cast<const Component*>(target))) {
                ref = dynamic_cast<T*>(to);
            }
        }
    }

  private:
    struct Pair {
        const void* from;
        void* to;
    };
    void add_pair(const void* from, void* to) {
        pairs_.push_back({from, to});
        sorted_ = false;
    }
    void* lookup(const void* from) const;

    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};

class Component {
  public:
    Component() = default;
    // A copy starts a fresh life: only the enabled flag is copied.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const;
    LifePtr life_token() const { return life_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    // Starts a routine owned by this component; its code up to the first wait runs now.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle& handle);
    void stop_all_routines();
    bool is_running(RoutineHandle handle) const;

    // Copying for template instantiation; implemented by Behaviour<T>.
    virtual std::unique_ptr<Component> clone() const = 0;
    // After a template is copied: point handles into the copy.
    virtual void remap_refs(const CloneMap&) {}

  protected:
    // Lifecycle, in the order the engine calls them.
    virtual void awake() {}      // when created (also while instantiating a template)
    virtual void on_enable() {}  // at creation when active, and at every later activation
    virtual void start() {}      // once, before the first update
    virtual void update() {}     // every frame while active and enabled
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

  private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    LifePtr life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_called_ = false;  // on_enable ran without a matching on_disable

  protected:
    // Whether the frame loop must call update / late_update; Behaviour<T> clears them for a
    // component that keeps the empty ones, so a frame visits only components with work to do.
    bool has_update_ = true;
    bool has_late_update_ = true;
};

namespace detail {
// True when T's update is Component's own empty one. A T whose override cannot be named from
// here (a protected one) counts as having an update.
template <class T>
constexpr bool keeps_empty_update() {
    if constexpr (requires { &T::update; }) {
        return std::is_same_v<decltype(&T::update), void (Component::*)()>;
    } else {
        return false;
    }
}
template <class T>
constexpr bool keeps_empty_late_update() {
    if constexpr (requires { &T::late_update; }) {
        return std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    } else {
        return false;
    }
}
}  // namespace detail

// CRTP helper giving a component its copy operation; Base is Component or one of its kinds.
template <class T, class Base = Component>
class Behaviour : public Base {
  public:
    Behaviour() { mark_updates(); }
    Behaviour(const Behaviour& other) : Base(other) { mark_updates(); }

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

  private:
    void mark_updates() {
        this->has_update_ = !detail::keeps_empty_update<T>();
        this->has_late_update_ = !detail::keeps_empty_late_update<T>();
    }
};

}  // namespace eng
