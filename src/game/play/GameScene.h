// Builder of the "Game" scene: the board, the tray, the stage's popups and the services' pieces.
#pragma once

#include <functional>

namespace eng {
class World;
class Object;
}  // namespace eng
class GameManager;
class BlockTray;

namespace tessera {

struct GameArt;

// Tools laid over the game scene, built after its controls and before its popups (the stage
// editor, when the program runs with it).
using GameSceneTools = std::function<void(eng::World& world, eng::Object& canvas, GameManager& gm,
                                          BlockTray& tray, const GameArt& art, int chapter)>;

// `tools`, when set, is built into every game scene.
void BuildGameScene(eng::World& world, const GameSceneTools& tools = {});

}  // namespace tessera
