// A progress record that came from the cloud folder (another machine's, a sync tool's conflict
// copy): whether it is a whole record, and merging it into this machine's progress.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "logic/PrefsView.h"
#include "logic/ProgressRecord.h"

// Far more entries than the game's pictures and zones give (some 2 000), far fewer than would
// hold the game up.
constexpr std::size_t kMaxCloudRecordEntries = 20000;

// Empty when `text` is a whole record as the game writes it (every entry well formed, the last
// one ended, "Coin" and "FirstStart" present, the two entries every record closes with; at most
// kMaxCloudRecordEntries entries);
// otherwise the one line that says why it is none, e.g. a copy cut short.
std::string CloudRecordFault(std::string_view text);

// Adds a whole record to the store without losing what the store holds: every cleared picture
// and zone of either is kept, and of "Coin", "FirstStart" and the "_Clr" values the larger
// one. Then saves.
RestoreResult MergeCloudRecord(std::string_view text, PrefsView& prefs);
