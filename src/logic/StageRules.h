// The rules of a stage's end and of the help: what a clear records, which zone comes next, the
// clear caption of a big-map zone and how many blocks easy mode places.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logic/PrefsView.h"

namespace tessera {

// Every big map is cut into this many zones.
inline constexpr int kBigMapZones = 25;

// The key a cleared big-map zone is stored under: map key, "_", zone ("10001_3").
std::string ZoneKey(int mapKey, int zone);
std::string ZoneKey(const std::string& mapKey, int zone);

// The stage catalog's key of a stage: the map key for a normal picture, map key, "|", zone for
// a big-map zone ("10001|3").
std::string StageKey(const std::string& mapKey, bool bigMap, int zone);

// Stores the clear of a stage and returns whether it is the first one. A normal map stores 1
// under its key; a big-map zone under its zone key, and with `allZones` (the skip switch) every
// zone key of the map as well, but only on the first clear.
bool RecordClear(PrefsView& prefs, bool bigMap, int mapKey, int zone, bool allZones);

// The key that remembers a completed big map whose completion event has not been shown yet
// ("BigMapEventWaiting10001"). It is not progress: the cloud copy leaves it out, and a map
// read back complete from there simply does not play its event (it stays in the replay).
std::string PendingMapEventKey(const std::string& mapKey);

// Stores a big map complete (1 under its own key) once every one of its `zoneCount` zones is
// cleared or listed as done from the start, with its event waiting. Returns whether it did
// so now; a map stored complete already, or one with zones left, stores nothing.
bool RecordMapComplete(PrefsView& prefs, const std::string& mapKey, int zoneCount,
                       const std::vector<int>& listedZones);

// The page of the chapter list that shows a normal map (twelve to a page); none for a big map.
std::optional<int> NormalScrollPage(int mapCode);

// The preference key holding a chapter's list page; none for a chapter outside 0..3.
std::optional<std::string> NormalScrollPosKey(int chapter);

// The next zone to play after `current`: the first one, going round from current + 1 through
// all the zones, that is neither listed as done from the start nor stored as cleared.
std::optional<int> NextOpenZone(const PrefsView& prefs, int mapKey, int current,
                                const std::vector<int>& listedZones);

// "cleared / total" over the zones that are not listed as done from the start.
std::string ZoneCaption(const PrefsView& prefs, int mapKey, const std::vector<int>& listedZones);

// The clear popup's caption: the picture's name for a normal map and for a completed big map
// whose event has been shown (the event reveals the name), the zone count otherwise.
std::string ClearCaption(const PrefsView& prefs, bool bigMap, int mapKey,
                         const std::vector<int>& listedZones, const std::string& pictureName);

// How many blocks easy mode places in a stage of `blockCount` blocks (easy mode switched on).
int EasyModeBlockCount(int blockCount, bool useSpin);

// Whether easy mode is offered for a stage (0: no; 1 to 4: yes), whatever its switch.
int EasyModeOffer(int blockCount, bool useSpin);

// The stored easy-mode switch: on only when the key exists and holds 0.
bool EasyModeSwitchedOn(const PrefsView& prefs);

}  // namespace tessera
