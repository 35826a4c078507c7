/*
 * Picks the catalog attribute for a language; English, Korean, Japanese and Other share the
 * default case and the plain name.
 */
#include "logic/SystemLanguage.h"

std::string_view NameAttribute(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::French:
            return "name_fr";
        case SystemLanguage::Spanish:
            return "name_es";
        case SystemLanguage::German:
            return "name_de";
        case SystemLanguage::Russian:
            return "name_ru";
        default:
            return "name";
    }
}
