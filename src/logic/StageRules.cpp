/*
 * Keeps a player's progress as preference keys, where the mere presence of a key means cleared.
 * RecordClear stores zone keys and RecordMapComplete looks for those same keys, so the clear of a
 * map's last zone has to be stored before the map is checked. Zones listed as done from the start
 * need no key: NextOpenZone and ZoneCaption pass over them, and RecordMapComplete accepts them as
 * finished. The two easy-mode counts share one step function and differ in their tables.
 */
#include "logic/StageRules.h"

#include <algorithm>

#include "logic/PrefKeys.h"

namespace tessera {

namespace {

bool Listed(const std::vector<int>& listedZones, int zone) {
    return std::find(listedZones.begin(), listedZones.end(), zone) != listedZones.end();
}

// Steps of a count table: the count grows by one at each threshold, up to four.
int Steps(int blockCount, const int (&thresholds)[4]) {
    int count = 0;
    for (const int t : thresholds) {
        if (blockCount >= t) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::string ZoneKey(int mapKey, int zone) {
    return ZoneKey(std::to_string(mapKey), zone);
}

std::string ZoneKey(const std::string& mapKey, int zone) {
    return mapKey + "_" + std::to_string(zone);
}

std::string StageKey(const std::string& mapKey, bool bigMap, int zone) {
    return bigMap ? mapKey + "|" + std::to_string(zone) : mapKey;
}

bool RecordClear(PrefsView& prefs, bool bigMap, int mapKey, int zone, bool allZones) {
    const std::string key = bigMap ? ZoneKey(mapKey, zone) : std::to_string(mapKey);
    if (prefs.has(key)) {
        return false;
    }
    prefs.set(key, 1);
    if (bigMap && allZones) {
        for (int z = 1; z <= kBigMapZones; ++z) {
            prefs.set(ZoneKey(mapKey, z), 1);
        }
    }
    return true;
}

std::string PendingMapEventKey(const std::string& mapKey) {
    return "BigMapEventWaiting" + mapKey;
}

bool RecordMapComplete(PrefsView& prefs, const std::string& mapKey, int zoneCount,
                       const std::vector<int>& listedZones) {
    // A count of zero or less would skip the loop below and store the map complete without a
    // single zone checked.
    if (zoneCount <= 0 || prefs.has(mapKey)) {
        return false;
    }
    for (int z = 1; z <= zoneCount; ++z) {
        if (!Listed(listedZones, z) && !prefs.has(ZoneKey(mapKey, z))) {
            return false;
        }
    }
    prefs.set(mapKey, 1);
    prefs.set(PendingMapEventKey(mapKey), 1);
    return true;
}

std::optional<int> NormalScrollPage(int mapCode) {
    if (mapCode > 9999) {
        return std::nullopt;
    }
    // Pictures count from 1 within their thousand, so 1 is taken off before dividing: 1012 gives
    // 11 / 12, page 0, and 1013 gives 12 / 12, page 1.
    return (mapCode % 1000 - 1) / 12;
}

std::optional<std::string> NormalScrollPosKey(int chapter) {
    if (chapter < 0 || chapter > 3) {
        return std::nullopt;
    }
    return "Ch" + std::to_string(chapter + 1) + "NormalScrollPos";
}

std::optional<int> NextOpenZone(const PrefsView& prefs, int mapKey, int current,
                                const std::vector<int>& listedZones) {
    for (int step = 1; step <= kBigMapZones; ++step) {
        // Zones count from 1 but the remainder from 0: from zone 25, step 1 gives 25 % 25 = 0, so
        // zone 1. Adding kBigMapZones before the second remainder keeps the result in 1..25 even
        // when the first is negative. For a current within 1..25 the last step lands on current
        // itself, so it is returned only when no other zone is open.
        const int z = ((current - 1 + step) % kBigMapZones + kBigMapZones) % kBigMapZones + 1;
        if (!Listed(listedZones, z) && !prefs.has(ZoneKey(mapKey, z))) {
            return z;
        }
    }
    return std::nullopt;
}

std::string ZoneCaption(const PrefsView& prefs, int mapKey, const std::vector<int>& listedZones) {
    int total = 0;
    int cleared = 0;
    for (int z = 1; z <= kBigMapZones; ++z) {
        if (Listed(listedZones, z)) {
            continue;
        }
        ++total;
        if (prefs.has(ZoneKey(mapKey, z))) {
            ++cleared;
        }
    }
    return std::to_string(cleared) + " / " + std::to_string(total);
}

std::string ClearCaption(const PrefsView& prefs, bool bigMap, int mapKey,
                         const std::vector<int>& listedZones, const std::string& pictureName) {
    const std::string key = std::to_string(mapKey);
    // While the completion event is still waiting, both keys exist and the zone count is shown.
    if (!bigMap || (prefs.has(key) && !prefs.has(PendingMapEventKey(key)))) {
        return pictureName;
    }
    return ZoneCaption(prefs, mapKey, listedZones);
}

int EasyModeBlockCount(int blockCount, bool useSpin) {
    static constexpr int withTurns[4] = {6, 7, 9, 11};
    static constexpr int withoutTurns[4] = {8, 10, 12, 14};
    // Ten blocks give 3 with turns (6, 7 and 9 are reached) but 2 without (8 and 10).
    return Steps(blockCount, useSpin ? withTurns : withoutTurns);
}

int EasyModeOffer(int blockCount, bool useSpin) {
    // Differs from the placed count for stages without turning: 9 and 13 already step up.
    static constexpr int withTurns[4] = {6, 7, 9, 11};
    static constexpr int withoutTurns[4] = {8, 9, 11, 13};
    return Steps(blockCount, useSpin ? withTurns : withoutTurns);
}

bool EasyModeSwitchedOn(const PrefsView& prefs) {
    return prefs.has(PrefKey::EasyMode) && prefs.get(PrefKey::EasyMode) == 0;
}

}  // namespace tessera
