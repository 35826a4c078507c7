// The numbers of the stage editor's controls in the game scene, in UI units of the 1080 x 1920
// canvas (origin at its centre, y up).
#pragma once

#include "engine/Math.h"
#include "game/play/GameLayout.h"

namespace tessera::EditorLayout {

// The bar across the top of the screen, over the coin counter and the home button.
inline constexpr eng::Vec2 barCentre{0, 870};
inline constexpr eng::Vec2 barSize{1080, 180};

// First row: the shape picker, the empty cell's button, the colour drop-down and the shape
// maker's button.
inline constexpr float pickerRowY = 915;
inline constexpr float pickerLeft = -530;
inline constexpr float pickerWidth = 620;
inline constexpr eng::Vec2 emptyButtonCentre{165, 915};
inline constexpr eng::Vec2 emptyButtonSize{130, 70};
inline constexpr float pickerHeight = 80;
inline constexpr eng::Vec2 colorDropCentre{300, 915};
inline constexpr eng::Vec2 colorDropSize{120, 70};
inline constexpr eng::Vec2 makerButtonCentre{450, 915};
inline constexpr eng::Vec2 makerButtonSize{160, 70};

// Second row: the entries, the turning toggle and the record, check and save buttons.
inline constexpr float controlRowY = 815;
inline constexpr float controlHeight = 56;
inline constexpr float labelY = 862;

// The author's messages, under the bar.
inline constexpr eng::Vec2 messageCentre{0, 740};
inline constexpr eng::Vec2 messageSize{1080, 64};

// The shape maker's panel, over the board.
inline constexpr eng::Vec2 makerCentre{0, 150};
inline constexpr eng::Vec2 makerSize{560, 700};
inline constexpr eng::Vec2 makerGridCentre{0, 60};  // in the panel, a 400 x 400 square

// Where recorded blocks wait: the tray panel, 20 units in from its edges, in the tray layer's
// coordinates (whose origin is the board's centre).
inline constexpr float trayInset = 20;
inline constexpr float trayLeft = GameLayout::trayPanelCentre.x - GameLayout::boardCentre.x -
                                  GameLayout::trayPanelSize.x / 2 + trayInset;
inline constexpr float trayRight = -trayLeft;
inline constexpr float trayBottom = GameLayout::trayPanelCentre.y - GameLayout::boardCentre.y -
                                    GameLayout::trayPanelSize.y / 2 + trayInset;
inline constexpr float trayTop = GameLayout::trayPanelCentre.y - GameLayout::boardCentre.y +
                                 GameLayout::trayPanelSize.y / 2 - trayInset;
inline constexpr float trayGap = 16;

// Solutions are counted up to this many; beyond it the author reads "more than 10".
inline constexpr int solutionLimit = 10;

}  // namespace tessera::EditorLayout
