// Turns raw pointer, key and game-controller input into UI events: hit testing topmost first,
// press, click, drag with a threshold, drop, and per-frame queries of the primary pointer, the
// keys and the controller's buttons.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Affine.h"
#include "engine/Events.h"
#include "engine/Math.h"

namespace eng {

class Graphic;
class World;

enum class Key {
    Back,
    Enter,
    Space,
    Backspace,
    Delete,
    Tab,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    R,
    Y,
    Z,
    Help,
    FullScreen,
    Paste  // Ctrl+V
};

// A key pressed with the modifiers held at the time.
struct KeyPress {
    Key key = Key::Back;
    bool shift = false;
    bool ctrl = false;
};

// A game controller's buttons, by their place on the pad.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    Up,
    Down,
    Left,
    Right
};

// A mask above the objects a raycast looks at: its rectangle and the way into its space.
struct RaycastMask {
    Rect rect;
    Affine to_local;
};

class EventSystem {
  public:
    explicit EventSystem(World& world) : world_(world) {}

    // --- input from the back end (screen pixels, origin top left) ------------------------
    // Pointer `mouse_pointer` is the mouse's primary button; every other id is a finger.
    static constexpr int mouse_pointer = 0;
    void pointer_down(int id, Vec2 position);
    void pointer_move(int id, Vec2 position);
    void pointer_up(int id, Vec2 position);
    // A click of the mouse's secondary button: only click handlers hear of it.
    void secondary_click(Vec2 position);
    void key_down(Key key, bool shift = false, bool ctrl = false);
    void pad_down(PadButton button);
    void text_input(std::string utf8);

    // --- settings -------------------------------------------------------------------------
    float drag_threshold = 10;  // pixels the pointer must move before a drag begins
    // Two clicks at most this far apart in time (seconds) and place (pixels) make a double-click.
    double double_click_time = 0.4;
    float double_click_distance = 10;
    bool multi_touch = true;

    // --- per-frame queries ----------------------------------------------------------------
    bool primary_down_this_frame() const { return primary_down_; }
    bool primary_up_this_frame() const { return primary_up_; }
    bool primary_held() const { return primary_id_ >= 0; }
    Vec2 primary_position() const { return primary_position_; }
    // Pressed this frame, with any modifiers.
    bool key_down_this_frame(Key key) const;
    // Pressed this frame with exactly these modifiers.
    bool key_pressed(Key key, bool shift = false, bool ctrl = false) const;
    bool pad_down_this_frame(PadButton button) const;
    // Whether the latest input came from a pointer (a press) rather than a key or a controller:
    // the keys' focus ring hides meanwhile. True until the first key.
    bool pointer_in_use() const { return pointer_in_use_; }
    // Text typed this frame (for input fields).
    const std::string& typed_text() const { return typed_; }

    // The topmost object whose graphic takes a touch at this screen point, or null.
    Object* raycast(Vec2 screen_position) const;
    // The topmost object at each of several screen points (hits[i] for screen_positions[i]),
    // found in one walk of the scene rather than one walk a point.
    void raycast(std::span<const Vec2> screen_positions, std::span<Object*> hits) const;
    // The object that has the keyboard focus (an input field), if any.
    Ref<Object> focus;

    // Processes the queued input; the world calls this at the start of every frame.
    void process();

  private:
    struct Raw {
        enum class Kind { Down, Move, Up, SecondaryClick } kind;
        int id;
        Vec2 position;
    };

    void handle_down(int id, Vec2 p);
    void handle_move(int id, Vec2 p);
    void handle_up(int id, Vec2 p);
    void handle_secondary_click(Vec2 p);
    int count_click(const PointerEvent& e);
    void update_hover(PointerEvent& e, Object* over);
    bool counts(int id) const;
    void raycast_world(std::span<const Vec2> world_points, std::span<Object*> hits) const;

    World& world_;
    std::vector<Raw> queue_;
    std::vector<KeyPress> keys_queue_;
    std::vector<PadButton> pads_queue_;
    std::string typed_queue_;
    std::vector<KeyPress> keys_;
    std::vector<PadButton> pads_;
    bool pointer_in_use_ = true;
    std::string typed_;
    std::map<int, PointerEvent> pointers_;
    std::map<int, Ref<Object>> hovered_;
    mutable std::vector<RaycastMask> raycast_masks_;  // the masks above the object looked at
    mutable std::vector<Vec2> raycast_points_;        // the points asked, in world space
    int primary_id_ = -1;
    Vec2 primary_position_;
    bool primary_down_ = false;
    bool primary_up_ = false;
    struct LastClick {
        int id = -1;
        Vec2 position;
        double time = 0;
        int count = 0;
    } last_click_;
};

}  // namespace eng
