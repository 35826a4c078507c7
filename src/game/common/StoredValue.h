// Reads a stored preference within the values its key may hold: a value outside them (a
// damaged file, a record from elsewhere) is logged once and stored back clamped.
#pragma once

#include <string>

#include "logic/StoredRanges.h"

namespace eng {
class Prefs;
}

// The stored value (0 when missing) within the key's range.
int StoredValue(eng::Prefs& prefs, const std::string& key);
// The same within `range` as well, for a reader that knows more than the key does (a list
// clamps its page to the pages it has).
int StoredValue(eng::Prefs& prefs, const std::string& key, ValueRange range);
