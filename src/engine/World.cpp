/*
 * Owns the object trees of a running game and drives them frame by frame. Surviving roots, roots
 * of the current scene and templates sit in three separate lists, and each object owns its
 * children. A new component is awoken when it is added and queued for its start, which comes in a
 * pass that finds it active; a destroyed object is marked dead before its memory goes, so handles
 * to it turn null. A tick runs one frame, and more of zero length after a scene switch. Game code
 * called on the way may create, switch off or destroy objects, so the loops here collect handles
 * or fix a count before they call it.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>
#include <span>

#include "engine/Log.h"
#include "engine/PaintThreads.h"
#include "engine/TweenManager.h"

namespace eng {

namespace {
void engine_warning(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Lists a parent before its children and keeps siblings in order. The result holds plain pointers,
// good only while the objects are not freed.
void collect_preorder(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (const auto& child : root.children()) {
        collect_preorder(*child, out);
    }
}
}  // namespace

World::World()
    : scenes_(*this),
      events_(*this),
      prefs_(std::make_unique<Prefs>(Prefs::in_memory())),
      resources_(std::make_unique<Resources>(".")),
      tweens_(std::make_unique<TweenManager>(1)) {}

World::~World() {
    // No picture is painted for a world that is gone, nor while the program ends.
    stop_paint_threads();
    // Routines and tweens first: they may hold handles into the objects.
    routines_.clear();
    tweens_.reset();
    // The trees are freed directly, without kill_subtree, so on_disable and on_destroy are not
    // called from here.
    for (auto* list : {&scene_roots_, &persistent_roots_, &templates_}) {
        list->clear();
    }
}

// --- objects --------------------------------------------------------------------------------

std::unique_ptr<Object> World::make_object(std::string name, bool is_template) {
    return std::unique_ptr<Object>(new Object(*this, std::move(name), is_template));
}

// A child created under a template becomes a template too, so a tree never mixes the two kinds
// here. The reference is taken before ownership moves into the list; the object itself stays where
// it is on the heap.
Object& World::create(std::string name, Object* parent) {
    const bool is_template = parent != nullptr && parent->is_template();
    auto owned = make_object(std::move(name), is_template);
    Object& object = *owned;
    object.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(owned));
    } else {
        scene_roots_.push_back(std::move(owned));
    }
    return object;
}

Object& World::create_template(std::string name) {
    auto owned = make_object(std::move(name), true);
    Object& object = *owned;
    templates_.push_back(std::move(owned));
    return object;
}

// Copies the tree without calling any lifecycle method, and makes each copy a non-template even
// when the original is one. The map pairs each original object and component with its copy;
// instantiate needs the complete map to redirect references. Whether the original survives scene
// changes is not carried over.
std::unique_ptr<Object> World::clone_tree(const Object& original, CloneMap& map) {
    auto copy = make_object(original.name_, false);
    copy->tag_ = original.tag_;
    copy->active_ = original.active_;
    copy->anchored_position_ = original.anchored_position_;
    copy->anchor_min_ = original.anchor_min_;
    copy->anchor_max_ = original.anchor_max_;
    copy->pivot_ = original.pivot_;
    copy->size_delta_ = original.size_delta_;
    copy->scale_ = original.scale_;
    copy->rotation_ = original.rotation_;
    map.add(&original, copy.get());
    copy->components_.reserve(original.components_.size());
    copy->children_.reserve(original.children_.size());
    for (const auto& c : original.components_) {
        auto cc = c->clone();
        cc->object_ = copy.get();
        map.add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        auto cc = clone_tree(*child, map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

// Works in a fixed order: copy the tree, attach it, redirect references, then awake the
// components. The copy must hang under its parent before the last step, because on_component_added
// asks whether the object is active in the whole hierarchy.
Object& World::instantiate(const Object& original, Object* parent) {
    CloneMap map;
    auto owned = clone_tree(original, map);
    Object& root = *owned;
    root.parent_ = parent;
    if (parent != nullptr && parent->is_template()) {
        // Copying into a template keeps the copy dormant.
        std::vector<Object*> all;
        collect_preorder(root, all);
        for (Object* o : all) {
            o->template_ = true;
        }
    }
    if (parent != nullptr) {
        parent->children_.push_back(std::move(owned));
    } else {
        scene_roots_.push_back(std::move(owned));
    }
    // A board copies a one-object template by the hundred: such a copy needs no list.
    Object* single = &root;
    std::vector<Object*> all;
    if (!root.children_.empty()) {
        collect_preorder(root, all);
    }
    const std::span<Object* const> copies =
        all.empty() ? std::span<Object* const>(&single, 1) : std::span<Object* const>(all);
    // References are redirected in all copies before the first awake, since one may point to a
    // part that comes later in the tree, and awake may already follow it.
    for (Object* o : copies) {
        for (const auto& c : o->components_) {
            c->remap_refs(map);
        }
    }
    if (!root.is_template()) {
        for (Object* o : copies) {
            // The index and the size are checked anew on each turn because awake may add
            // components, which can move the list, or destroy the object, which ends the loop.
            for (std::size_t i = 0; i < o->components_.size() && o->alive(); ++i) {
                on_component_added(*o->components_[i]);
            }
        }
    }
    return root;
}

// Expects an object without a parent. The template flag is tested first, as templates have a list
// of their own.
std::vector<std::unique_ptr<Object>>& World::list_of(const Object& root) {
    if (root.template_) {
        return templates_;
    }
    return root.persistent_ ? persistent_roots_ : scene_roots_;
}

// Moves the whole tree, whichever of its objects is given. A tree that already survives, or a
// template, is left as it is. Only the owning pointer changes lists, so pointers and handles to
// the objects stay good.
void World::dont_destroy_on_load(Object& object) {
    Object* root = &object;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    if (root->persistent_ || root->template_) {
        return;
    }
    auto it = std::find_if(scene_roots_.begin(), scene_roots_.end(),
                           [&](const auto& p) { return p.get() == root; });
    assert(it != scene_roots_.end());
    auto owned = std::move(*it);
    scene_roots_.erase(it);
    root->persistent_ = true;
    persistent_roots_.push_back(std::move(owned));
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    out.reserve(persistent_roots_.size() + scene_roots_.size());
    for (const auto& r : persistent_roots_) {
        out.push_back(r.get());
    }
    for (const auto& r : scene_roots_) {
        out.push_back(r.get());
    }
    return out;
}

std::vector<Object*> World::draw_roots() const {
    std::vector<Object*> out;
    out.reserve(persistent_roots_.size() + scene_roots_.size());
    for (const auto& r : scene_roots_) {
        out.push_back(r.get());
    }
    for (const auto& r : persistent_roots_) {
        out.push_back(r.get());
    }
    return out;
}

// Walks depth first, parents before children, and ends early when visit returns false. The stack
// gives back the last entry first, so all lists are pushed in reverse: with surviving root P and
// scene roots A and B, the pushes are B, A, P and the visits P, A, B.
void World::visit_active(const std::function<bool(Object&)>& visit) const {
    std::vector<Object*> own;
    std::vector<Object*>& stack = visiting_ ? own : visit_stack_;
    const bool outer = !visiting_;
    visiting_ = true;
    stack.clear();
    for (auto it = scene_roots_.rbegin(); it != scene_roots_.rend(); ++it) {
        stack.push_back(it->get());
    }
    for (auto it = persistent_roots_.rbegin(); it != persistent_roots_.rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // An inactive or dead object takes its whole subtree out of the walk, so what visit
        // receives is active in the hierarchy.
        if (!o->active_ || !o->alive()) {
            continue;
        }
        if (!visit(*o)) {
            break;
        }
        // The children are read after the visit, so those that visit added to this object are
        // walked as well.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    stack.clear();
    if (outer) {
        visiting_ = false;
    }
}

Object* World::find_object(std::string_view name) const {
    Object* found = nullptr;
    visit_active([&](Object& o) {
        if (o.name() == name) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

// Searches inactive objects too, unlike find_object, but leaves out dead ones. Templates are not
// found, because roots() does not list them.
std::vector<Object*> World::find_objects(std::string_view name) const {
    std::vector<Object*> out;
    for (Object* root : roots()) {
        std::vector<Object*> all;
        collect_preorder(*root, all);
        for (Object* o : all) {
            if (o->name() == name && o->alive()) {
                out.push_back(o);
            }
        }
    }
    return out;
}

// --- lifecycle ------------------------------------------------------------------------------

void World::on_component_added(Component& c) {
    // A component may pass through here more than once: awoken_ and enabled_called_ keep the calls
    // from repeating, and run_starts skips a second entry once started_ is set. awake runs even on
    // an inactive object, while on_enable needs an active one.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // awake may have destroyed its own object; then it gets neither on_enable nor a start.
    if (!c.object_->alive()) {
        return;
    }
    if (c.object_->alive() && c.enabled_ && c.object_->active_in_hierarchy() &&
        !c.enabled_called_) {
        // The flag is set before the call, so that a change of activation made inside on_enable
        // does not call it a second time.
        c.enabled_called_ = true;
        c.on_enable();
    }
    // Queued even while inactive; run_starts carries the entry over until the component can start.
    pending_start_.emplace_back(&c);
}

void World::on_activation_changed(Object& root, bool now_active) {
    // Objects of the subtree whose own flags let the change through.
    std::vector<Object*> affected;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // A descendant switched off by its own flag was inactive before the change and stays so
        // after it, along with everything below it.
        if (o != &root && !o->active_) {
            continue;
        }
        affected.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    std::vector<Ref<Component>> calls;
    for (Object* o : affected) {
        for (const auto& c : o->components_) {
            if (!now_active) {
                // Switching off ends the routines for good; switching on again does not resume
                // them. All of them are stopped before the first on_disable runs.
                stop_routines_of(*c);
            }
            calls.emplace_back(c.get());
        }
    }
    for (auto& ref : calls) {
        Component* c = ref.get();
        // An earlier callback in this loop may have destroyed the component or switched its object
        // back, so both are checked again right before the call.
        if (c == nullptr || c->object_->active_in_hierarchy() != now_active) {
            continue;
        }
        if (now_active && c->enabled_ && !c->enabled_called_) {
            c->enabled_called_ = true;
            c->on_enable();
        } else if (!now_active && c->enabled_called_) {
            c->enabled_called_ = false;
            c->on_disable();
        }
    }
}

void World::queue_destroy(Object& object) {
    destroy_queue_.push_back(&object);
}

// Goes over the subtree in separate passes: stop routines, on_disable, on_destroy, mark dead.
// Every object of the tree is thus still alive while the callbacks run, and they can reach each
// other through handles. Nothing is freed here; that is left to the caller. Templates get no
// callbacks but are marked dead all the same.
void World::kill_subtree(Object& root) {
    std::vector<Object*> all;
    collect_preorder(root, all);
    for (Object* o : all) {
        for (const auto& c : o->components_) {
            stop_routines_of(*c);
        }
    }
    for (Object* o : all) {
        if (!o->template_ && o->active_in_hierarchy()) {
            for (const auto& c : o->components_) {
                // on_disable goes only to components that had on_enable without a matching
                // on_disable since.
                if (c->enabled_called_) {
                    c->enabled_called_ = false;
                    c->on_disable();
                }
            }
        }
    }
    for (Object* o : all) {
        if (!o->template_) {
            for (const auto& c : o->components_) {
                // A component that was never awoken gets no on_destroy.
                if (c->awoken_) {
                    c->on_destroy();
                }
            }
        }
    }
    for (Object* o : all) {
        o->life_->alive = false;
        for (const auto& c : o->components_) {
            c->life_->alive = false;
        }
    }
}

void World::destroy_now(Object& object) {
    // Makes a repeated destroy harmless, such as that of a child whose ancestor went first.
    if (!object.alive()) {
        return;
    }
    kill_subtree(object);
    // The owner is the parent's list of children or, for a root, one of the world's three lists.
    auto& list = object.parent_ != nullptr ? object.parent_->children_ : list_of(object);
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list.end()) {
        // Freed at the end of the frame: a caller up the stack may still be using it.
        graveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::flush_destroys() {
    // Destroy calls may destroy more; keep going until nothing is left.
    for (int round = 0; round < 64 && !destroy_queue_.empty(); ++round) {
        std::vector<Object*> queue;
        // The swap leaves an empty queue for destroys requested by the callbacks of this round;
        // they are handled in the next one.
        queue.swap(destroy_queue_);
        // An object may be queued along with an ancestor; the ancestor's removal frees it, so
        // resolve liveness through handles taken before anything is freed.
        std::vector<Ref<Object>> refs(queue.begin(), queue.end());
        for (auto& ref : refs) {
            if (Object* o = ref.get()) {
                destroy_now(*o);
            }
        }
    }
    std::erase_if(pending_start_, [](const Ref<Component>& c) { return !c; });
    // Stopped routines are dropped before graveyard_ is cleared, so whatever their bodies still
    // hold is released while the destroyed objects exist.
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
    graveyard_.clear();
}

// Takes down the scene's roots and the templates; surviving objects stay. All roots are marked as
// pending before any callback runs.
void World::unload_scene() {
    for (auto& r : scene_roots_) {
        r->destroy_pending_ = true;
    }
    // Handles are used because a callback may remove another root from scene_roots_ while this
    // loop runs.
    std::vector<Ref<Object>> roots;
    for (auto& r : scene_roots_) {
        roots.emplace_back(r.get());
    }
    for (auto& r : roots) {
        if (Object* o = r.get()) {
            kill_subtree(*o);
        }
    }
    scene_roots_.clear();
    for (auto& t : templates_) {
        kill_subtree(*t);
    }
    templates_.clear();
    // The queue holds plain pointers, some perhaps to objects freed just above, so it must be
    // emptied before flush_destroys would make handles from them.
    destroy_queue_.clear();
    flush_destroys();
}

// --- frame loop -----------------------------------------------------------------------------

void World::add_frame_hook(std::function<void(float, float)> hook, bool before_update) {
    (before_update ? hooks_before_ : hooks_after_).push_back(std::move(hook));
}

// Audio and prefs are served once per tick, however many frames run in between.
void World::tick(float dt) {
    // Frames a new scene gets to settle in, and all a tick may take should every scene load
    // another as it starts.
    constexpr int settle_frames = 8;
    constexpr int tick_limit = 64;
    audio_->frame();
    bool switched = run_frame(dt, false);
    int left = 0;
    // Goes on only after a switch. The switch sets left to 8, and each further frame takes one
    // off, so at most eight follow while settling() holds; another switch sets it to 8 again. The
    // first frame counts towards the limit of 64, so no more than 63 are added.
    for (int n = 1; n < tick_limit && (switched || (left > 0 && settling())); ++n) {
        if (switched) {
            left = settle_frames;
        }
        // With no time passing, waits for seconds get no nearer to their end, but the frame number
        // still rises and waits for frames move on.
        switched = run_frame(0, true);
        --left;
    }
    // A clear, a spent coin or a switched option is on disk before the next frame.
    prefs_->save_changes();
}

// A component waiting on an inactive object does not count, as no number of frames would start it.
// Nor do routines waiting for seconds, a condition or another routine.
bool World::settling() const {
    for (const Ref<Component>& ref : pending_start_) {
        const Component* c = ref.get();
        if (c != nullptr && !c->started_ && c->is_active_and_enabled()) {
            return true;
        }
    }
    return std::any_of(routines_.begin(), routines_.end(), [](const auto& r) {
        return !r->stopped && r->owner_life->alive &&
               r->routine.wait().kind == WaitState::Kind::Frames;
    });
}

bool World::run_frame(float dt, bool settling_in) {
    time_.unscaled_delta = dt;
    time_.delta = dt * time_.time_scale;
    time_.unscaled_time += dt;
    time_.time += time_.delta;
    ++time_.frame;

    for (auto& hook : hooks_before_) {
        hook(time_.delta, time_.unscaled_delta);
    }
    // Starts come before events and updates, so a component that starts in this frame also gets
    // its first update in it.
    run_starts();
    events_.process();
    run_updates(false);
    run_routines();
    tweens_->update(time_.delta, time_.unscaled_delta);
    for (auto& hook : hooks_after_) {
        hook(time_.delta, time_.unscaled_delta);
    }
    run_updates(true);
    flush_destroys();
    // The switch comes last, when updates, routines and destroys of the old scene are done. A
    // frame that switched does no preparing for held loads.
    if (scenes_.switch_if_pending()) {
        return true;
    }
    if (!settling_in) {
        scenes_.prepare_step();
    }
    return false;
}

void World::run_starts() {
    // Both lists keep their capacity: components waiting for activation are carried over every
    // frame without allocating.
    std::vector<Ref<Component>>& pending = starting_;
    // After the swap, components added by a start call gather in pending_start_ and wait for the
    // next frame, and the list being walked does not change.
    pending.swap(pending_start_);
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (c == nullptr || c->started_) {
            continue;
        }
        if (!c->is_active_and_enabled()) {
            // Goes back into the queue with its order kept, to be tried again in the next frame.
            pending_start_.push_back(ref);
            continue;
        }
        c->started_ = true;
        c->start();
    }
    pending.clear();
}

void World::run_updates(bool late) {
    // Handles, taken before any update runs: an update may destroy or deactivate others. The
    // list is kept between frames so that a frame allocates nothing for it.
    due_.clear();
    visit_active([&](Object& o) {
        for (const auto& c : o.components_) {
            // A component is not updated before its start has run. One that becomes active during
            // the pass is not in the list and waits for a later pass.
            if (c->started_ && c->enabled_ && (late ? c->has_late_update_ : c->has_update_)) {
                due_.emplace_back(c.get());
            }
        }
        return true;
    });
    for (auto& ref : due_) {
        Component* c = ref.get();
        if (c == nullptr || !c->enabled_ || !c->object_->active_in_hierarchy()) {
            continue;
        }
        if (late) {
            c->late_update();
        } else {
            c->update();
        }
    }
    due_.clear();
}

// --- routines -------------------------------------------------------------------------------

RoutineHandle World::start_routine(Component& owner, Routine routine) {
    // An invalid routine, or an owner that is inactive or dead, gives an empty handle and nothing
    // runs.
    if (!routine.valid()) {
        return {};
    }
    if (!owner.object().active_in_hierarchy() || !owner.object().alive()) {
        engine_warning("routine not started: object \"" + owner.object().name() + "\" is inactive");
        return {};
    }
    auto running = std::make_unique<Running>();
    running->id = next_routine_id_++;
    running->owner = &owner;
    running->owner_life = owner.life_token();
    running->routine = std::move(routine);
    // Each entry has its own place on the heap, so this reference holds even if the routine's body
    // starts others and routines_ grows.
    Running& r = *running;
    routines_.push_back(std::move(running));
    // The first stretch, up to the first wait, runs inside this call. A routine without a wait is
    // therefore finished before the caller gets the handle.
    advance(r);
    return {r.id};
}

// Resumes the body up to its next wait or its end. A standard exception ends this routine with a
// warning and leaves the others running.
void World::advance(Running& r) {
    try {
        r.routine.resume();
    } catch (const std::exception& e) {
        engine_warning(std::string("routine failed: ") + e.what());
        r.stopped = true;
        return;
    }
    if (r.routine.done()) {
        r.stopped = true;
        return;
    }
    // The next wait is measured from this moment, on all three clocks, whichever the wait turns
    // out to use.
    r.wait_frame = time_.frame;
    r.wait_time = time_.time;
    r.wait_unscaled_time = time_.unscaled_time;
}

bool World::wait_over(const Running& r) const {
    // A routine is not resumed again in the frame in which it paused, even if its condition
    // already holds.
    if (time_.frame <= r.wait_frame) {
        return false;
    }
    const WaitState& w = const_cast<Running&>(r).routine.wait();
    switch (w.kind) {
        case WaitState::Kind::Frames:
            // A wait of 3 frames begun in frame 10 is over in frame 13; 0 or a negative count is
            // taken as 1.
            return time_.frame - r.wait_frame >= static_cast<std::uint64_t>(std::max(w.frames, 1));
        case WaitState::Kind::Seconds: {
            const double passed =
                w.unscaled ? time_.unscaled_time - r.wait_unscaled_time : time_.time - r.wait_time;
            // Summed frame times may fall just short of the target: a wait of 0.5 seconds is over
            // at 0.4999995 passed, which the margin lifts to 0.5000005.
            return passed + 1e-6 >= w.seconds;
        }
        case WaitState::Kind::Until:
            return !w.until || w.until();
        case WaitState::Kind::Routine:
            // A routine that has finished, been stopped or lost its owner counts as no longer
            // running, so the wait ends in each of these cases.
            return !is_running({w.routine});
        case WaitState::Kind::None:
            return true;
    }
    return true;
}

void World::run_routines() {
    // The count is fixed first: routines started during this pass have already run their first
    // stretch and are looked at from the next frame on. An index is used since the list may grow
    // and move.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = *routines_[i];
        if (r.stopped) {
            continue;
        }
        if (!r.owner_life->alive) {
            r.stopped = true;
            continue;
        }
        if (wait_over(r)) {
            advance(r);
        }
    }
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

// Only marks the entry. A routine may stop itself from its own body, and erasing it here would
// destroy it while it runs; run_routines and flush_destroys remove marked entries later.
void World::stop_routine(RoutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id == handle.id) {
            r->stopped = true;
        }
    }
}

void World::stop_routines_of(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) {
            r->stopped = true;
        }
    }
}

bool World::is_running(RoutineHandle handle) const {
    if (!handle) {
        return false;
    }
    // Ids are handed out once each, so the first match decides. A marked entry counts as ended
    // even while it is still in the list.
    for (const auto& r : routines_) {
        if (r->id == handle.id) {
            return !r->stopped && r->owner_life->alive;
        }
    }
    return false;
}

std::size_t World::running_routines() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const auto& r) { return !r->stopped; });
}

}  // namespace eng
