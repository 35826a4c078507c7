// tessera-stagecheck: checks the stages of an assets folder without playing them (shapes,
// solutions, tray places), then plays each in the headless game by pointer drags from the tray
// to its solution, turning blocks with the handle, and requires the game to see it solved.
// Prints one line per failing stage and a summary; exits 1 when any stage fails.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Driver.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/sdl/ImageFiles.h"
#include "game/Game.h"
#include "logic/PrefKeys.h"
#include "support/StagePlayer.h"

namespace {

using tessera::stagecheck::StageContent;
using tessera::stagecheck::StagePlayer;
using tessera::stagecheck::StageRef;

constexpr const char* kUsage =
    "usage: tessera-stagecheck --assets DIR [--only KEY] [--steps N] [--no-play] [--trace]\n"
    "  Checks every stage of DIR/Resources/Xml/stageInfo.xml from the catalogs, then plays it\n"
    "  in the headless game by pointer drags. --only checks one stage (\"1001\", \"10001|3\"),\n"
    "  --steps sets the pointer moves per drag (default 4), --no-play skips the playing, and\n"
    "  --trace prints the driver commands of the play (a script for tessera --headless).\n"
    "  Each stage is played twice: straight to its solution, and after a tap on every\n"
    "  block waiting in the tray.\n";

// An empty `only` means every playable stage, and an empty `assets` means the required option was
// not given.
struct Options {
    std::string assets;
    std::string only;
    int steps = 4;
    bool play = true;
    bool trace = false;
};

// Returns false after printing the reason, and main then exits with 2. When an option is repeated,
// the last one wins.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // An option that needs a value but stands last matches none of the value branches and ends
        // in the final else, which is why that message says "unknown or incomplete".
        const bool hasValue = i + 1 < argc;
        if (a == "--assets" && hasValue) {
            o.assets = argv[++i];
        } else if (a == "--only" && hasValue) {
            o.only = argv[++i];
        } else if (a == "--steps" && hasValue) {
            try {
                o.steps = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                // stoi throws for text that is no number and for one too large for an int. Zero
                // lies outside the accepted range, so both cases get the same message as a number
                // out of range.
                o.steps = 0;
            }
            if (o.steps < 1 || o.steps > 100) {
                std::cerr << "tessera-stagecheck: --steps takes 1 to 100\n";
                return false;
            }
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--no-play") {
            o.play = false;
        } else {
            std::cerr << "tessera-stagecheck: unknown or incomplete option " << a << "\n" << kUsage;
            return false;
        }
    }
    if (o.assets.empty()) {
        std::cerr << kUsage;
        return false;
    }
    return true;
}

// The whole game, headless on the fixed clock, with its saved state in a scratch folder.
class HeadlessGame {
  public:
    // Check ok() before the first Run: when the game cannot be installed, `error` holds the reason
    // and the constructor returns before the driver commands are installed.
    HeadlessGame(const std::string& assets, std::string& error) : driver_(world_) {
        // The process id keeps runs at the same time out of each other's saves. Removing the
        // folder first makes the game start without saved state, even if an earlier process with
        // this id left one.
        saveDir_ = std::filesystem::temp_directory_path() /
                   ("tessera-stagecheck-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saveDir_);
        tessera::Setup setup;
        // Sounds and the rest come from the shipped folder when the checked one lacks them.
        setup.assets =
            std::filesystem::is_directory(TESSERA_SOURCE_ASSETS) ? TESSERA_SOURCE_ASSETS : assets;
        // The folder under test is always the overlay, also when the main assets come from the
        // shipped folder.
        setup.overlay = assets;
        setup.save_dir = saveDir_.string();
        setup.lang = "en";
        setup.headless = true;
        setup.textureLoader = [](const std::string& f, std::string* e) {
            return eng::sdl::load_texture(f, e);
        };
        ok_ = tessera::InstallGame(world_, setup, error);
        if (!ok_) {
            return;
        }
        tessera::InstallDriver(driver_, world_);
        // The view gets its size before the first tick, so no frame runs without one. The tick and
        // the two driver frames are done before any command arrives.
        world_.view().screen_width = 540;
        world_.view().screen_height = 960;
        world_.tick(eng::Time::fixed_step);
        driver_.frames(2);
    }
    ~HeadlessGame() { std::filesystem::remove_all(saveDir_); }
    // A copy would have a driver still tied to the first object's world, and its destructor would
    // delete a save folder that is in use.
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool ok() const { return ok_; }
    eng::Driver::Json Run(const std::string& line) { return driver_.run(line); }

  private:
    // The order of these members matters: driver_ is constructed with world_, so world_ must come
    // first, and it is then also destroyed last.
    eng::World world_;
    eng::Driver driver_;
    std::filesystem::path saveDir_;
    bool ok_ = false;
};

// Puts the problems of one stage on one line, separated by "; ". No problems give an empty string.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) {
        text += (text.empty() ? "" : "; ") + p;
    }
    return text;
}

}  // namespace

// Exits with 2 when the check cannot be run at all (bad options, unreadable content, unknown
// stage, game not starting), with 1 when something failed, and with 0 otherwise.
int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        return 2;
    }
    std::string error;
    const auto content = tessera::stagecheck::LoadStageContent(options.assets, error);
    if (!content) {
        std::cerr << "tessera-stagecheck: " << error << "\n";
        return 2;
    }
    std::vector<StageRef> stages = tessera::stagecheck::PlayableStages(*content);
    int failed = 0;
    // With --only, the search for pictures and zones without a stage is skipped, because it
    // concerns the whole catalog. The key must both parse and exist there, so a typing error is
    // not reported as a passing run of no stages.
    if (!options.only.empty()) {
        const auto one = tessera::stagecheck::ParseStageKey(options.only);
        if (!one || content->stages.find(one->key) == nullptr) {
            std::cerr << "tessera-stagecheck: no stage " << options.only << " in the catalog\n";
            return 2;
        }
        stages = {*one};
    } else {
        for (const std::string& m : tessera::stagecheck::MissingStages(*content)) {
            std::cout << m << "\n";
            ++failed;
        }
    }

    // Optional, so that --no-play does not start a game. `game` is declared before the players
    // because their callbacks refer to it; locals are destroyed in reverse order, so the players
    // go first.
    std::optional<HeadlessGame> game;
    std::optional<StagePlayer> player, tapping;
    if (options.play) {
        game.emplace(options.assets, error);
        if (!game->ok()) {
            std::cerr << "tessera-stagecheck: " << error << "\n";
            return 2;
        }
        // Enough coins that no reward offer comes up, and the tutorials done.
        game->Run("pref set Coin 100");
        game->Run("pref set FirstStart 6");
        for (const char* key : {PrefKey::EasyModeTuto, PrefKey::FirstDragHint,
                                PrefKey::TurnTipShown, PrefKey::EmptyCellTipShown}) {
            game->Run(std::string("pref set ") + key + " 1");
        }
        // The player knows the game only through this callback, which sends one driver command and
        // returns its JSON answer. Both players share the one game and its saved state.
        player.emplace([&game](const std::string& line) { return game->Run(line); },
                       StagePlayer::Options{options.steps, options.trace});
        // The third option is what sets this player apart: it taps the blocks waiting in the tray
        // before solving.
        tapping.emplace([&game](const std::string& line) { return game->Run(line); },
                        StagePlayer::Options{options.steps, options.trace, true});
    }

    // Started after the game is set up, so the seconds in the summary cover only the checks and
    // the plays.
    const auto started = std::chrono::steady_clock::now();
    int contentFailed = 0, playFailed = 0;
    for (const StageRef& stage : stages) {
        // A stage with data problems is still played, so one run shows both kinds of failure. Such
        // a stage can count in both totals: bad data and no solution add 1 to contentFailed and 1
        // to playFailed.
        const auto problems = tessera::stagecheck::CheckStageContent(*content, stage);
        if (!problems.empty()) {
            std::cout << stage.key << ": " << Joined(problems) << "\n";
            ++contentFailed;
        }
        if (player) {
            // Played twice: straight to the solution, and after a tap on every waiting block.
            bool solved = true;
            // The second play runs even if the first one failed. Comparing the pointer with the
            // address of `tapping` tells which of the two is reported.
            for (StagePlayer* p : {&*player, &*tapping}) {
                const auto played = p->Play(*content, stage);
                if (!played.empty()) {
                    std::cout << stage.key << ": play" << (p == &*tapping ? " after taps: " : ": ")
                              << Joined(played) << "\n";
                    solved = false;
                }
            }
            // Counts stages, not plays: a stage that fails both ways prints two lines but adds 1.
            playFailed += solved ? 0 : 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << stages.size() << " stage(s): " << failed
              << " picture(s) or zone(s) without a stage, " << contentFailed
              << " with data problems, "
              << (options.play ? std::to_string(playFailed) + " not solved by play" : "not played")
              << "; " << std::fixed << std::setprecision(1) << seconds << " s\n";
    // The sum is taken before the comparison, so a missing stage alone is enough for exit code 1.
    return failed + contentFailed + playFailed > 0 ? 1 : 0;
}
