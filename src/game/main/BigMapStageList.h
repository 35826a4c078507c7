// Puts the big-map screens behind the chapter stage list: its big-map buttons become
// BigMapStageBtns opening the board, a replay button in its big-map view opens the replay
// popup, and closing the board or the popup gives the back key back to the list.
#pragma once

namespace eng {
class World;
}
class BigMapScreens;
class StageSelectManager;

namespace tessera {

void ConnectBigMapScreens(eng::World& world, BigMapScreens& screens, StageSelectManager& list);

}  // namespace tessera
