// Command-line options of the desktop program and the headless driver.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool quiet = false;    // headless: keep the game's error lines off standard error
    bool edit = false;     // show the stage editor; --assets names the folder it writes
    std::string script;    // headless: commands from this file instead of standard input
    std::string shots;     // headless demo: folder the script's screenshots go to
    std::string assets;    // overlay folder for the catalogs and atlases
    std::string save_dir;  // where the preference store lives
    std::string lang;      // system language override
    std::string stage;     // open this stage directly
    std::string scene;     // start in this scene
    std::string openCode;  // --open: a share code to bring to the shelf
    int stage_zone = 0;
    int stage_chapter = -1;
    int screen_w = 1080, screen_h = 1920;
    int dpi = 160;
    unsigned seed = 1;

    // The online services: the cloud folder, and how the stand-in ad client answers.
    std::string cloud_dir;
    std::string ads = "ok";  // ok, fail or none
};

// The options, or an error line; positional words after --stage are its zone and chapter.
// Values are checked here as far as they can be without the game's content (a known language,
// an existing --assets folder).
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
const char* usage_text();

// The language codes --lang takes.
const std::vector<std::string>& language_codes();
