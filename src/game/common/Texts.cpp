/*
 * Looks a key up in the data controller's text tables in its current language, then fills
 * placeholders through FormatText.
 */
#include "game/common/Texts.h"

#include "game/common/DataBase.h"

std::string Tr(std::string_view key) {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return std::string(key);
    }
    return std::string(db->Texts().Get(key, db->Language()));
}

std::string Tr(std::string_view key, std::initializer_list<std::string_view> values) {
    return FormatText(Tr(key), values);
}
