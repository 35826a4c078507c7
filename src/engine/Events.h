// Pointer events: the handler interfaces a component implements, and the event they receive.
#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {

class Object;

enum class PointerButton { Primary, Secondary };

struct PointerEvent {
    int pointer_id = 0;
    bool mouse = false;  // a mouse pointer (which hides nothing), else a finger
    PointerButton button = PointerButton::Primary;
    int click_count = 1;  // 2 for the second click of a double-click
    Vec2 position;        // screen pixels, origin at the top left
    Vec2 press_position;  // where the press began
    Vec2 delta;           // movement since the last event, screen pixels
    Ref<Object> press;    // the object that took the press
    Ref<Object> drag;     // the object receiving the drag ("the dragged object")
    Ref<Object> raycast;  // the object under the pointer at the press
    bool dragging = false;
};

// A component that narrows where its object takes touches: a point its graphic covers still
// lets the touch pass to what lies beneath when this says no.
class RaycastFilter {
  public:
    virtual ~RaycastFilter() = default;
    virtual bool raycast_location_valid(Vec2 world_point) const = 0;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void on_pointer_down(PointerEvent& e) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void on_pointer_up(PointerEvent& e) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void on_pointer_click(PointerEvent& e) = 0;
};
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void on_pointer_enter(PointerEvent& e) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void on_pointer_exit(PointerEvent& e) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void on_begin_drag(PointerEvent& e) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void on_drag(PointerEvent& e) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void on_end_drag(PointerEvent& e) = 0;
};
class DropHandler {
  public:
    virtual ~DropHandler() = default;
    virtual void on_drop(PointerEvent& e) = 0;
};

}  // namespace eng
