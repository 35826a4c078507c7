/*
 * Turns the parsed options into the setup the game is installed with, and looks up single texts
 * before that setup exists. The first function copies fields and adds two hooks from the SDL back
 * end; the second fills a fresh text table on each call, so neither keeps state between calls.
 */
#include "app/GameSetup.h"

#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/ImageFiles.h"
#include "logic/TextTable.h"

tessera::Setup game_setup(const Options& options, const std::string& assets) {
    tessera::Setup setup;
    setup.assets = assets;
    setup.overlay = options.assets;
    setup.save_dir = options.save_dir;
    setup.lang = options.lang;
    setup.seed = options.seed;
    setup.headless = options.headless;
    // The headless driver writes the game's error lines to standard error too, so that a script
    // sees them without asking "log"; --quiet keeps them to "log".
    setup.echoLog = !(options.headless && options.quiet);
    setup.stage = options.stage;
    setup.stage_zone = options.stage_zone;
    setup.stage_chapter = options.stage_chapter;
    setup.scene = options.scene;
    setup.openCode = options.openCode;
    setup.cloud_dir = options.cloud_dir;
    setup.ads = options.ads;
    setup.edit = options.edit;
    setup.textureLoader = [](const std::string& file, std::string* err) {
        return eng::sdl::load_texture(file, err);
    };
    setup.textMeasure = eng::sdl::font_text_measure();
    return setup;
}

std::string startup_text(const eng::Resources& resources, const std::string& lang,
                         const std::string& key, std::initializer_list<std::string_view> values) {
    TextTable texts;
    for (const std::string& table : resources.list("Text", ".tsv")) {
        // A table that yields no text is skipped, and the lookup goes on with the others.
        if (const auto text = resources.load_text(table)) {
            texts.Read(*text, table, nullptr);
        }
    }
    const eng::Language language =
        lang.empty() ? eng::Platform::language_from_environment() : eng::language_from_code(lang);
    // The language crosses from the engine's enumeration to the table's by its number, so both
    // must give a language the same value.
    return FormatText(texts.Get(key, static_cast<SystemLanguage>(static_cast<int>(language))),
                      values);
}
