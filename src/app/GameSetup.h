// What the program hands the game as it starts, from the options: the desktop program, the
// headless driver and the web build start the game alike.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "game/Game.h"

namespace eng {
class Resources;
}

// The game's setup for these options, with the SDL back end's image loader and text measure.
tessera::Setup game_setup(const Options& options, const std::string& assets);

// A text of the game's tables in the chosen language, before the game is set up: the tables are
// read straight from the assets.
std::string startup_text(const eng::Resources& resources, const std::string& lang,
                         const std::string& key, std::initializer_list<std::string_view> values);
