// What the player asks for with the keyboard or a game controller: one action for each key and
// controller button that means it, so that every screen reads actions, never raw keys.
#pragma once

#include "engine/EventSystem.h"

namespace tessera {

enum class Control {
    Next,      // Tab, the right shoulder
    Previous,  // Shift+Tab, the left shoulder
    Left,      // the arrows, the D-pad
    Right,
    Up,
    Down,
    TurnClockwise,  // R, X
    TurnBack,       // Shift+R, Y
    Confirm,        // Enter, Space, A
    SendHome,       // Backspace, Delete, B
    Undo,           // Ctrl+Z
    Redo,           // Ctrl+Shift+Z, Ctrl+Y
    PageUp,         // Page Up
    PageDown,       // Page Down
    Back,           // Escape, B, Start
    Help,           // F1, the controller's Back
};

// Whether the player asked for it this frame. Only Back while a text entry has the keyboard.
bool Pressed(const eng::EventSystem& events, Control control);

// Whether the controller's B was the only way this frame asked for Back: in a stage with a
// block chosen, B sends the block home instead.
bool BackOnlyByPadB(const eng::EventSystem& events);

}  // namespace tessera
