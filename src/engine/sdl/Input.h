// SDL's keys and game controllers as the engine's key and controller-button events: the keys
// the game uses, and the controllers opened as they are plugged in and closed as they go.
#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "engine/EventSystem.h"

namespace eng::sdl {

// The controllers plugged in. SDL_INIT_GAMECONTROLLER must be up while one lives.
class Controllers {
  public:
    Controllers() = default;
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;
    ~Controllers();

    void added(int deviceIndex);
    void removed(SDL_JoystickID id);
    std::size_t count() const { return open_.size(); }

  private:
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

// Passes a key press or a controller's button or plug event on; false for an event the game
// does not use.
bool send_input(EventSystem& events, Controllers& controllers, const SDL_Event& e);

}  // namespace eng::sdl
