// One entry of the picture catalog: a normal picture or a big map, where it lies in its atlas,
// its names, and for a big map its zone side and the zones that count as done from the start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logic/SystemLanguage.h"

class MapData {
  public:
    MapData() = default;
    MapData(bool _bigMap, std::string _name, std::string _name_kr, std::string _name_ja, int _width,
            int _height, int _xPos, int _yPos, int _size, std::optional<std::vector<int>> division);

    // name_kr for Korean, name_ja for Japanese, name otherwise.
    const std::string& DisplayName(SystemLanguage language) const;

    // Zones a big map is cut into (width × height ÷ size²); 0 for a normal picture.
    int ZoneCount() const;

    bool bigMap = false;
    std::string name;
    std::string name_kr;
    std::string name_ja;
    int width = 0;
    int height = 0;
    int xPos = 0;  // pixels from the atlas's left side
    int yPos = 0;  // pixels from the atlas's top side
    int size = 0;
    std::optional<std::vector<int>> completeDivision;

    bool operator==(const MapData&) const = default;
};
