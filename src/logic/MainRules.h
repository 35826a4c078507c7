// The main screen's plain rules: fitting scales for the screen's shape, planet size by
// distance, the achievements earned by a chapter's counts, and whether a visit starts a reward.
#pragma once

#include <string>
#include <vector>

namespace world {

// The planet menu's scale for a screen of height ÷ width = r.
float PlanetMenuScale(float r);
// The stage list views' scale for a screen of height ÷ width = r.
float StageViewScale(float r);
// A planet's scale at a distance (world units) from the carousel's centre; its shadow's alpha
// is the scale less 0.3.
float PlanetScaleAt(float distance);

// The achievements a chapter (0..3) has earned with n completed pages and b completed big maps,
// named by their service field names, in the order they are posted.
std::vector<std::string> EarnedAchievements(int chapter, int n, int b);

// The group a visit rewards in a chapter: none (-1) on the first visit since launch or when the
// completed pages did not change; otherwise n - 1 of the new count n, which is -1 too when a
// restore took every page away.
int RewardGroup(const std::vector<int>& prev, int chapter, int now);
// Whether the visit starts the reward routine at all (a count that went down does too).
bool StartsReward(const std::vector<int>& prevNormal, const std::vector<int>& prevBig, int chapter,
                  int now);

// "37/60": the counter texts.
std::string CountText(int cleared, int total);

}  // namespace world
