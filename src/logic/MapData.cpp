/*
 * Holds one picture's catalog data, picks its name for a given language and works out how many
 * zones a big map splits into.
 */
#include "logic/MapData.h"

#include <cstdint>
#include <utility>

MapData::MapData(bool _bigMap, std::string _name, std::string _name_kr, std::string _name_ja,
                 int _width, int _height, int _xPos, int _yPos, int _size,
                 std::optional<std::vector<int>> division)
    : bigMap(_bigMap),
      name(std::move(_name)),
      name_kr(std::move(_name_kr)),
      name_ja(std::move(_name_ja)),
      width(_width),
      height(_height),
      xPos(_xPos),
      yPos(_yPos),
      size(_size),
      completeDivision(std::move(division)) {}

const std::string& MapData::DisplayName(SystemLanguage language) const {
    switch (language) {
        case SystemLanguage::Korean:
            return name_kr;
        case SystemLanguage::Japanese:
            return name_ja;
        default:
            return name;
    }
}

int MapData::ZoneCount() const {
    if (!bigMap || size <= 0 || width <= 0 || height <= 0) {
        return 0;
    }
    // The product is taken in 64 bits, since 65536 × 65536 overflows int. The whole area is
    // divided, not each side, so 15 × 15 with size 10 gives 225 / 100 = 2.
    const std::int64_t zones =
        std::int64_t{width} * height / (std::int64_t{size} * std::int64_t{size});
    return zones > INT32_MAX ? INT32_MAX : static_cast<int>(zones);
}
