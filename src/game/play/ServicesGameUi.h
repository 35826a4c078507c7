// The services' parts of the game scene: the coin counter and the walking reward offer.
#pragma once

namespace eng {
class World;
class Object;
}  // namespace eng
class GameManager;

namespace tessera {

struct GameArt;

void BuildCoinCounter(eng::World& world, eng::Object& canvas, GameManager& gm, const GameArt& art,
                      int chapter);
void BuildRewardOffer(eng::World& world, eng::Object& canvas, GameManager& gm);

}  // namespace tessera
