/*
 * Translates SDL events into calls on the engine's EventSystem. send_input sorts them by type: key
 * and button presses go through lookup tables, while plug events update the map of open
 * controllers. The bool that comes back says whether the event was used; releases get false like
 * any other unhandled type. SDL sends button events only for an opened controller, so a pad's
 * added event has to pass through here before its buttons can work.
 */
#include "engine/sdl/Input.h"

namespace eng::sdl {

namespace {

bool send_key(EventSystem& ev, const SDL_Keysym& k, bool repeat) {
    static const std::map<SDL_Keycode, Key> keys = {
        {SDLK_ESCAPE, Key::Back},   {SDLK_AC_BACK, Key::Back},
        {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
        {SDLK_SPACE, Key::Space},   {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete}, {SDLK_TAB, Key::Tab},
        {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
        {SDLK_PAGEUP, Key::PageUp}, {SDLK_PAGEDOWN, Key::PageDown},
        {SDLK_r, Key::R},           {SDLK_y, Key::Y},
        {SDLK_z, Key::Z},           {SDLK_F1, Key::Help}};
    // Tested before the table, which has no V, so a plain V goes unused. A held Ctrl+V pastes
    // once, yet its repeats still return true.
    if (k.sym == SDLK_v && (k.mod & KMOD_CTRL) != 0) {
        if (!repeat) {
            ev.key_down(Key::Paste);
        }
        return true;
    }
    const auto it = keys.find(k.sym);
    if (it == keys.end()) {
        return false;
    }
    // A held arrow carries a block on, cell after cell; any other key held acts once (a held
    // Escape would otherwise quit from the main screen).
    const bool arrow = it->second == Key::Left || it->second == Key::Right ||
                       it->second == Key::Up || it->second == Key::Down;
    if (repeat && !arrow) {
        return false;
    }
    // KMOD_SHIFT and KMOD_CTRL match the left and right keys alike; Ctrl and the GUI key are
    // joined into one flag.
    ev.key_down(it->second, (k.mod & KMOD_SHIFT) != 0, (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0);
    return true;
}

bool send_pad_button(EventSystem& ev, Uint8 button) {
    static const std::map<Uint8, PadButton> buttons = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right}};
    const auto it = buttons.find(button);
    if (it == buttons.end()) {
        return false;
    }
    ev.pad_down(it->second);
    return true;
}

}  // namespace

// Each map entry stands for one open, matched by one close here.
Controllers::~Controllers() {
    for (const auto& [id, pad] : open_) {
        SDL_GameControllerClose(pad);
    }
}

// A device index is only a position in SDL's current list and can shift as devices come and go, so
// the pad is stored under its instance id, which holds for as long as it stays plugged in.
void Controllers::added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts the opens of one device: closing the repeat drops the extra count and the first
    // open stays valid.
    if (open_.count(id) != 0) {
        SDL_GameControllerClose(pad);  // the same device reported twice
        return;
    }
    open_[id] = pad;
}

// An id not in the map, such as that of a pad that failed to open, is ignored.
void Controllers::removed(SDL_JoystickID id) {
    if (const auto it = open_.find(id); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
    }
}

bool send_input(EventSystem& events, Controllers& controllers, const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            return send_key(events, e.key.keysym, e.key.repeat != 0);
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the removal event below it is an instance id, the
            // key of the map.
            controllers.added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllers.removed(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            return send_pad_button(events, e.cbutton.button);
        default:
            return false;
    }
}

}  // namespace eng::sdl
