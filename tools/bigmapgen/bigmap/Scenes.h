// Every big-map scene, drawn on demand; one function per chapter returns its twelve maps.
#pragma once

#include <vector>

#include "bigmap/BigMap.h"

namespace bigmap {

std::vector<BigMap> draw_candy_maps();
std::vector<BigMap> draw_crystal_maps();
std::vector<BigMap> draw_gear_maps();
std::vector<BigMap> draw_digital_maps();
// All 48, in key order.
std::vector<BigMap> draw_all_maps();

}  // namespace bigmap
