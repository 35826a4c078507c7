// The stage editor's controls in the game scene, built only when the game runs with --edit.
#pragma once

namespace eng {
class World;
class Object;
}  // namespace eng
class GameManager;
class BlockTray;

namespace tessera {

struct GameArt;

void BuildEditorUi(eng::World& world, eng::Object& canvas, GameManager& gm, BlockTray& tray,
                   const GameArt& art, int chapter);

}  // namespace tessera
