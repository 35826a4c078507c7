// A named node of the scene tree: tag, active flag, layout transform, components and children.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Affine.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {

class Component;
class World;

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // --- identity -------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    World& world() const { return *world_; }
    LifePtr life_token() const { return life_; }
    bool alive() const { return life_->alive; }
    bool is_template() const { return template_; }

    // --- activity -------------------------------------------------------------------------
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    // --- hierarchy ------------------------------------------------------------------------
    Object* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t i) const { return children_[i].get(); }
    std::span<const std::unique_ptr<Object>> children() const { return children_; }
    // A new empty child, last in draw order.
    Object& add_child(std::string name);
    // Direct child by name, or a path "a/b/c" of direct children.
    Object* find(std::string_view path) const;
    // Depth-first search of the whole subtree (not this object).
    Object* find_descendant(std::string_view name) const;
    // Moves this object under another parent (nullptr: a root of its scene), last in draw order.
    void set_parent(Object* parent, bool keep_world_placement = true);
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling() { set_sibling_index(static_cast<int>(sibling_count()) - 1); }
    bool is_descendant_of(const Object& ancestor) const;

    // --- layout transform (UI units; y grows upwards; degrees counter-clockwise) -----------
    Vec2 anchored_position() const { return anchored_position_; }
    void set_anchored_position(Vec2 p) { anchored_position_ = p; }
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    void set_anchors(Vec2 min, Vec2 max) { anchor_min_ = min, anchor_max_ = max; }
    void set_anchor(Vec2 point) { set_anchors(point, point); }
    // Fills the parent's rectangle, inset by the given margins (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 p) { pivot_ = p; }
    Vec2 size_delta() const { return size_delta_; }
    void set_size_delta(Vec2 s) { size_delta_ = s; }
    // The rectangle's size; setting it adjusts the size delta for the current anchors.
    Vec2 size() const;
    void set_size(Vec2 size);
    Vec3 local_scale() const { return scale_; }
    void set_local_scale(Vec3 s) { scale_ = s; }
    void set_local_scale(float s) { scale_ = {s, s, 1}; }
    float local_rotation() const { return rotation_; }
    void set_local_rotation(float degrees) { rotation_ = degrees; }

    // The rectangle in the object's own space: lower-left corner at -pivot * size.
    Rect local_rect() const;
    // Position of the pivot in the parent's space.
    Vec2 local_position() const;
    void set_local_position(Vec2 p);
    Affine local_matrix() const;
    Affine world_matrix() const;
    Vec2 world_position() const;
    void set_world_position(Vec2 p);
    float world_rotation() const;
    void set_world_rotation(float degrees);
    Vec3 world_scale() const;  // product of the local scales up the tree

    // --- components -----------------------------------------------------------------------
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const Object* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->get_component<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void get_components_in_children(std::vector<T*>& out) const {
        if (T* t = get_component<T>()) {
            out.push_back(t);
        }
        for (const auto& child : children_) {
            child->get_components_in_children(out);
        }
    }
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    // --- lifetime -------------------------------------------------------------------------
    // Destroys this object and its subtree at the end of the frame.
    void destroy();
    // Destroys it now: its handles test as none at once (its memory goes at the end of the frame).
    void destroy_immediate();
    bool destroy_pending() const { return destroy_pending_; }

  private:
    friend class World;

    Object(World& world, std::string name, bool is_template);
    void attach(std::unique_ptr<Component> component);
    std::size_t sibling_count() const;
    std::vector<std::unique_ptr<Object>>& sibling_list() const;
    Rect parent_rect() const;
    Affine parent_world_matrix() const;
    void set_active_in_hierarchy_recursive(bool now_active);

    World* world_;
    LifePtr life_ = std::make_shared<LifeToken>();
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool template_ = false;
    bool destroy_pending_ = false;
    bool persistent_ = false;  // survives scene changes (roots only)
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec2 anchored_position_{0, 0};
    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 size_delta_{100, 100};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
};

}  // namespace eng
