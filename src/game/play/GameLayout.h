// The numbers of the game scene's layout, in UI units of the 1080 x 1920 canvas.
#pragma once

#include "engine/Math.h"
#include "engine/View.h"
#include "game/common/ChapterTints.h"
#include "logic/PictureBoard.h"

namespace tessera::GameLayout {

// The board layers share one origin, the board's centre; the tray layer shares it too, so the
// stage catalog's tray positions are measured from the board's centre.
inline constexpr eng::Vec2 boardCentre{0, 150};
inline constexpr float boardSize = 1200;

// The visible play area: cells whose centres lie outside it are out of play.
inline constexpr eng::Vec2 playAreaMin{-540, -330};
inline constexpr eng::Vec2 playAreaMax{540, 760};
// The same area as the board's layers see it, for building a stage's board without the scene.
inline constexpr tessera::PlayArea boardPlayArea{
    {playAreaMin.x - boardCentre.x, playAreaMin.y - boardCentre.y},
    {playAreaMax.x - boardCentre.x, playAreaMax.y - boardCentre.y},
    eng::View::world_per_ui};

// The tray below the board, and its line: a block whose landing place is at or below it goes
// back. The line lies a row above the bottom of the play area, so that dragging a placed block
// down onto the last row of the board sends it home.
inline constexpr eng::Vec2 trayPanelCentre{0, -630};
inline constexpr eng::Vec2 trayPanelSize{1040, 560};
inline constexpr float trayLineY = -270;

inline constexpr float handleSize = 300;
inline constexpr eng::Vec2 coinCentre{-370, 860};
inline constexpr eng::Vec2 homeCentre{400, 860};

inline constexpr eng::Color background[4] = {{0.99f, 0.90f, 0.93f, 1},
                                             {0.86f, 0.93f, 0.99f, 1},
                                             {0.93f, 0.89f, 0.82f, 1},
                                             {0.10f, 0.10f, 0.18f, 1}};
inline constexpr eng::Color cellTint[4] = {{0.94f, 0.74f, 0.82f, 0.55f},
                                           {0.62f, 0.78f, 0.94f, 0.55f},
                                           {0.75f, 0.66f, 0.55f, 0.55f},
                                           {0.3f, 0.35f, 0.55f, 0.7f}};
inline constexpr eng::Color trayTint[4] = {
    {1, 1, 1, 0.55f}, {1, 1, 1, 0.5f}, {1, 0.97f, 0.9f, 0.5f}, {0.2f, 0.22f, 0.35f, 0.9f}};
inline constexpr const auto& buttonTint = ChapterTints::button;
inline constexpr eng::Color ink[4] = {{0.45f, 0.25f, 0.33f, 1},
                                      {0.18f, 0.3f, 0.5f, 1},
                                      {0.35f, 0.24f, 0.15f, 1},
                                      {0.75f, 0.95f, 1, 1}};
// The landing shadow's cells: strong enough to read over white picture cells and over the
// chapter's free cells.
inline constexpr eng::Color shadowTint[4] = {{0.85f, 0.22f, 0.42f, 1},
                                             {0.16f, 0.38f, 0.82f, 1},
                                             {0.55f, 0.32f, 0.12f, 1},
                                             {0.05f, 0.62f, 0.78f, 1}};
inline constexpr eng::Color handleTint[4] = {{1, 0.55f, 0.7f, 0.9f},
                                             {0.4f, 0.7f, 1, 0.9f},
                                             {0.85f, 0.65f, 0.35f, 0.9f},
                                             {0.2f, 0.95f, 1, 0.9f}};

}  // namespace tessera::GameLayout
