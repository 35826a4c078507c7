/*
 * Gives tests the built programs' paths and runs the game on a script file, turning its output
 * lines into JSON answers.
 */
#include "GameProgram.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"

namespace tessera_test {

std::string game_program() {
    return TESSERA_BINARY_DIR "/src/tessera";
}

std::string stagegen_program() {
    return TESSERA_BINARY_DIR "/tools/stagegen/tessera-stagegen";
}

HeadlessRun run_headless(const std::vector<std::string>& commands,
                         const std::vector<std::string>& extra_args, const ScratchDir& dir) {
    const std::string script = dir.file("commands.script");
    {
        std::ofstream out(script);
        for (const auto& c : commands) {
            out << c << "\n";
        }
    }
    Launch launch;
    launch.args = {game_program(),   "--headless",  "--save-dir",
                   dir.file("save"), "--cloud-dir", dir.file("cloud")};
    // These follow the default folders, so a caller can name an option such as --cloud-dir a
    // second time.
    launch.args.insert(launch.args.end(), extra_args.begin(), extra_args.end());
    launch.args.insert(launch.args.end(), {"--script", script});
    launch.env = {{"DISPLAY", std::nullopt},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"SDL_VIDEODRIVER", std::nullopt},
                  {"XDG_CONFIG_HOME", dir.file("config")}};
    const Finished f = run_program(launch, std::chrono::seconds(120));
    HeadlessRun run;
    run.code = f.code;
    run.err = f.err;
    std::istringstream lines(f.out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON becomes a discarded value, so answers[i]
        // still matches output line i.
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return run;
}

}  // namespace tessera_test
