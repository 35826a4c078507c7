/*
 * Turns pointer events, typed keys and time into the state of UI controls and reports changes to
 * listeners. The event handlers record what happened, and update() brings the picture, the text or
 * the scroll position in line once a frame. Setters such as set_is_on and set_value do the same
 * work for clicks and for calls from code, with a flag to keep listeners quiet. Listener lists are
 * copied before they are run, since a listener may add or remove entries.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace eng {

// --- Button ---------------------------------------------------------------------------------

void Button::awake() {
    // Puts the starting look on the image before any event arrives, so a button that begins
    // disabled does not show its normal look first.
    apply(is_interactable() ? State::Normal : State::Disabled);
}

// May return null, when target is unset and the object has no Image of its own.
Image* Button::target_image() const {
    return target ? target.get() : object().get_component<Image>();
}

bool Button::is_interactable() const {
    if (!interactable) {
        return false;
    }
    // The walk starts at the button's own object and goes up to the root. A CanvasGroup that is
    // not enabled does not block input, whatever its interactable flag says.
    for (const Object* o = &object(); o != nullptr; o = o->parent()) {
        if (const auto* g = o->get_component<CanvasGroup>();
            g != nullptr && g->enabled() && !g->interactable) {
            return false;
        }
    }
    return true;
}

// The state is recorded even without an image, so state() stays right for a button that shows
// nothing.
void Button::apply(State s) {
    state_ = s;
    Image* img = target_image();
    if (img == nullptr) {
        return;
    }
    if (transition == Transition::ColorTint) {
        // The entries must stand in the order of the State enum, which serves as the index:
        // Pressed is 2 and picks pressed_color. The sprite list below relies on the same order.
        const Color tint[] = {normal_color, highlighted_color, pressed_color, disabled_color};
        img->tint = tint[static_cast<int>(s)];
    } else if (transition == Transition::SpriteSwap) {
        // A sprite other than the one last swapped in was given by its owner since: that is the
        // normal picture from now on (a scene sets it after creation, a switch changes it).
        if (img->sprite != shown_sprite_) {
            normal_sprite_ = img->sprite;
        }
        const SpritePtr swap[] = {normal_sprite_, highlighted_sprite, pressed_sprite,
                                  disabled_sprite};
        // A state without a sprite of its own falls back to the normal picture instead of blanking
        // the image.
        img->sprite = swap[static_cast<int>(s)] ? swap[static_cast<int>(s)] : normal_sprite_;
        shown_sprite_ = img->sprite;
    }
}

// Disabled outranks pressed, and pressed outranks hovered. Polling catches changes no pointer
// event reports, such as a group above being switched off.
void Button::update() {
    State want = State::Normal;
    if (!is_interactable()) {
        want = State::Disabled;
    } else if (pressed_) {
        want = State::Pressed;
    } else if (hovered_) {
        want = State::Highlighted;
    }
    // Applying only on a change leaves a tint set by other code in place until the state next
    // changes.
    if (want != state_) {
        apply(want);
    }
}

void Button::on_pointer_down(PointerEvent&) {
    if (is_interactable()) {
        pressed_ = true;
        apply(State::Pressed);
    }
}

// The flag is cleared even on a disabled button; otherwise it would look pressed once it became
// interactable again.
void Button::on_pointer_up(PointerEvent&) {
    pressed_ = false;
    apply(is_interactable() ? (hovered_ ? State::Highlighted : State::Normal) : State::Disabled);
}

void Button::on_pointer_click(PointerEvent&) {
    if (!is_interactable()) {
        return;
    }
    const auto actions = on_click;  // an action may change the list
    // An action may destroy the button. The handle then turns empty and the remaining actions are
    // skipped.
    Ref<Component> self(this);
    for (const auto& a : actions) {
        if (a && self) {
            a();
        }
    }
}

void Button::on_pointer_enter(PointerEvent&) {
    hovered_ = true;
}
void Button::on_pointer_exit(PointerEvent&) {
    hovered_ = false;
}

// --- Toggle ---------------------------------------------------------------------------------

void Toggle::start() {
    // Aligns the graphic with the initial is_on without telling the listeners, since nothing has
    // changed.
    if (Object* g = graphic.get()) {
        g->set_active(is_on);
    }
}

// The graphic is set on each call, which also repairs one switched by other code, but listeners
// hear only of a real change.
void Toggle::set_is_on(bool on, bool notify) {
    const bool changed = on != is_on;
    is_on = on;
    if (Object* g = graphic.get()) {
        g->set_active(on);
    }
    if (changed && notify) {
        for (const auto& f : std::vector(on_value_changed)) {
            f(on);
        }
    }
}

void Toggle::on_pointer_click(PointerEvent&) {
    if (interactable) {
        set_is_on(!is_on);
    }
}

// --- InputField -----------------------------------------------------------------------------

bool InputField::focused() const {
    return world().events().focus.get() == &object();
}

void InputField::set_text(std::string t) {
    text = std::move(t);
    show();
}

void InputField::show() {
    if (Text* t = text_component.get()) {
        t->text = text;
    }
}

void InputField::on_pointer_click(PointerEvent&) {
    world().events().focus = &object();
}

void InputField::update() {
    if (!focused()) {
        return;
    }
    const EventSystem& ev = world().events();
    bool changed = false;
    for (char ch : ev.typed_text()) {
        if (text.size() < character_limit) {
            text.push_back(ch);
            changed = true;
        }
    }
    if (ev.key_down_this_frame(Key::Backspace) && !text.empty()) {
        // Drop a whole UTF-8 sequence.
        std::size_t n = text.size() - 1;
        // Continuation bytes have 10 as their top two bits. For a two-byte character C3 A9 the
        // loop steps back from A9 to C3, and the erase removes both.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
            --n;
        }
        text.erase(n);
        changed = true;
    }
    if (changed) {
        show();
    }
    if (ev.key_down_this_frame(Key::Enter)) {
        // Focus is released before the listeners run, so a listener can hand it to another field
        // without losing it again here.
        world().events().focus.reset();
        for (const auto& f : std::vector(on_end_edit)) {
            f(text);
        }
    }
}

// --- Dropdown -------------------------------------------------------------------------------

void Dropdown::start() {
    set_value(value, false);
}

// The empty case has to leave early, because clamp needs an upper bound that is not below 0. With
// three options, a request for 5 becomes 2.
void Dropdown::set_value(int v, bool notify) {
    if (options.empty()) {
        value = 0;
        return;
    }
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != value;
    value = v;
    if (Text* t = caption.get()) {
        t->text = options[value];
    }
    if (changed && notify) {
        for (const auto& f : std::vector(on_value_changed)) {
            f(value);
        }
    }
}

// Wraps round: with three options, 2 is followed by 0. With a single option the value stays 0 and
// no listener is called.
void Dropdown::on_pointer_click(PointerEvent&) {
    if (!options.empty()) {
        set_value((value + 1) % static_cast<int>(options.size()));
    }
}

// --- ScrollView -----------------------------------------------------------------------------

Vec2 ScrollView::scrollable() const {
    // Content 1500 high in a view 600 high gives 900. Content smaller than the view gives 0, which
    // callers treat as an axis that cannot scroll.
    const Object* c = content.get();
    if (c == nullptr) {
        return {};
    }
    const Vec2 view = object().size();
    const Vec2 size = c->size();
    return {std::max(0.f, size.x - view.x), std::max(0.f, size.y - view.y)};
}

Vec2 ScrollView::normalized_position() const {
    const Object* c = content.get();
    if (c == nullptr) {
        return {};
    }
    // The content's rectangle in the viewport's space, against the viewport's rectangle.
    const Rect view = object().local_rect();
    const Rect r = c->local_rect();
    const Vec2 at = c->local_position();
    const Vec2 range = scrollable();
    const float left = at.x + r.x, bottom = at.y + r.y;
    // With a view bottom of -300 and a range of 900, a content bottom of -300 gives 0 and one of
    // -1200 gives 1. The test on the range avoids a division by zero.
    return {range.x > 0 ? (view.x - left) / range.x : 0.f,
            range.y > 0 ? (view.y - bottom) / range.y : 0.f};
}

void ScrollView::set_normalized_position(Vec2 p) {
    Object* c = content.get();
    if (c == nullptr) {
        return;
    }
    const Vec2 now = normalized_position();
    const Vec2 range = scrollable();
    // Moves by the difference from the present position, and against its sign: going from 0 to 0.5
    // over a range of 900 shifts the content by -450. p is not clamped here.
    c->set_local_position(c->local_position() -
                          Vec2{(p.x - now.x) * range.x, (p.y - now.y) * range.y});
    notify();
}

// Only the axis that ran past its end loses its speed, so a diagonal glide goes on along the other
// one.
void ScrollView::clamp_content() {
    const Vec2 n = normalized_position();
    const Vec2 c{std::clamp(n.x, 0.f, 1.f), std::clamp(n.y, 0.f, 1.f)};
    if (!(c == n)) {
        set_normalized_position(c);
        velocity_ = {n.x != c.x ? 0.f : velocity_.x, n.y != c.y ? 0.f : velocity_.y};
    }
}

void ScrollView::notify() {
    const Vec2 n = normalized_position();
    for (const auto& f : std::vector(on_value_changed)) {
        f(n);
    }
}

void ScrollView::on_begin_drag(PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::on_drag(PointerEvent& e) {
    Object* c = content.get();
    if (c == nullptr) {
        return;
    }
    // Screen pixels to the viewport's own space (y flips).
    const float ppw = world().view().pixels_per_world();
    // The world scale turns world units into the viewport's own. At 192 pixels per world unit a
    // drag of 96 pixels is 0.5 world units, and a scale of 1/192 makes that 96 local units. A
    // scale of zero would divide by zero, so it is skipped.
    const Vec3 s = object().world_scale();
    Vec2 move{e.delta.x / ppw, -e.delta.y / ppw};
    if (s.x != 0 && s.y != 0) {
        move = {move.x / s.x, move.y / s.y};
    }
    if (!horizontal)
        move.x = 0;
    if (!vertical)
        move.y = 0;
    c->set_local_position(c->local_position() + move);
    // The speed comes from the latest drag step alone and becomes the glide after release.
    // Unscaled time keeps it independent of the game's time scale, and the lower bound avoids
    // dividing by a zero delta.
    const float dt = std::max(world().time().unscaled_delta, 1e-4f);
    velocity_ = move / dt;
    clamp_content();
    notify();
}

void ScrollView::on_end_drag(PointerEvent&) {
    dragging_ = false;
}

void ScrollView::update() {
    if (dragging_ || !inertia || (velocity_.x == 0 && velocity_.y == 0)) {
        return;
    }
    Object* c = content.get();
    if (c == nullptr) {
        return;
    }
    const float dt = world().time().unscaled_delta;
    c->set_local_position(c->local_position() + velocity_ * dt);
    // The power makes the slowing independent of the frame rate: at 0.135, two steps of half a
    // second keep about 0.367 each, and together again 0.135.
    velocity_ = velocity_ * std::pow(deceleration, dt);
    // The decay alone would never reach zero, so a speed below 1 unit per second ends the glide.
    if (velocity_.length() < 1) {
        velocity_ = {};
    }
    clamp_content();
    notify();
}

}  // namespace eng
