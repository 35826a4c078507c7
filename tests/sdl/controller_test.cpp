// A game controller through SDL: a virtual controller stands in for a device, plugged in while
// the game runs, plays the first stage by its buttons alone, and is unplugged in the middle of
// a move without harm.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/sdl/Input.h"
#include "game/GameHarness.h"
#include "game/KeyPlay.h"

namespace tessera::testing {
namespace {

// A virtual controller with every button, and SDL's events passed on to the game as the
// desktop loop passes them.
class VirtualPad {
  public:
    explicit VirtualPad(GameHarness& h) : h_(h) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() {
        Unplug();
        pads_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }

    bool Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Tessera test pad";
        index_ = ok_ ? SDL_JoystickAttachVirtualEx(&desc) : -1;
        Pump();
        joystick_ = index_ >= 0
                        ? SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_))
                        : nullptr;
        return joystick_ != nullptr && pads_->count() == 1;
    }
    void Unplug() {
        if (index_ >= 0) {
            SDL_JoystickDetachVirtual(index_);
            index_ = -1;
            joystick_ = nullptr;
            Pump();
        }
    }
    std::size_t Plugged() const { return pads_->count(); }

    // "button a": pressed and let go, a frame each.
    void Press(const std::string& input) {
        static const std::map<std::string, SDL_GameControllerButton> buttons = {
            {"button a", SDL_CONTROLLER_BUTTON_A},
            {"button b", SDL_CONTROLLER_BUTTON_B},
            {"button x", SDL_CONTROLLER_BUTTON_X},
            {"button y", SDL_CONTROLLER_BUTTON_Y},
            {"button back", SDL_CONTROLLER_BUTTON_BACK},
            {"button rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
            {"button leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
            {"button up", SDL_CONTROLLER_BUTTON_DPAD_UP},
            {"button down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
            {"button left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
            {"button right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
        const auto it = buttons.find(input);
        ASSERT_NE(it, buttons.end()) << input;
        ASSERT_NE(joystick_, nullptr);
        SDL_JoystickSetVirtualButton(joystick_, it->second, 1);
        Pump();
        h_.driver.frames(1);
        SDL_JoystickSetVirtualButton(joystick_, it->second, 0);
        Pump();
        h_.driver.frames(1);
    }

  private:
    void Pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            eng::sdl::send_input(h_.world.events(), *pads_, e);
        }
    }

    GameHarness& h_;
    bool ok_ = false;
    std::unique_ptr<eng::sdl::Controllers> pads_ = std::make_unique<eng::sdl::Controllers>();
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST(Controller, AVirtualControllerPlaysTheFirstStage) {
    GameHarness h;
    VirtualPad pad(h);
    ASSERT_TRUE(pad.Plug()) << SDL_GetError();
    EnterStage(h, {"1001", "1001", 0});
    KeyPlay(h, kController, [&pad](const std::string& b) {
        pad.Press(b);
    }).Solve({"1001", "1001", 0});
}

// Unplugged with a block lifted: the block stays lifted, the game goes on, and the keyboard
// lands it.
TEST(Controller, UnpluggedMidMoveLosesNothing) {
    GameHarness h;
    VirtualPad pad(h);
    ASSERT_TRUE(pad.Plug()) << SDL_GetError();
    EnterStage(h, {"1001", "1001", 0});
    pad.Press("button rightshoulder");
    pad.Press("button a");
    ASSERT_TRUE(h.dump("game").at("keys").at("carrying").get<bool>());
    pad.Unplug();
    EXPECT_EQ(pad.Plugged(), 0u);
    h.run("wait 0.5");
    EXPECT_TRUE(h.dump("game").at("keys").at("carrying").get<bool>());
    h.run("key enter");
    h.run("wait 0.4");
    const Json game = h.dump("game");
    EXPECT_FALSE(game.at("keys").at("carrying").get<bool>());
    EXPECT_FALSE(game.at("gameTileSet")[0].at("inTray").get<bool>());
}

}  // namespace
}  // namespace tessera::testing
