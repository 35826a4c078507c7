// Our own achievements screen (the 25 achievements, locked or unlocked with the date) and the
// totals screen that stands where a leaderboard would be, both opened over the current scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "game/common/PopupDelegate.h"

namespace eng {
class World;
}

namespace tessera {

// One achievement as the screen shows it: chapter -1 is the first step, level 6 a planet.
struct AchievementInfo {
    const char* id;
    int chapter;
    int level;
};
const std::array<AchievementInfo, 25>& AllAchievements();
std::string AchievementName(const AchievementInfo& a);
std::string AchievementDescription(const AchievementInfo& a);

}  // namespace tessera

class AchievementScreen : public eng::Behaviour<AchievementScreen> {
  public:
    static constexpr int rowsPerPage = 8;
    std::vector<eng::Ref<eng::Object>> rows;  // one per achievement, in order
    eng::Ref<eng::Text> pageText;
    int page = 0;
    popupOnDelegate belowBack;  // the back key's action of what lies below, given back on close

    int PageCount() const {
        return (static_cast<int>(rows.size()) + rowsPerPage - 1) / rowsPerPage;
    }
    void ShowPage(int p);
    void Close();
    void remap_refs(const eng::CloneMap& map) override {
        for (auto& r : rows) {
            map.remap(r);
        }
        map.remap(pageText);
    }
};

class LeaderboardScreen : public eng::Behaviour<LeaderboardScreen> {
  public:
    popupOnDelegate belowBack;
    void Close();
};

namespace tessera {
AchievementScreen& OpenAchievementScreen(eng::World& world);
LeaderboardScreen& OpenLeaderboardScreen(eng::World& world);
}  // namespace tessera
