// One authored big map: its key, names, zone side, pre-completed zones, colours and pixels.
#pragma once

#include <string>
#include <vector>

#include "bigmap/Canvas.h"
#include "bigmap/Palette.h"

namespace bigmap {

inline constexpr int kZonesPerSide = 5;
inline constexpr int kZoneCount = kZonesPerSide * kZonesPerSide;

struct Names {
    std::string en;
    std::string fr;
    std::string es;
    std::string de;
    std::string ru;
    std::string ko;
    std::string ja;
};

struct BigMap {
    BigMap(int key_, int zone_, Names names_, Palette palette_)
        : key(key_),
          zone(zone_),
          names(std::move(names_)),
          palette(std::move(palette_)),
          canvas(zone_ * kZonesPerSide) {}

    int key;
    int zone;
    Names names;
    Palette palette;
    Canvas canvas;
    // Zones to count as complete although they hold picture cells (the tutorial map uses it).
    std::vector<int> complete;
};

// Chapter 1..4 of a big-map key (10001 -> 1, 10312 -> 4); 0 when the key is no big-map key.
int chapter_of(int key);
// Position 1..12 of a big map within its chapter; 0 when the key is no big-map key.
int index_in_chapter(int key);

}  // namespace bigmap
