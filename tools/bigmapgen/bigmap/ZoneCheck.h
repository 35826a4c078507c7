// Checks that a big map makes good zone stages: every zone to play holds enough picture cells,
// in groups big enough to be worth tiling with blocks.
#pragma once

#include <string>
#include <vector>

#include "bigmap/BigMap.h"

namespace bigmap {

inline constexpr int kMinZoneCells = 6;
inline constexpr int kMinGroupCells = 4;
inline constexpr int kMinColours = 4;
inline constexpr int kMaxColours = 12;
inline constexpr int kMinPlayableZones = 20;
inline constexpr int kTutorialKey = 10001;

struct ZoneStats {
    int cells = 0;           // picture cells in the zone
    int groups = 0;          // side-connected groups of them, cut at the zone's border
    int smallest_group = 0;  // cells of the smallest group; 0 for an empty zone
};

// A pixel counts when its letter names a colour that is neither transparent nor opaque white.
bool is_picture_pixel(const BigMap& map, int x, int y);
// Zone numbers run 1..25 from the top-left, left to right, then downwards.
ZoneStats zone_stats(const BigMap& map, int zone);
// Zones without any picture cell, which count as complete without being played.
std::vector<int> empty_zones(const BigMap& map);
// Zones a player will play: not empty and not listed as complete.
std::vector<int> playable_zones(const BigMap& map);
// Letters that occur in the grid.
std::string used_letters(const BigMap& map);
// Clears the picture cells of groups too small to be worth a stage, and of zones left with too
// few cells: the specks a silhouette leaves where it just touches a zone. Returns how many
// pixels it cleared, so a scene can tell it only trimmed a rim.
int trim_specks(BigMap& map);
// One line per problem; empty when the map is fit to ship.
std::vector<std::string> find_problems(const BigMap& map);

}  // namespace bigmap
