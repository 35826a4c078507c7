// Every text a player reads goes through Tr: the row of the game's text tables in the
// player's language.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The text of that key; the key itself when no table has it (or before the data controller
// exists), so a missing row is seen, not hidden.
std::string Tr(std::string_view key);
// Tr with "{0}", "{1}", ... replaced by the values.
std::string Tr(std::string_view key, std::initializer_list<std::string_view> values);
