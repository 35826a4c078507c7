// The keys the game stores its preferences under. Players' save files and cloud copies hold
// these very texts: never change one. Map, zone and list-page keys are built in StageRules.h.
#pragma once

#include <string>

namespace PrefKey {

// Progress, carried in the progress record with the map and zone keys.
inline constexpr const char* Coin = "Coin";
inline constexpr const char* FirstStart = "FirstStart";  // how far the first start has come, 1..6
// A chapter's (1..4) "_Clr" value, carried in the record as stored.
inline std::string ChapterClear(int chapter) {
    return std::to_string(chapter) + "_Clr";
}

// The switches.
inline constexpr const char* EasyMode = "EasyMode";  // 0: on
inline constexpr const char* BgmMode = "BgmMode";    // 0: music on
inline constexpr const char* BgmVolume = "BgmVolume";
inline constexpr const char* SoundMode = "SoundMode";  // 0: effects on
inline constexpr const char* EftVolume = "EftVolume";

// The difficulty the player's own pictures are made at: 0 easy, 1 normal, 2 hard.
inline constexpr const char* MineDifficulty = "MineDifficulty";

// What the player has been shown once.
inline constexpr const char* EasyModeTuto = "EasyModeTuto";
inline constexpr const char* FirstDragHint = "FirstDragHint";
inline constexpr const char* TurnTipShown = "TurnTipShown";
inline constexpr const char* EmptyCellTipShown = "EmptyCellTipShown";
inline constexpr const char* RatePopupOn = "RatePopupOn";

// Where the player left the main screen: the planet page, and whether a chapter's (0..3) list
// showed its big maps.
inline constexpr const char* MainPlanetPage = "MainPlanetPage";
inline constexpr const char* BigMapViewPrefix = "curChagerOnBigMap";
inline std::string BigMapView(int chapter) {
    return BigMapViewPrefix + std::to_string(chapter);
}

}  // namespace PrefKey
