// The running game: scene trees, surviving objects, templates, lifecycle calls, routines and the
// frame loop. Every component reaches the engine's services through its world.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/TextMeasure.h"
#include "engine/TextWrap.h"
#include "engine/Time.h"
#include "engine/View.h"

namespace eng {

class TweenManager;

class World {
  public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // --- objects --------------------------------------------------------------------------
    // A new object in the current scene: a root when parent is null.
    Object& create(std::string name, Object* parent = nullptr);
    // A template: an object tree outside the scene whose components stay dormant until copied.
    // Templates belong to the current scene and go with it.
    Object& create_template(std::string name);
    // Deep copy with components; local placement kept under the new parent.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    // Marks a root object (or the root of its tree) to survive scene changes.
    void dont_destroy_on_load(Object& object);

    // Roots of the surviving objects, then of the current scene.
    std::vector<Object*> roots() const;
    // Roots in draw order: the current scene, then the surviving objects on top.
    std::vector<Object*> draw_roots() const;
    // The same without making a list, for drawing every frame.
    template <class F>
    void for_each_draw_root(F&& f) const {
        for (const auto& r : scene_roots_) {
            f(*r);
        }
        for (const auto& r : persistent_roots_) {
            f(*r);
        }
    }
    template <class F>
    void for_each_draw_root(F&& f) {
        for (const auto& r : scene_roots_) {
            f(*r);
        }
        for (const auto& r : persistent_roots_) {
            f(*r);
        }
    }
    // First object of that name (depth-first), alive and active in the hierarchy.
    Object* find_object(std::string_view name) const;
    // All objects of that name, active or not.
    std::vector<Object*> find_objects(std::string_view name) const;
    // The component of type T of the first object of that name that has one, active or not.
    template <class T>
    T* find_component(std::string_view name) const {
        for (Object* o : find_objects(name)) {
            if (T* t = o->get_component<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    // First component of type T on an object active in the hierarchy, in the loaded scenes.
    template <class T>
    T* find_first() const {
        T* found = nullptr;
        visit_active([&](Object& o) {
            if (found == nullptr) {
                if (T* t = o.get_component<T>(); t != nullptr && t->object().alive()) {
                    found = t;
                }
            }
            return found == nullptr;
        });
        return found;
    }

    // --- frame loop -----------------------------------------------------------------------
    // One frame: start, update, routines, late update, deferred destroys, scene switch, and the
    // store written when it changed. A frame that switches scenes is followed, within the same
    // tick, by frames that take no time until the new scene has started (see `settling`), so
    // that what is drawn after a tick never shows a scene that has not started.
    void tick(float dt);
    // Whether the loaded scenes are still starting: a component waits for its first call, or
    // a routine waits for the next frame.
    bool settling() const;
    const Time& time() const { return time_; }
    void set_time_scale(float s) { time_.time_scale = s; }
    // Hooks run by tick at fixed points; back ends and services register here.
    void add_frame_hook(std::function<void(float dt, float unscaled_dt)> hook, bool before_update);

    Scenes& scenes() { return scenes_; }
    EventSystem& events() { return events_; }
    // The sound device; silent until a back end installs a real one.
    AudioDevice& audio() { return *audio_; }
    void set_audio(std::unique_ptr<AudioDevice> device) {
        audio_ = device ? std::move(device) : std::make_unique<SilentAudio>();
    }
    Prefs& prefs() { return *prefs_; }
    void set_prefs(std::unique_ptr<Prefs> p) { prefs_ = std::move(p); }
    Platform& platform() { return platform_; }
    const Platform& platform() const { return platform_; }
    Random& random() { return random_; }
    Resources& resources() { return *resources_; }
    void set_resources(std::unique_ptr<Resources> r) { resources_ = std::move(r); }
    TweenManager& tweens() { return *tweens_; }

    // Asks the program to end after this frame.
    void quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }
    const EventSystem& events() const { return events_; }
    View& view() { return view_; }
    const View& view() const { return view_; }
    // Measures lines of text as they will be drawn; an estimate until a back end installs one.
    const TextMeasure& text_measure() const { return text_measure_; }
    void set_text_measure(TextMeasure m) {
        text_measure_ = m ? std::move(m) : TextMeasure(estimate_text_width);
    }
    // Where texts may break into lines; spaces only until the game installs its languages'.
    const LineBreaker& line_breaker() const { return line_breaker_; }
    void set_line_breaker(LineBreaker b) {
        line_breaker_ = b ? std::move(b) : LineBreaker(space_breaks);
    }

    // --- routines -------------------------------------------------------------------------
    RoutineHandle start_routine(Component& owner, Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_routines_of(const Component& owner);
    bool is_running(RoutineHandle handle) const;
    std::size_t running_routines() const;

    // Destroyed objects waiting for the end of the frame.
    std::size_t pending_destroys() const { return destroy_queue_.size(); }

  private:
    friend class Object;
    friend class Component;
    friend class Scenes;

    struct Running {
        std::uint64_t id;
        Component* owner;
        LifePtr owner_life;
        Routine routine;
        std::uint64_t wait_frame = 0;
        double wait_time = 0;
        double wait_unscaled_time = 0;
        int frames_left = 0;
        bool stopped = false;
    };

    void visit_active(const std::function<bool(Object&)>& visit) const;
    void on_component_added(Component& c);
    void on_activation_changed(Object& root, bool now_active);
    void queue_destroy(Object& object);
    // One frame of `dt` seconds; true when it switched scenes. A frame of a scene settling in
    // does no work ahead for held loads: it is not a frame of its own on the screen.
    bool run_frame(float dt, bool settling_in);
    void run_starts();
    void run_updates(bool late);
    void run_routines();
    void advance(Running& r);
    bool wait_over(const Running& r) const;
    void flush_destroys();
    void destroy_now(Object& object);
    void kill_subtree(Object& object);
    void unload_scene();
    std::unique_ptr<Object> clone_tree(const Object& original, CloneMap& map);
    std::unique_ptr<Object> make_object(std::string name, bool is_template);
    std::vector<std::unique_ptr<Object>>& list_of(const Object& root);

    Time time_;
    View view_;
    TextMeasure text_measure_ = estimate_text_width;
    LineBreaker line_breaker_ = space_breaks;
    Scenes scenes_;
    EventSystem events_;
    std::unique_ptr<AudioDevice> audio_ = std::make_unique<SilentAudio>();
    bool quit_ = false;
    std::unique_ptr<Prefs> prefs_;
    Platform platform_;
    Random random_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::unique_ptr<Object>> persistent_roots_;
    std::vector<std::unique_ptr<Object>> scene_roots_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<Ref<Component>> pending_start_;
    std::vector<Ref<Component>> starting_;  // this frame's starts
    std::vector<Ref<Component>> due_;       // this pass's updates
    // The depth-first visit's stack, kept so that a frame allocates nothing for it; a visit
    // started from inside another uses a stack of its own.
    mutable std::vector<Object*> visit_stack_;
    mutable bool visiting_ = false;
    std::vector<Object*> destroy_queue_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed at once, freed at the frame's end
    std::vector<std::unique_ptr<Running>> routines_;
    std::uint64_t next_routine_id_ = 1;
    std::vector<std::function<void(float, float)>> hooks_before_;
    std::vector<std::function<void(float, float)>> hooks_after_;
};

}  // namespace eng
