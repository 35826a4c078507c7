// A progress record that came from the cloud folder (another machine's, a sync tool's conflict
// copy): whether it is a whole record, and merging it into this machine's progress.
#pragma once

#include <string>
#include <string_view>

#include "logic/PrefsView.h"
#include "logic/ProgressRecord.h"

// Empty when `text` is a whole record as the game writes it (every entry well formed, the last
// one ended, "Coin" and "FirstStart" present, the two entries every record closes with);
// otherwise the one line that says why it is none, e.g. a copy cut short.
std::string CloudRecordFault(std::string_view text);

// Adds a whole record to the store without losing what the store holds: every cleared picture
// and zone of either is kept, and of "Coin", "FirstStart" and the "_Clr" values the larger
// one. Then saves.
RestoreResult MergeCloudRecord(std::string_view text, PrefsView& prefs);
