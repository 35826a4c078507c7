/*
 * Small rules without state: step and linear scales, achievement names, and a comparison of a
 * chapter's page count with that of the previous visit. An empty list of previous counts stands
 * for no earlier visit.
 */
#include "logic/MainRules.h"

#include <algorithm>

namespace world {

float PlanetMenuScale(float r) {
    // The bounds are strict: a ratio of exactly 1.61 gets 0.95, and 1.51 gets 0.9.
    if (r > 1.61f) {
        return 1;
    }
    return r > 1.51f ? 0.95f : 0.9f;
}

float StageViewScale(float r) {
    if (r > 1.51f) {
        return 1;
    }
    return r > 1.3433334f ? 0.9f : 0.85f;
}

float PlanetScaleAt(float distance) {
    // Shrinks by 0.4 a unit down to a floor: 0.6 at distance 1, 0.2 from distance 2 on.
    return std::max(1 - 0.4f * distance, 0.2f);
}

std::vector<std::string> EarnedAchievements(int chapter, int n, int b) {
    static const char* kNames[4] = {"candy", "crystal", "gear", "digital"};
    std::vector<std::string> out;
    if (chapter < 0 || chapter > 3) {
        return out;
    }
    const std::string stem = std::string("achievement_") + kNames[chapter];
    // Items are cumulative, so 3 pages give items 1 to 3.
    for (int i = 1; i <= 5; ++i) {
        if (n >= i) {
            out.push_back(stem + "_item_" + std::to_string(i));
        }
    }
    if (n >= 5 && b >= 12) {
        out.push_back(stem + "_planet_complete");
    }
    return out;
}

bool StartsReward(const std::vector<int>& prevNormal, const std::vector<int>& prevBig, int chapter,
                  int now) {
    if (prevNormal.empty() || prevBig.empty() || chapter < 0 ||
        chapter >= static_cast<int>(prevNormal.size())) {
        return false;
    }
    return prevNormal[static_cast<std::size_t>(chapter)] != now;
}

int RewardGroup(const std::vector<int>& prev, int chapter, int now) {
    if (prev.empty() || chapter < 0 || chapter >= static_cast<int>(prev.size()) ||
        prev[static_cast<std::size_t>(chapter)] == now) {
        return -1;
    }
    // Going from 2 pages to 3 gives group 2; dropping to 0 gives -1.
    return now - 1;
}

std::string CountText(int cleared, int total) {
    return std::to_string(cleared) + "/" + std::to_string(total);
}

}  // namespace world
