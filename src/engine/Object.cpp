/*
 * Implements a node of the scene tree: activity, moves between parents, anchored layout, and
 * reporting to the world. Nothing derived is cached: activity, sizes, matrices and world values
 * are computed on each query by walking parent_, so a change to an ancestor shows at the next
 * call. Layout runs from the parent's rectangle through anchors, size delta and pivot to a local
 * position, and from there through matrices to world space. A node is owned by the sibling list
 * holding it, either its parent's children_ or the list the world returns for a root, so moving a
 * node means moving its unique_ptr between lists.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/Component.h"
#include "engine/World.h"

namespace eng {

Object::Object(World& world, std::string name, bool is_template)
    : world_(&world), name_(std::move(name)), template_(is_template) {}

// Tokens are shared and can outlive the object, so holders see alive turn false. This body runs
// before the members are destroyed, so component destructors already find their tokens dead.
Object::~Object() {
    life_->alive = false;
    for (auto& c : components_) {
        c->life_->alive = false;
    }
}

bool Object::active_in_hierarchy() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) {
            return false;
        }
    }
    return !template_;
}

void Object::set_active(bool active) {
    if (active_ == active) {
        return;
    }
    // Compares the effective state, not the flag: under an inactive ancestor both readings are
    // false and the world is not told.
    const bool was = active_in_hierarchy();
    active_ = active;
    const bool now = active_in_hierarchy();
    if (was != now && !template_) {
        world_->on_activation_changed(*this, now);
    }
}

Object& Object::add_child(std::string name) {
    return world_->create(std::move(name), this);
}

// Takes one path part per round: "a/b" looks for child "a", then for "b" under it. Only the first
// child with a matching name is followed, with no return to a later namesake. A missing part gives
// nullptr.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object, and that counts as not found.
    return const_cast<Object*>(at == this ? nullptr : at);
}

// Each child is tested before its own subtree, and that subtree before the next sibling, so a deep
// match under an early child beats a shallow one further on.
Object* Object::find_descendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (Object* found = child->find_descendant(name)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<Object>>& Object::sibling_list() const {
    if (parent_ != nullptr) {
        return parent_->children_;
    }
    return world_->list_of(*this);
}

std::size_t Object::sibling_count() const {
    return sibling_list().size();
}

int Object::sibling_index() const {
    const auto& list = sibling_list();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Object::set_sibling_index(int index) {
    auto& list = sibling_list();
    const int from = sibling_index();
    assert(from >= 0);
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) {
        return;
    }
    // The pointer is taken out first, because erasing a slot that still owned the object would
    // destroy it. The index counts in the final order: moving a to 2 in [a, b, c] leaves [b, c]
    // after the erase, then gives [b, c, a].
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

bool Object::is_descendant_of(const Object& ancestor) const {
    for (const Object* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

void Object::set_parent(Object* parent, bool keep_world_placement) {
    // Moving under itself or a descendant would close a loop in parent_, and every walk up the
    // tree would then run forever.
    if (parent == parent_ || parent == this ||
        (parent != nullptr && parent->is_descendant_of(*this))) {
        if (parent == parent_ && parent_ != nullptr) {
            set_as_last_sibling();
        }
        return;
    }
    assert(parent == nullptr || parent->template_ == template_);
    // These all walk parent_, so they must be read before it changes.
    const Vec2 world_pos = world_position();
    const float world_rot = world_rotation();
    const Vec3 world_scl = world_scale();
    const bool was_active = active_in_hierarchy();

    // The old list has to be fetched while parent_ still names the old parent.
    auto& from = sibling_list();
    const auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != from.end());
    std::unique_ptr<Object> owned = std::move(*it);
    from.erase(it);
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(owned));
    } else {
        world_->list_of(*this).push_back(std::move(owned));
    }

    if (keep_world_placement) {
        const Vec3 ps = parent != nullptr ? parent->world_scale() : Vec3{1, 1, 1};
        const float pr = parent != nullptr ? parent->world_rotation() : 0.f;
        // Local scale is world scale divided by the parent's: 2 under a parent of 4 becomes 0.5.
        // An axis where the parent's scale is zero can't be divided and takes the world value.
        scale_ = {ps.x != 0 ? world_scl.x / ps.x : world_scl.x,
                  ps.y != 0 ? world_scl.y / ps.y : world_scl.y,
                  ps.z != 0 ? world_scl.z / ps.z : world_scl.z};
        rotation_ = world_rot - pr;
        // Recomputes the anchored position against the new parent's rectangle. Anchors and size
        // delta stay, so a node with spread anchors can still change size.
        set_world_position(world_pos);
    }
    const bool now_active = active_in_hierarchy();
    if (was_active != now_active && !template_) {
        world_->on_activation_changed(*this, now_active);
    }
}

void Object::stretch(float left, float bottom, float right, float top) {
    anchor_min_ = {0, 0};
    anchor_max_ = {1, 1};
    // With margins left 10 and right 30 in a parent 200 wide, the delta is -40 and the width 160;
    // at pivot 0.5 the anchored x is 5 - 15 = -10.
    size_delta_ = {-(left + right), -(bottom + top)};
    // With stretched anchors the pivot sits at the same fraction of the inset rectangle.
    anchored_position_ = {left * (1 - pivot_.x) - right * pivot_.x,
                          bottom * (1 - pivot_.y) - top * pivot_.y};
}

// local_rect() needs the parent's size, which asks for its parent's rectangle in turn, so this
// recurses up to the root.
Rect Object::parent_rect() const {
    if (parent_ == nullptr) {
        return {};
    }
    return parent_->local_rect();
}

// The anchors claim a share of the parent and the delta is added: 200 wide with anchors 0.25 and
// 0.75 and delta 10 gives 110. With equal anchors the size is the delta alone.
Vec2 Object::size() const {
    const Rect pr = parent_rect();
    return {pr.w * (anchor_max_.x - anchor_min_.x) + size_delta_.x,
            pr.h * (anchor_max_.y - anchor_min_.y) + size_delta_.y};
}

void Object::set_size(Vec2 size) {
    const Rect pr = parent_rect();
    size_delta_ = {size.x - pr.w * (anchor_max_.x - anchor_min_.x),
                   size.y - pr.h * (anchor_max_.y - anchor_min_.y)};
}

Rect Object::local_rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 Object::local_position() const {
    const Rect pr = parent_rect();
    const Vec2 amin{pr.x + pr.w * anchor_min_.x, pr.y + pr.h * anchor_min_.y};
    const Vec2 amax{pr.x + pr.w * anchor_max_.x, pr.y + pr.h * anchor_max_.y};
    return amin + Vec2{(amax.x - amin.x) * pivot_.x, (amax.y - amin.y) * pivot_.y} +
           anchored_position_;
}

void Object::set_local_position(Vec2 p) {
    // The anchored position is a plain offset in local_position(), so adding the remaining
    // difference lands on p whatever the anchors are.
    anchored_position_ += p - local_position();
}

Affine Object::local_matrix() const {
    return Affine::trs(local_position(), rotation_, {scale_.x, scale_.y});
}

Affine Object::parent_world_matrix() const {
    return parent_ != nullptr ? parent_->world_matrix() : Affine{};
}

Affine Object::world_matrix() const {
    return parent_world_matrix() * local_matrix();
}

Vec2 Object::world_position() const {
    return parent_world_matrix().apply(local_position());
}

void Object::set_world_position(Vec2 p) {
    set_local_position(parent_world_matrix().inverse().apply(p));
}

float Object::world_rotation() const {
    float r = 0;
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        r += o->rotation_;
    }
    return r;
}

void Object::set_world_rotation(float degrees) {
    rotation_ = degrees - (parent_ != nullptr ? parent_->world_rotation() : 0.f);
}

Vec3 Object::world_scale() const {
    Vec3 s{1, 1, 1};
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        s = {s.x * o->scale_.x, s.y * o->scale_.y, s.z * o->scale_.z};
    }
    return s;
}

// The owner is set before the world hears of the component. The reference is to the component
// itself, not to a vector slot, so it survives the move and later growth. Components of templates
// are stored without notice to the world.
void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (!template_ && alive()) {
        world_->on_component_added(c);
    }
}

void Object::destroy_immediate() {
    if (alive()) {
        world_->destroy_now(*this);
    }
}

void Object::destroy() {
    // The pending flag lets repeated calls queue the object only once.
    if (destroy_pending_ || !alive()) {
        return;
    }
    destroy_pending_ = true;
    world_->queue_destroy(*this);
}

}  // namespace eng
