// Runs the built game program (and its stage tool) the way a player or a script would, for the
// tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScratchDir.h"

namespace tessera_test {

std::string game_program();
// tessera-stagegen, the stage tool beside the game.
std::string stagegen_program();

struct HeadlessRun {
    int code = -1;
    std::vector<nlohmann::json> answers;  // one per line the program printed
    std::string err;
};
// Runs `tessera --headless` with these commands as its script and no display; extra arguments
// go before the script. Its saved data stays inside `dir`.
HeadlessRun run_headless(const std::vector<std::string>& commands,
                         const std::vector<std::string>& extra_args, const ScratchDir& dir);

}  // namespace tessera_test
