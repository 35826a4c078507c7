// The ids of the game's 25 achievements, as the game-services client knows them. Each id is
// also the preference key that marks the achievement as reported on this install.
#pragma once

#include <array>
#include <string_view>

// Offers each id as a named constant and again in two tables: chapterIds, indexed by chapter and
// then slot, with slots 0 to 4 for the items and 5 for the planet, and all, a flat list in the
// same order after the first step. GPGSMng::PostAchievement uses such a string both for the report
// and as the preference key, so changing a value makes an achievement already reported count as
// new. The tables are filled by hand with fixed sizes: a missing entry would compile and leave a
// null pointer at the end.
class GPGSMyIDs {
  public:
    // Belongs to no chapter, so it appears only at all[0]. A walk over chapterIds reaches 4 * 6 =
    // 24 ids and misses this one.
    static constexpr const char* achievement_first_step = "achievement_first_step";
    // Candy is chapter 0. Item numbers start at 1 and slots at 0, so item n sits at
    // chapterIds[0][n - 1] and at all[n].
    static constexpr const char* achievement_candy_item_1 = "achievement_candy_item_1";
    static constexpr const char* achievement_candy_item_2 = "achievement_candy_item_2";
    static constexpr const char* achievement_candy_item_3 = "achievement_candy_item_3";
    static constexpr const char* achievement_candy_item_4 = "achievement_candy_item_4";
    static constexpr const char* achievement_candy_item_5 = "achievement_candy_item_5";
    // Slot 5 of its chapter, after the items, and all[6].
    static constexpr const char* achievement_candy_planet_complete =
        "achievement_candy_planet_complete";
    // Crystal is chapter 1. An id's place in the flat list is 1 + 6 * chapter + slot: crystal item
    // 3 has slot 2, so it is all[1 + 6 + 2], which is all[9].
    static constexpr const char* achievement_crystal_item_1 = "achievement_crystal_item_1";
    static constexpr const char* achievement_crystal_item_2 = "achievement_crystal_item_2";
    static constexpr const char* achievement_crystal_item_3 = "achievement_crystal_item_3";
    static constexpr const char* achievement_crystal_item_4 = "achievement_crystal_item_4";
    static constexpr const char* achievement_crystal_item_5 = "achievement_crystal_item_5";
    static constexpr const char* achievement_crystal_planet_complete =
        "achievement_crystal_planet_complete";
    // Gear is chapter 2, and its items take all[13] to all[17].
    static constexpr const char* achievement_gear_item_1 = "achievement_gear_item_1";
    static constexpr const char* achievement_gear_item_2 = "achievement_gear_item_2";
    static constexpr const char* achievement_gear_item_3 = "achievement_gear_item_3";
    static constexpr const char* achievement_gear_item_4 = "achievement_gear_item_4";
    static constexpr const char* achievement_gear_item_5 = "achievement_gear_item_5";
    static constexpr const char* achievement_gear_planet_complete =
        "achievement_gear_planet_complete";
    // Digital is chapter 3, with its items at all[19] to all[23].
    static constexpr const char* achievement_digital_item_1 = "achievement_digital_item_1";
    static constexpr const char* achievement_digital_item_2 = "achievement_digital_item_2";
    static constexpr const char* achievement_digital_item_3 = "achievement_digital_item_3";
    static constexpr const char* achievement_digital_item_4 = "achievement_digital_item_4";
    static constexpr const char* achievement_digital_item_5 = "achievement_digital_item_5";
    // The last entry of both tables, at chapterIds[3][5] and all[24].
    static constexpr const char* achievement_digital_planet_complete =
        "achievement_digital_planet_complete";

    // Per chapter (0..3): the five items (one per completed page) and the whole planet.
    static constexpr std::array<std::array<const char*, 6>, 4> chapterIds = {{
        {achievement_candy_item_1, achievement_candy_item_2, achievement_candy_item_3,
         achievement_candy_item_4, achievement_candy_item_5, achievement_candy_planet_complete},
        {achievement_crystal_item_1, achievement_crystal_item_2, achievement_crystal_item_3,
         achievement_crystal_item_4, achievement_crystal_item_5,
         achievement_crystal_planet_complete},
        {achievement_gear_item_1, achievement_gear_item_2, achievement_gear_item_3,
         achievement_gear_item_4, achievement_gear_item_5, achievement_gear_planet_complete},
        {achievement_digital_item_1, achievement_digital_item_2, achievement_digital_item_3,
         achievement_digital_item_4, achievement_digital_item_5,
         achievement_digital_planet_complete},
    }};

    // All 25: the first step, then each chapter's six.
    static constexpr std::array<const char*, 25> all = {
        achievement_first_step,
        achievement_candy_item_1,
        achievement_candy_item_2,
        achievement_candy_item_3,
        achievement_candy_item_4,
        achievement_candy_item_5,
        achievement_candy_planet_complete,
        achievement_crystal_item_1,
        achievement_crystal_item_2,
        achievement_crystal_item_3,
        achievement_crystal_item_4,
        achievement_crystal_item_5,
        achievement_crystal_planet_complete,
        achievement_gear_item_1,
        achievement_gear_item_2,
        achievement_gear_item_3,
        achievement_gear_item_4,
        achievement_gear_item_5,
        achievement_gear_planet_complete,
        achievement_digital_item_1,
        achievement_digital_item_2,
        achievement_digital_item_3,
        achievement_digital_item_4,
        achievement_digital_item_5,
        achievement_digital_planet_complete,
    };
};
