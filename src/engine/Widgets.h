// Interactive UI widgets: buttons, toggles, input fields, drop-downs and a scroll view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Graphic.h"

namespace eng {

using Action = std::function<void()>;

// A pressable control with a colour-tint or sprite-swap transition on its target image.
class Button : public Behaviour<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Image> target;  // the image the transition changes; the object's own image by default
    Color normal_color = Color::white();
    Color highlighted_color = {0.96f, 0.96f, 0.96f, 1};
    Color pressed_color = {0.78f, 0.78f, 0.78f, 1};
    Color disabled_color = {0.78f, 0.78f, 0.78f, 0.5f};
    SpritePtr highlighted_sprite, pressed_sprite, disabled_sprite;
    std::vector<Action> on_click;

    State state() const { return state_; }
    // Whether it takes input now: interactable, and every alpha group above lets it.
    bool is_interactable() const;
    void remap_refs(const CloneMap& map) override { map.remap(target); }

    void on_pointer_down(PointerEvent&) override;
    void on_pointer_up(PointerEvent&) override;
    void on_pointer_click(PointerEvent&) override;
    void on_pointer_enter(PointerEvent&) override;
    void on_pointer_exit(PointerEvent&) override;

  protected:
    void awake() override;
    void update() override;

  private:
    void apply(State s);
    Image* target_image() const;
    State state_ = State::Normal;
    bool hovered_ = false;
    bool pressed_ = false;
    SpritePtr normal_sprite_;  // the picture of the normal state: the one its owner gave
    SpritePtr shown_sprite_;   // the sprite this button last put on the image
};

// An on/off switch; `graphic` is shown while it is on.
class Toggle : public Behaviour<Toggle>, public PointerClickHandler {
  public:
    bool is_on = true;
    bool interactable = true;
    Ref<Object> graphic;
    std::vector<std::function<void(bool)>> on_value_changed;

    void set_is_on(bool on, bool notify = true);
    void on_pointer_click(PointerEvent&) override;
    void remap_refs(const CloneMap& map) override { map.remap(graphic); }

  protected:
    void start() override;
};

// A one-line text entry; clicking gives it the keyboard focus.
class InputField : public Behaviour<InputField>, public PointerClickHandler {
  public:
    std::string text;
    Ref<Text> text_component;
    std::size_t character_limit = 64;
    std::vector<std::function<void(const std::string&)>> on_end_edit;

    bool focused() const;
    void set_text(std::string t);
    void on_pointer_click(PointerEvent&) override;
    void remap_refs(const CloneMap& map) override { map.remap(text_component); }

  protected:
    void update() override;

  private:
    void show();
};

// A choice among text options; a click steps to the next option (compact list-less form).
class Dropdown : public Behaviour<Dropdown>, public PointerClickHandler {
  public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> caption;
    std::vector<std::function<void(int)>> on_value_changed;

    void set_value(int v, bool notify = true);
    void on_pointer_click(PointerEvent&) override;
    void remap_refs(const CloneMap& map) override { map.remap(caption); }

  protected:
    void start() override;
};

// Moves a content object inside its viewport by dragging, with inertia and clamping.
class ScrollView : public Behaviour<ScrollView>,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  public:
    Ref<Object> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float deceleration = 0.135f;  // fraction of the speed kept after one second
    std::vector<std::function<void(Vec2)>> on_value_changed;

    // 0..1 along each axis: (0, 0) shows the content's left/bottom end.
    Vec2 normalized_position() const;
    void set_normalized_position(Vec2 p);
    Vec2 velocity() const { return velocity_; }
    void stop_movement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void on_begin_drag(PointerEvent&) override;
    void on_drag(PointerEvent&) override;
    void on_end_drag(PointerEvent&) override;
    void remap_refs(const CloneMap& map) override { map.remap(content); }

  protected:
    void update() override;

  private:
    Vec2 scrollable() const;  // how far the content reaches beyond the viewport
    void clamp_content();
    void notify();
    Vec2 velocity_;
    bool dragging_ = false;
};

}  // namespace eng
