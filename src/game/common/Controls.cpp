/*
 * Answers whether an action was asked for in the current frame, by putting the question to the
 * keyboard and to the controller separately and joining the two answers. Pressed sets one gate
 * before both: while the event system has a focus, Back alone gets through. BackOnlyByPadB reads
 * the same input without that gate, for callers that must tell B from the other ways back.
 */
#include "game/common/Controls.h"

namespace tessera {

namespace {

using eng::Key;
using eng::PadButton;

// key_pressed takes the key, then Shift, then Ctrl: Shift+Tab is asked as (Tab, true), Ctrl+Z as
// (Z, false, true).
bool Keys(const eng::EventSystem& ev, Control c) {
    switch (c) {
        case Control::Next:
            return ev.key_pressed(Key::Tab);
        case Control::Previous:
            return ev.key_pressed(Key::Tab, true);
        case Control::Left:
            // The arrows are asked both without and with Shift, so a held Shift does not stop
            // them.
            return ev.key_pressed(Key::Left) || ev.key_pressed(Key::Left, true);
        case Control::Right:
            return ev.key_pressed(Key::Right) || ev.key_pressed(Key::Right, true);
        case Control::Up:
            return ev.key_pressed(Key::Up) || ev.key_pressed(Key::Up, true);
        case Control::Down:
            return ev.key_pressed(Key::Down) || ev.key_pressed(Key::Down, true);
        case Control::TurnClockwise:
            return ev.key_pressed(Key::R);
        case Control::TurnBack:
            return ev.key_pressed(Key::R, true);
        case Control::Confirm:
            return ev.key_pressed(Key::Enter) || ev.key_pressed(Key::Space);
        case Control::SendHome:
            return ev.key_pressed(Key::Backspace) || ev.key_pressed(Key::Delete);
        case Control::Undo:
            return ev.key_pressed(Key::Z, false, true);
        case Control::Redo:
            return ev.key_pressed(Key::Z, true, true) || ev.key_pressed(Key::Y, false, true);
        case Control::PageUp:
            return ev.key_down_this_frame(Key::PageUp);
        case Control::PageDown:
            return ev.key_down_this_frame(Key::PageDown);
        case Control::Back:
            return ev.key_down_this_frame(Key::Back);
        case Control::Help:
            return ev.key_down_this_frame(Key::Help);
    }
    return false;
}

// B answers to both SendHome and Back, so one press makes both true in the same frame and the
// caller has to choose between them.
bool Pad(const eng::EventSystem& ev, Control c) {
    switch (c) {
        case Control::Next:
            return ev.pad_down_this_frame(PadButton::RightShoulder);
        case Control::Previous:
            return ev.pad_down_this_frame(PadButton::LeftShoulder);
        case Control::Left:
            return ev.pad_down_this_frame(PadButton::Left);
        case Control::Right:
            return ev.pad_down_this_frame(PadButton::Right);
        case Control::Up:
            return ev.pad_down_this_frame(PadButton::Up);
        case Control::Down:
            return ev.pad_down_this_frame(PadButton::Down);
        case Control::TurnClockwise:
            return ev.pad_down_this_frame(PadButton::X);
        case Control::TurnBack:
            return ev.pad_down_this_frame(PadButton::Y);
        case Control::Confirm:
            return ev.pad_down_this_frame(PadButton::A);
        case Control::SendHome:
            return ev.pad_down_this_frame(PadButton::B);
        case Control::Back:
            return ev.pad_down_this_frame(PadButton::B) || ev.pad_down_this_frame(PadButton::Start);
        case Control::Help:
            return ev.pad_down_this_frame(PadButton::Back);
        // Listed although no button stands for them, so that the switch, which has no default,
        // names each action.
        case Control::Undo:
        case Control::Redo:
        case Control::PageUp:
        case Control::PageDown:
            return false;
    }
    return false;
}

}  // namespace

bool Pressed(const eng::EventSystem& events, Control control) {
    // The gate covers the controller too: a D-pad press during text entry is ignored as well.
    if (events.focus && control != Control::Back) {
        return false;
    }
    return Keys(events, control) || Pad(events, control);
}

// B together with Escape or Start in one frame gives false, since either of those asks for Back by
// itself.
bool BackOnlyByPadB(const eng::EventSystem& events) {
    return events.pad_down_this_frame(PadButton::B) && !Keys(events, Control::Back) &&
           !events.pad_down_this_frame(PadButton::Start);
}

}  // namespace tessera
