/*
 * Lets a player choose and press buttons without a pointer, and draws a ring around the chosen
 * one. In each late_update the frame's actions move `focused` among the buttons that Reachable
 * returns, and the ring is then placed over it. Reachability is tested with the event system's own
 * raycast, so a button under a popup drops out just as it would for a real press. The set is
 * worked out afresh for each request, since buttons may come, go or be covered at any time.
 */
#include "game/common/FocusNav.h"

#include <algorithm>
#include <optional>

#include "art/FocusArt.h"
#include "engine/Graphic.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/Controls.h"
#include "game/common/GameArt.h"
#include "game/common/SoundManager.h"

namespace {

// The screen rectangle an object covers (x, y of the top left, y downwards).
eng::Rect ScreenRect(const eng::World& world, const eng::Object& o) {
    const eng::Rect lr = o.local_rect();
    const eng::Affine m = o.world_matrix();
    // Starts inside out so that the first corner sets all four bounds. Every corner is mapped
    // because a turn or a flipped axis can make any of them the outermost; a turned object gets
    // its enclosing box.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::Vec2 c : {eng::Vec2{lr.x, lr.y}, eng::Vec2{lr.x + lr.w, lr.y},
                              eng::Vec2{lr.x, lr.y + lr.h}, eng::Vec2{lr.x + lr.w, lr.y + lr.h}}) {
        const eng::Vec2 s = world.view().world_to_screen(m.apply(c));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Disabled handlers do not count, so a click passes on to the parent.
bool TakesClicks(const eng::Object& o) {
    for (const auto& c : o.components()) {
        if (c->enabled() && dynamic_cast<const eng::PointerClickHandler*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// Where a press on the button would land, when it could take one: an interactable button with
// room on the screen.
std::optional<eng::Vec2> PressPoint(const eng::World& world, const eng::Object& o, eng::Rect& r) {
    // r is written only for an enabled, interactable button; one narrower or lower than a pixel is
    // still refused.
    const auto* button = o.get_component<eng::Button>();
    if (button == nullptr || !button->enabled() || !button->is_interactable()) {
        return std::nullopt;
    }
    r = ScreenRect(world, o);
    if (r.w < 1 || r.h < 1) {
        return std::nullopt;
    }
    return eng::Vec2{r.x + r.w / 2, r.y + r.h / 2};
}

// Whether a press that hit this object reaches the button: the click goes to the first object
// upwards that takes clicks.
bool Reaches(const eng::Object* hit, const eng::Object& button) {
    // A hit on a button's label climbs to the button and counts. A child with a click handler of
    // its own stops the climb, so the button is not reached there; a press that hits nothing gives
    // false.
    while (hit != nullptr && !TakesClicks(*hit)) {
        hit = hit->parent();
    }
    return hit == &button;
}

bool Pressable(const eng::World& world, eng::Object& o) {
    eng::Rect r;
    const std::optional<eng::Vec2> at = PressPoint(world, o, r);
    return at && Reaches(world.events().raycast(*at), o);
}

// The buttons that could take a press, in tree order, with their screen rectangles and press
// points.
struct Candidates {
    // The three lists run in parallel: index i is the same button in each.
    std::vector<eng::Object*> buttons;
    std::vector<eng::Rect> rects;
    std::vector<eng::Vec2> points;
};

// An inactive or dead object cuts off its whole subtree. The walk goes on below a button, and
// below one that was refused, since children are judged on their own.
void Collect(const eng::World& world, eng::Object& o, Candidates& out) {
    if (!o.active_self() || !o.alive()) {
        return;
    }
    eng::Rect r;
    if (const std::optional<eng::Vec2> at = PressPoint(world, o, r)) {
        out.buttons.push_back(&o);
        out.rects.push_back(r);
        out.points.push_back(*at);
    }
    for (const auto& child : o.children()) {
        Collect(world, *child, out);
    }
}

}  // namespace

void FocusNav::awake() {
    eng::World& w = world();
    eng::Object& canvas = object().add_child("FocusCanvas");
    canvas.set_size({eng::View::canvas_width, eng::View::canvas_height});
    canvas.set_local_scale(eng::View::world_per_ui);
    eng::Object& r = canvas.add_child("FocusRing");
    auto& img = r.add_component<eng::Image>();
    // The ring lies over the focused button; if it took raycasts, it would be hit in the button's
    // place and make it unreachable.
    img.raycast_target = false;
    // Sliced, so that the border keeps its thickness while the ring stretches to each button's
    // size.
    img.kind = eng::Image::Kind::Sliced;
    img.sprite = w.resources().painted("focus ring", [] {
        // The sprite comes as const; the cast lets its borders be set here, before it is handed
        // over.
        auto sprite = std::const_pointer_cast<eng::Sprite>(
            tessera::ArtImageSprite(art::RenderFocusRing(96), 1, "focus ring"));
        sprite->border_left = sprite->border_right = sprite->border_top = sprite->border_bottom =
            art::kFocusRingBorder;
        return eng::SpritePtr(sprite);
    });
    r.set_active(false);
    ring = &r;
}

bool FocusNav::CanPress(const eng::World& world, eng::Object& button) {
    return Pressable(world, button);
}

// Collects the candidates, drops those a press would not reach, and sorts the rest into reading
// order. Step and FocusButton rely on that order for what is next, first and last.
std::vector<eng::Object*> FocusNav::Reachable() const {
    Candidates found;
    for (eng::Object* root : world().draw_roots()) {
        Collect(world(), *root, found);
    }
    // What a press at each button's centre would hit, all found in one walk of the scene.
    std::vector<eng::Object*> hits(found.points.size());
    world().events().raycast(found.points, hits);
    std::vector<eng::Object*> reached;
    std::vector<eng::Rect> rects;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (Reaches(hits[i], *found.buttons[i])) {
            reached.push_back(found.buttons[i]);
            rects.push_back(found.rects[i]);
        }
    }
    std::vector<eng::Object*> ordered;
    for (const std::size_t i : eng::ReadingOrder(rects)) {
        ordered.push_back(reached[i]);
    }
    return ordered;
}

// The focus may be on an object without a button: the ring can still show there, but Confirm does
// nothing.
bool FocusNav::OnButton() const {
    const eng::Object* o = focused.get();
    return o != nullptr && o->get_component<eng::Button>() != nullptr;
}

bool FocusNav::RingShown() const {
    return ring && ring->active_self();
}

// Returns false and leaves the focus as it was when no button can be reached.
bool FocusNav::FocusButton(bool last) {
    const std::vector<eng::Object*> buttons = Reachable();
    if (buttons.empty()) {
        return false;
    }
    focused = last ? buttons.back() : buttons.front();
    return true;
}

// The event carries a zero position, so handlers must not read a place from it.
void FocusNav::Press(eng::Object& button) {
    eng::PointerEvent e;
    e.position = {};
    eng::Ref<eng::Object> alive(&button);
    // Gathered before any handler runs, because a click may destroy the button or change its
    // components. The references are checked again before each call for the same reason.
    std::vector<eng::Ref<eng::Component>> handlers;
    for (const auto& c : button.components()) {
        if (c->enabled() && dynamic_cast<eng::PointerClickHandler*>(c.get()) != nullptr) {
            handlers.emplace_back(c.get());
        }
    }
    e.press = &button;
    for (const auto& h : handlers) {
        if (eng::Component* c = h.get(); c != nullptr && alive) {
            dynamic_cast<eng::PointerClickHandler*>(c)->on_pointer_click(e);
        }
    }
}

void FocusNav::Step(int by) {
    const std::vector<eng::Object*> buttons = Reachable();
    if (buttons.empty()) {
        return;
    }
    const auto it = std::find(buttons.begin(), buttons.end(), focused.get());
    const int n = static_cast<int>(buttons.size());
    // Without a focus among the buttons, the start lies just outside the list. With three buttons,
    // stepping forward goes from -1 to 0 and stepping back from 3 to 2. The double modulo wraps
    // below zero: from 0 back is -1, which becomes 2.
    const int at = it == buttons.end() ? (by > 0 ? -1 : n) : static_cast<int>(it - buttons.begin());
    focused = buttons[static_cast<std::size_t>(((at + by) % n + n) % n)];
}

void FocusNav::Move(eng::Direction direction) {
    const std::vector<eng::Object*> buttons = Reachable();
    if (buttons.empty()) {
        return;
    }
    const auto it = std::find(buttons.begin(), buttons.end(), focused.get());
    // With no focus among the buttons, the first arrow press only picks the first button, whatever
    // its direction.
    if (it == buttons.end()) {
        focused = buttons.front();
        return;
    }
    std::vector<eng::Rect> rects;
    for (const eng::Object* o : buttons) {
        rects.push_back(ScreenRect(world(), *o));
    }
    const auto next =
        eng::NextInDirection(rects, static_cast<std::size_t>(it - buttons.begin()), direction);
    // No neighbour on that side leaves the focus where it is; arrows do not wrap as Step does.
    if (next) {
        focused = buttons[*next];
    }
}

void FocusNav::Navigate() {
    const eng::EventSystem& ev = world().events();
    using tessera::Control;
    using tessera::Pressed;
    const struct {
        Control control;
        eng::Direction direction;
    } arrows[] = {{Control::Left, eng::Direction::Left},
                  {Control::Right, eng::Direction::Right},
                  {Control::Up, eng::Direction::Up},
                  {Control::Down, eng::Direction::Down}};
    for (const auto& a : arrows) {
        if (Pressed(ev, a.control)) {
            Move(a.direction);
        }
    }
    if (Pressed(ev, Control::Next)) {
        Step(1);
    }
    if (Pressed(ev, Control::Previous)) {
        Step(-1);
    }
    // Handled last, so it presses the button the focus moved to in this same frame. Reachability
    // is checked again because the focused button may have been covered or disabled since it was
    // chosen.
    if (Pressed(ev, Control::Confirm) && OnButton()) {
        const std::vector<eng::Object*> buttons = Reachable();
        if (std::find(buttons.begin(), buttons.end(), focused.get()) != buttons.end()) {
            Press(*focused);
        }
    }
}

void FocusNav::PlaceRing() {
    eng::Object* r = ring.get();
    if (r == nullptr) {
        return;
    }
    const eng::Object* target = focused.get();
    // Hidden while a pointer is in use; the focus itself is kept, so the ring returns to the same
    // button.
    const bool show =
        target != nullptr && target->active_in_hierarchy() && !world().events().pointer_in_use();
    if (r->active_self() != show) {
        r->set_active(show);
    }
    if (!show) {
        return;
    }
    const eng::Rect s = ScreenRect(world(), *target);
    const eng::View& view = world().view();
    const eng::Vec2 centre = view.screen_to_world({s.x + s.w / 2, s.y + s.h / 2});
    // Turns screen pixels into the canvas's units. At a ui_scale of 2, a button 200 pixels wide is
    // 100 units, and the margins make the ring 128.
    const float uiPerPixel = 1 / view.ui_scale();
    constexpr float margin = 14;
    r->set_world_position(centre);
    r->set_size({s.w * uiPerPixel + 2 * margin, s.h * uiPerPixel + 2 * margin});
    r->set_as_last_sibling();
}

// Runs Navigate before PlaceRing, so the ring shows the new focus in the same frame. If the
// focused button can no longer be pressed and no other is reachable, the focus stays on it.
void FocusNav::late_update() {
    if (!keysTaken_) {
        Navigate();
        // A popup that covers the focused button takes the focus to its own.
        if (OnButton() && !world().events().pointer_in_use() && !Pressable(world(), *focused)) {
            FocusButton(false);
        }
    }
    // Holds for one frame only: whoever takes the keys must set it again each frame. The ring is
    // placed either way.
    keysTaken_ = false;
    PlaceRing();
}
