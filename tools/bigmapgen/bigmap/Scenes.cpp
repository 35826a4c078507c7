/*
 * Runs the four chapter functions, moves their maps into one list and sorts it by key, so the
 * result does not depend on the chapter order.
 */
#include "bigmap/Scenes.h"

#include <algorithm>
#include <iterator>

namespace bigmap {

std::vector<BigMap> draw_all_maps() {
    std::vector<BigMap> all;
    for (auto chapter : {draw_candy_maps, draw_crystal_maps, draw_gear_maps, draw_digital_maps}) {
        std::vector<BigMap> maps = chapter();
        std::move(maps.begin(), maps.end(), std::back_inserter(all));
    }
    std::sort(all.begin(), all.end(),
              [](const BigMap& a, const BigMap& b) { return a.key < b.key; });
    return all;
}

}  // namespace bigmap
