/*
 * Turns raw pointer, key and text input into events on scene objects. The input calls only queue;
 * process() publishes the queued keys and text, then replays the pointer input in order. A press
 * is tested against the scene in draw order, and the objects due its release, click or drag are
 * kept in a record per pointer until the release. Handlers are found by walking up from the object
 * hit and called through handles, since a handler may destroy objects.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Graphic.h"
#include "engine/World.h"

namespace eng {

namespace {

// First object from `from` upwards with an enabled component implementing H.
template <class H>
Object* find_handler(Object* from) {
    // The walk includes the starting object and passes over disabled components, so with a
    // disabled handler on a child the event goes to an enabled one further up. A null start gives
    // null.
    for (Object* o = from; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->enabled() && dynamic_cast<H*>(c.get()) != nullptr) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls every enabled handler H of the object, guarding against the object dying meanwhile.
template <class H, class F>
void execute(Object* target, F&& call) {
    // Null is allowed, so callers can pass the result of find_handler straight in.
    if (target == nullptr) {
        return;
    }
    Ref<Object> alive(target);
    // Handles taken first: a handler may destroy the others. Objects carry a few components,
    // so the handles fit in place and a drag allocates nothing.
    std::array<Ref<Component>, 8> inline_handlers;
    // Takes the ninth handler and later ones; an empty vector allocates nothing. Running the array
    // first and then this list keeps component order.
    std::vector<Ref<Component>> more;
    std::size_t count = 0;
    for (const auto& c : target->components()) {
        if (c->enabled() && dynamic_cast<H*>(c.get()) != nullptr) {
            if (count < inline_handlers.size()) {
                inline_handlers[count++] = Ref<Component>(c.get());
            } else {
                more.emplace_back(c.get());
            }
        }
    }
    const auto run = [&](const Ref<Component>& h) {
        // Looked up again before each call, since the handler before may have removed this
        // component or the whole object.
        if (Component* c = h.get(); c != nullptr && alive) {
            call(*dynamic_cast<H*>(c));
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        run(inline_handlers[i]);
    }
    for (const auto& h : more) {
        run(h);
    }
}

// Every enabled filter on the object must accept the point; one refusal is enough. Filters on
// parents are not asked, and the point is in world units, not the object's own.
bool filters_allow(const Object& o, Vec2 world_point) {
    for (const auto& c : o.components()) {
        const auto* f = dynamic_cast<const RaycastFilter*>(c.get());
        if (f != nullptr && c->enabled() && !f->raycast_location_valid(world_point)) {
            return false;
        }
    }
    return true;
}

struct Hit {
    Object* object = nullptr;
};

// One walk of the scene in draw order for every point at once: each object's matrix comes down
// from its parent's (the same product world_matrix() forms), and a later hit covers an earlier.
void raycast_tree(Object& o, const Affine& parent, std::span<const Vec2> points, bool blocks,
                  std::vector<RaycastMask>& masks, std::span<Object*> hits) {
    if (!o.active_self() || !o.alive()) {
        return;
    }
    if (const auto* group = o.get_component<CanvasGroup>(); group != nullptr && group->enabled()) {
        // blocks is passed by value, so the change holds for this object and what lies below it,
        // not its siblings. It can only be switched off on the way down: an inner group cannot
        // turn touches back on.
        blocks = blocks && group->blocks_raycasts;
    }
    if (!blocks) {
        return;  // nothing under a group that lets touches through is hit
    }
    const Affine m = parent * o.local_matrix();
    const bool masked = o.get_component<RectMask>() != nullptr;
    if (masked) {
        // Pushed before the object's own graphics are tested, so the mask clips them as well as
        // the children. The pop at the end must match, or the siblings drawn next would be clipped
        // too.
        masks.push_back({o.local_rect(), m.inverse()});
    }
    // An object scaled to nothing covers no point of the screen.
    const bool flat = std::abs(m.a * m.d - m.b * m.c) < 1e-12f;
    if (!flat) {
        const Affine to_local = m.inverse();
        const auto inside_masks = [&](Vec2 p) {
            return std::all_of(masks.begin(), masks.end(), [p](const RaycastMask& k) {
                return k.rect.contains(k.to_local.apply(p));
            });
        };
        for (const auto& c : o.components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g == nullptr || !g->enabled() || !g->raycast_target) {
                continue;
            }
            for (std::size_t i = 0; i < points.size(); ++i) {
                // The first test skips a point that another graphic of this object already hit.
                // The filters come last, so they are asked only about points inside the graphic
                // and all masks.
                if (hits[i] != &o && g->hit(to_local.apply(points[i])) && inside_masks(points[i]) &&
                    filters_allow(o, points[i])) {
                    hits[i] = &o;
                }
            }
        }
    }
    for (const auto& child : o.children()) {
        raycast_tree(*child, m, points, blocks, masks, hits);
    }
    if (masked) {
        masks.pop_back();
    }
}

}  // namespace

void EventSystem::pointer_down(int id, Vec2 p) {
    // Nothing is sent here. Input may arrive at any moment, and handlers run only inside
    // process().
    queue_.push_back({Raw::Kind::Down, id, p});
}
void EventSystem::pointer_move(int id, Vec2 p) {
    queue_.push_back({Raw::Kind::Move, id, p});
}
void EventSystem::pointer_up(int id, Vec2 p) {
    queue_.push_back({Raw::Kind::Up, id, p});
}
void EventSystem::secondary_click(Vec2 p) {
    queue_.push_back({Raw::Kind::SecondaryClick, mouse_pointer, p});
}
void EventSystem::key_down(Key key, bool shift, bool ctrl) {
    keys_queue_.push_back({key, shift, ctrl});
}
void EventSystem::pad_down(PadButton button) {
    pads_queue_.push_back(button);
}
void EventSystem::text_input(std::string utf8) {
    typed_queue_ += utf8;
}

bool EventSystem::key_down_this_frame(Key key) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [key](const KeyPress& k) { return k.key == key; });
}

bool EventSystem::key_pressed(Key key, bool shift, bool ctrl) const {
    // The modifiers must match exactly: ctrl+shift+z does not count as ctrl+z. key_down_this_frame
    // ignores them.
    return std::any_of(keys_.begin(), keys_.end(), [&](const KeyPress& k) {
        return k.key == key && k.shift == shift && k.ctrl == ctrl;
    });
}

bool EventSystem::pad_down_this_frame(PadButton button) const {
    return std::find(pads_.begin(), pads_.end(), button) != pads_.end();
}

Object* EventSystem::raycast(Vec2 screen_position) const {
    const std::array<Vec2, 1> point{world_.view().screen_to_world(screen_position)};
    std::array<Object*, 1> hit{};
    raycast_world(point, hit);
    return hit[0];
}

void EventSystem::raycast(std::span<const Vec2> screen_positions, std::span<Object*> hits) const {
    raycast_points_.clear();
    for (const Vec2 p : screen_positions) {
        raycast_points_.push_back(world_.view().screen_to_world(p));
    }
    // hits must have room for at least as many entries as there are positions; entries beyond that
    // are left alone.
    raycast_world(raycast_points_, hits.first(screen_positions.size()));
}

void EventSystem::raycast_world(std::span<const Vec2> world_points, std::span<Object*> hits) const {
    // The walk writes only where it finds something, so a point over nothing must start as null.
    std::fill(hits.begin(), hits.end(), nullptr);
    // Asked every frame of a stage by the keys' controller: the masks' list keeps its room.
    raycast_masks_.clear();
    world_.for_each_draw_root([&](Object& root) {
        raycast_tree(root, Affine{}, world_points, true, raycast_masks_, hits);
    });
}

bool EventSystem::counts(int id) const {
    if (multi_touch) {
        return true;
    }
    // Without multi-touch the first pointer pressed shuts out the others until it is released. A
    // negative primary id means none is pressed, and then any pointer counts.
    return primary_id_ < 0 || primary_id_ == id;
}

void EventSystem::process() {
    primary_down_ = primary_up_ = false;
    // After the swap the queue holds the previous call's keys, which are then cleared, so both
    // lists keep their memory. A key queued by a handler further down waits for the next
    // process(), unlike pointer input.
    keys_.swap(keys_queue_);
    keys_queue_.clear();
    pads_.swap(pads_queue_);
    pads_queue_.clear();
    if (!keys_.empty() || !pads_.empty()) {
        // Done before the pointer queue is replayed, so a press that arrives together with a key
        // sets it back to true.
        pointer_in_use_ = false;
    }
    typed_.swap(typed_queue_);
    typed_queue_.clear();
    // By index: a handler may queue more input, which this frame still sees. The queue keeps
    // its capacity from frame to frame.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // A copy, because a handler that queues more input can make the vector move its elements.
        const Raw raw = queue_[i];
        switch (raw.kind) {
            case Raw::Kind::Down:
                handle_down(raw.id, raw.position);
                break;
            case Raw::Kind::Move:
                handle_move(raw.id, raw.position);
                break;
            case Raw::Kind::Up:
                handle_up(raw.id, raw.position);
                break;
            case Raw::Kind::SecondaryClick:
                handle_secondary_click(raw.position);
                break;
        }
    }
    queue_.clear();
}

void EventSystem::update_hover(PointerEvent& e, Object* over) {
    Object* target = find_handler<PointerEnterHandler>(over);
    Ref<Object>& current = hovered_[e.pointer_id];
    // Compares the objects that own the handler, not the objects hit, so moving between two
    // children of one button sends neither exit nor enter.
    if (current.get() == target) {
        return;
    }
    if (Object* old = current.get()) {
        execute<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.on_pointer_exit(e); });
    }
    current = target;
    execute<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.on_pointer_enter(e); });
}

void EventSystem::handle_down(int id, Vec2 p) {
    if (pointers_.count(id) != 0) {
        // A second press without a release first ends the old one, at the new position, so its
        // handlers still get their release. For the primary pointer both the up and down flags are
        // then set.
        handle_up(id, p);
    }
    if (!counts(id)) {
        return;
    }
    pointer_in_use_ = true;
    if (primary_id_ < 0) {
        primary_id_ = id;
        primary_down_ = true;
        primary_position_ = p;
    }
    PointerEvent& e = pointers_[id];
    e = PointerEvent{};
    e.pointer_id = id;
    e.mouse = id == mouse_pointer;
    e.position = e.press_position = p;
    Object* over = raycast(p);
    e.raycast = over;
    update_hover(e, over);
    // A press on the focused object or anything below it keeps the focus; a press elsewhere, or on
    // nothing, drops it.
    if (focus && (over == nullptr || !over->is_descendant_of(*focus.get())) &&
        over != focus.get()) {
        focus.reset();
    }

    Object* press = find_handler<PointerDownHandler>(over);
    if (press != nullptr) {
        e.press = press;
        execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.on_pointer_down(e); });
    } else {
        // With no press handler, the click handler's object is remembered instead. The release
        // sends a click only if it finds this same object again.
        e.press = find_handler<PointerClickHandler>(over);
    }
    // The drag goes to the first drag handler above the hit, whatever the press handler did.
    e.drag = find_handler<DragHandler>(over);
}

void EventSystem::handle_move(int id, Vec2 p) {
    if (id == primary_id_) {
        primary_position_ = p;
    }
    auto it = pointers_.find(id);
    // A pointer that is not pressed only hovers. While it is pressed its moves leave the hover as
    // it was and serve the drag alone.
    if (it == pointers_.end()) {
        if (counts(id)) {
            PointerEvent hover;
            hover.pointer_id = id;
            hover.position = p;
            update_hover(hover, raycast(p));
        }
        return;
    }
    PointerEvent& e = it->second;
    e.delta = p - e.position;
    e.position = p;
    Object* drag = e.drag.get();
    if (drag == nullptr) {
        return;
    }
    // Measured from where the press began, so slow movement adds up. The move that crosses the
    // threshold sends both begin and drag, and the drag then stays on even if the pointer comes
    // back.
    if (!e.dragging && Vec2::distance(p, e.press_position) >= drag_threshold) {
        e.dragging = true;
        execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.on_begin_drag(e); });
    }
    if (e.dragging) {
        // Fetched again, as the begin handler may have destroyed the object.
        if (Object* d = e.drag.get()) {
            execute<DragHandler>(d, [&](DragHandler& h) { h.on_drag(e); });
        }
    }
}

void EventSystem::handle_up(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        return;
    }
    // Copied before the erase, since the handlers below still need the record while the pointer
    // already counts as released.
    PointerEvent e = it->second;
    pointers_.erase(it);
    if (id == primary_id_) {
        primary_id_ = -1;
        primary_up_ = true;
        primary_position_ = p;
    }
    e.delta = p - e.position;
    e.position = p;
    Object* over = raycast(p);
    if (Object* press = e.press.get()) {
        execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.on_pointer_up(e); });
    }
    // Movement rules out a click only when something took the drag. With no drag handler, a
    // release far from the press still clicks if it finds the same object.
    if (!e.dragging) {
        Object* click = find_handler<PointerClickHandler>(over);
        if (click != nullptr && click == e.press.get()) {
            e.click_count = count_click(e);
            execute<PointerClickHandler>(click,
                                         [&](PointerClickHandler& h) { h.on_pointer_click(e); });
        }
    } else {
        // The drop target hears first, then the dragged object, which is looked up afresh in case
        // the drop destroyed it.
        execute<DropHandler>(find_handler<DropHandler>(over),
                             [&](DropHandler& h) { h.on_drop(e); });
        if (Object* d = e.drag.get()) {
            execute<EndDragHandler>(d, [&](EndDragHandler& h) { h.on_end_drag(e); });
        }
    }
    if (id != mouse_pointer) {  // a finger leaves; the mouse stays where it is
        PointerEvent gone;
        gone.pointer_id = id;
        update_hover(gone, nullptr);
    }
}

int EventSystem::count_click(const PointerEvent& e) {
    const double now = world_.time().unscaled_time;
    // Each click is compared with the one before it, not with the first, so three quick clicks in
    // one place count 1, 2, 3. A different pointer, a longer gap or a larger distance starts again
    // at 1. Unscaled time keeps this working when game time is slowed or paused.
    const bool follows = last_click_.id == e.pointer_id &&
                         now - last_click_.time <= double_click_time &&
                         Vec2::distance(last_click_.position, e.position) <= double_click_distance;
    last_click_ = {e.pointer_id, e.position, now, follows ? last_click_.count + 1 : 1};
    return last_click_.count;
}

void EventSystem::handle_secondary_click(Vec2 p) {
    PointerEvent e;
    e.pointer_id = mouse_pointer;
    e.mouse = true;
    // Handlers must look at the button, as this arrives through the same on_pointer_click as a
    // primary click. No press record, focus or click count is touched.
    e.button = PointerButton::Secondary;
    e.position = e.press_position = p;
    Object* over = raycast(p);
    e.raycast = over;
    Object* click = find_handler<PointerClickHandler>(over);
    e.press = click;
    execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.on_pointer_click(e); });
}

}  // namespace eng
