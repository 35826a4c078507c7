// Sets the game up in a world: services, scenes and the first scene; and the driver's topics.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/TextMeasure.h"
#include "engine/Texture.h"

namespace eng {
class World;
class Driver;
}  // namespace eng

namespace tessera {

struct Setup {
    std::string assets;    // the shipped assets folder
    std::string overlay;   // --assets: catalogs and atlases read from here instead
    std::string save_dir;  // --save-dir
    std::string lang;      // --lang
    unsigned seed = 1;
    bool headless = false;
    bool echoLog = false;  // the debug log also goes to standard error
    std::string stage;     // --stage KEY [ZONE] [CHAPTER]
    int stage_zone = 0;
    int stage_chapter = -1;
    std::string scene;     // --scene NAME
    std::string openCode;  // --open CODE: a share code brought to the shelf and played

    // --cloud-dir (empty: the default folder) and --ads (ok, fail or none) of the services.
    std::string cloud_dir;
    std::string ads = "ok";
    bool edit = false;  // --edit: the stage editor, writing into `overlay` (or its own copy)
    // Decodes image files; the back end supplies it.
    std::function<std::shared_ptr<eng::Texture>(const std::string& file, std::string* error)>
        textureLoader;
    // Measures text with the fonts the back end draws with; an estimate when not given.
    eng::TextMeasure textMeasure;
};

bool InstallGame(eng::World& world, const Setup& setup, std::string& error);
// Brings a share code's stage to the shelf and plays it; false, with a notice, for a code that
// is none. The web shell calls it with the page address's "#stage=CODE".
bool OpenSharedStage(eng::World& world, const std::string& code);
void InstallDriver(eng::Driver& driver, eng::World& world);
// Saves what must survive the run.
void ShutdownGame(eng::World& world);

}  // namespace tessera
