// The system languages that change which picture names the game reads and shows.
#pragma once

#include <string_view>

// Same order as the engine's language list; Other stands for every language without names of
// its own, and reads like English.
enum class SystemLanguage { English, French, Spanish, German, Russian, Korean, Japanese, Other };

// The picture-catalog attribute read into MapData::name: "name_fr", "name_es", "name_de",
// "name_ru", or "name" for every other language.
std::string_view NameAttribute(SystemLanguage language);
