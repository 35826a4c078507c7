/*
 * Measures the zones of a map, removes pieces that are too small and reports broken rules as
 * readable messages. Nearly all zone questions rest on zone_groups, which flood-fills one zone
 * into connected groups of picture pixels; counts, empty zones and playable zones are derived from
 * it afresh on each call. trim_specks is the one function here that changes the map, so it belongs
 * before find_problems if its clean-up is to count. find_problems collects messages instead of
 * stopping at the first, except when the grid size is wrong.
 */
#include "bigmap/ZoneCheck.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace bigmap {

namespace {

std::string map_label(const BigMap& map) {
    return "big map " + std::to_string(map.key) + ": ";
}

// Zones grow with the position in the chapter: index 2 expects side 5, index 3 side 6, index 8
// side 8 and index 11 side 9.
int expected_zone_side(int index) {
    if (index <= 2) {
        return 5;
    }
    if (index <= 4) {
        return 6;
    }
    if (index <= 7) {
        return 7;
    }
    if (index <= 10) {
        return 8;
    }
    return 9;
}

void check_identity(const BigMap& map, std::vector<std::string>& problems) {
    const int index = index_in_chapter(map.key);
    // Index 0 marks a key outside the big maps. No zone side can be expected for it, so the
    // remaining identity checks are skipped.
    if (index == 0) {
        problems.push_back(map_label(map) + "key is not a big-map key");
        return;
    }
    if (map.zone != expected_zone_side(index)) {
        problems.push_back(map_label(map) + "zone side " + std::to_string(map.zone) +
                           ", expected " + std::to_string(expected_zone_side(index)));
    }
    const std::array<std::pair<const char*, const std::string*>, 7> names = {{
        {"en", &map.names.en},
        {"fr", &map.names.fr},
        {"es", &map.names.es},
        {"de", &map.names.de},
        {"ru", &map.names.ru},
        {"ko", &map.names.ko},
        {"ja", &map.names.ja},
    }};
    for (const auto& [language, name] : names) {
        // A line break would spoil the written picture text, where each name takes one line.
        if (name->empty() || name->find('\n') != std::string::npos) {
            problems.push_back(map_label(map) + "missing or broken " + language + " name");
        }
    }
}

void check_colours(const BigMap& map, std::vector<std::string>& problems) {
    for (const PaletteEntry& entry : map.palette.entries()) {
        if (!is_palette_letter(entry.letter)) {
            problems.push_back(map_label(map) + "palette letter '" + std::string(1, entry.letter) +
                               "' is not allowed");
        }
    }
    // Colours are checked and counted by what the grid uses; unused palette entries only need an
    // allowed letter.
    const std::string used = used_letters(map);
    for (const char letter : used) {
        const auto found = map.palette.find(letter);
        const std::string name(1, letter);
        if (!found) {
            problems.push_back(map_label(map) + "letter '" + name + "' has no colour");
        } else if (*found == Rgba{255, 255, 255, 255}) {
            problems.push_back(map_label(map) + "colour '" + name +
                               "' is opaque white, which is no picture cell");
        }
    }
    const int count = static_cast<int>(used.size());
    if (count < kMinColours || count > kMaxColours) {
        problems.push_back(map_label(map) + std::to_string(count) + " colours, expected " +
                           std::to_string(kMinColours) + ".." + std::to_string(kMaxColours));
    }
}

void check_zones(const BigMap& map, std::vector<std::string>& problems) {
    std::set<int> seen;
    for (const int zone : map.complete) {
        // The insert fails for a number already seen, so repeats are reported along with numbers
        // out of range. The range test comes first, which keeps bad numbers out of the set.
        if (zone < 1 || zone > kZoneCount || !seen.insert(zone).second) {
            problems.push_back(map_label(map) + "bad or repeated complete zone " +
                               std::to_string(zone));
        }
    }
    // Zones listed as complete are not playable, so the minimum sizes do not apply to them. A zone
    // with too few cells gets only that message, not a second one about its groups.
    for (const int zone : playable_zones(map)) {
        const ZoneStats stats = zone_stats(map, zone);
        if (stats.cells < kMinZoneCells) {
            problems.push_back(map_label(map) + "zone " + std::to_string(zone) + " has only " +
                               std::to_string(stats.cells) + " picture cells");
        } else if (stats.smallest_group < kMinGroupCells) {
            problems.push_back(map_label(map) + "zone " + std::to_string(zone) +
                               " has a group of only " + std::to_string(stats.smallest_group) +
                               " cells");
        }
    }
    const int playable = static_cast<int>(playable_zones(map).size());
    // The tutorial map must match an exact list of zones, which replaces the minimum count used
    // for the others.
    if (map.key == kTutorialKey) {
        if (playable_zones(map) != std::vector<int>{1, 2, 6, 7}) {
            problems.push_back(map_label(map) + "the tutorial map must play zones 1, 2, 6, 7");
        }
    } else if (playable < kMinPlayableZones) {
        problems.push_back(map_label(map) + "only " + std::to_string(playable) + " zones to play");
    }
}

}  // namespace

bool is_picture_pixel(const BigMap& map, int x, int y) {
    const char letter = map.canvas.at(x, y);
    if (letter == kClear) {
        return false;
    }
    const auto found = map.palette.find(letter);
    // A letter without a palette entry counts as background, just like a white or fully
    // transparent one.
    return found && is_picture_colour(*found);
}

namespace {

using Group = std::vector<std::pair<int, int>>;

// Side-connected groups of picture cells inside one zone, in canvas coordinates.
std::vector<Group> zone_groups(const BigMap& map, int zone) {
    const int side = map.zone;
    // Zones are numbered from 1, row by row. With five zones per side and side 6, zone 7 starts at
    // (6, 6).
    const int left = side * ((zone - 1) % kZonesPerSide);
    const int top = side * ((zone - 1) / kZonesPerSide);
    std::vector<bool> visited(static_cast<std::size_t>(side * side), false);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y * side + x); };
    std::vector<Group> groups;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (visited[index(x, y)] || !is_picture_pixel(map, left + x, top + y)) {
                continue;
            }
            Group group;
            std::vector<std::pair<int, int>> stack = {{x, y}};
            // Marked when pushed, not when popped, so a cell reachable from several neighbours
            // enters the stack and the group once.
            visited[index(x, y)] = true;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                group.emplace_back(left + cx, top + cy);
                const std::array<std::pair<int, int>, 4> steps = {
                    {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}}};
                for (const auto& [nx, ny] : steps) {
                    // The bounds tests must come before index(), which would otherwise point
                    // outside `visited` or at a wrong cell. Stopping at the zone border also means
                    // a shape crossing it counts as separate groups, one or more in each zone.
                    if (nx < 0 || ny < 0 || nx >= side || ny >= side || visited[index(nx, ny)] ||
                        !is_picture_pixel(map, left + nx, top + ny)) {
                        continue;
                    }
                    visited[index(nx, ny)] = true;
                    stack.emplace_back(nx, ny);
                }
            }
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

}  // namespace

ZoneStats zone_stats(const BigMap& map, int zone) {
    ZoneStats stats;
    for (const Group& group : zone_groups(map, zone)) {
        const int size = static_cast<int>(group.size());
        stats.cells += size;
        ++stats.groups;
        // The first group sets the minimum directly; comparing it with a starting value of 0 would
        // keep the minimum at 0.
        stats.smallest_group = stats.groups == 1 ? size : std::min(stats.smallest_group, size);
    }
    return stats;
}

// Works in two steps per zone: groups below kMinGroupCells are cleared, then the whole zone if
// what remains is below kMinZoneCells. Returns the number of pixels cleared. Completed zones are
// trimmed as well.
int trim_specks(BigMap& map) {
    int cleared = 0;
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        // The list stays usable while pixels are cleared, since separate groups never touch side
        // by side and removing one cannot split another.
        std::vector<Group> groups = zone_groups(map, zone);
        int cells = 0;
        for (const Group& group : groups) {
            if (static_cast<int>(group.size()) < kMinGroupCells) {
                for (const auto& [x, y] : group) {
                    map.canvas.set(x, y, kClear);
                    ++cleared;
                }
            } else {
                cells += static_cast<int>(group.size());
            }
        }
        if (cells > 0 && cells < kMinZoneCells) {
            for (const Group& group : groups) {
                for (const auto& [x, y] : group) {
                    // Groups cleared in the first step are still in the list; this test keeps
                    // their pixels from being counted twice.
                    if (map.canvas.at(x, y) != kClear) {
                        map.canvas.set(x, y, kClear);
                        ++cleared;
                    }
                }
            }
        }
    }
    return cleared;
}

std::vector<int> empty_zones(const BigMap& map) {
    std::vector<int> result;
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        if (zone_stats(map, zone).cells == 0) {
            result.push_back(zone);
        }
    }
    return result;
}

// Zones that hold at least one picture pixel and are not listed as complete, in rising order.
// Empty zones are left out, so they never fail the minimum size checks.
std::vector<int> playable_zones(const BigMap& map) {
    std::vector<int> result;
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        const bool listed =
            std::find(map.complete.begin(), map.complete.end(), zone) != map.complete.end();
        if (!listed && zone_stats(map, zone).cells > 0) {
            result.push_back(zone);
        }
    }
    return result;
}

// Each letter appears once, in the order first met when reading the grid row by row; kClear is
// left out.
std::string used_letters(const BigMap& map) {
    std::string result;
    for (const std::string& row : map.canvas.rows()) {
        for (const char letter : row) {
            if (letter != kClear && result.find(letter) == std::string::npos) {
                result.push_back(letter);
            }
        }
    }
    return result;
}

std::vector<std::string> find_problems(const BigMap& map) {
    std::vector<std::string> problems;
    check_identity(map, problems);
    // The zone checks compute pixel positions from map.zone, so with a canvas of another size they
    // would look at wrong pixels or beyond its edge. That is why this mismatch ends the checking
    // early.
    if (map.canvas.size() != map.zone * kZonesPerSide) {
        problems.push_back(map_label(map) + "grid side is not 5 zones");
        return problems;
    }
    check_colours(map, problems);
    check_zones(map, problems);
    return problems;
}

}  // namespace bigmap
