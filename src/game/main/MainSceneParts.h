// The pieces of the "Main" scene's layout: the art it draws with, and builders of the stage
// list panel and the reward panel, shared by the scene's builder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Texture.h"

namespace eng {
class World;
}
class MainManager;
class StageSelectManager;

namespace tessera {

struct MainArt {
    std::array<eng::SpritePtr, 4> planet, arrow, arrowLeft, panel, pill, pillPressed, round,
        roundPressed;
    std::array<std::array<eng::SpritePtr, 5>, 4> planetObj;  // at a size for the planet
    std::array<std::array<eng::SpritePtr, 5>, 4> rewardObj;  // large, for the reward
    std::vector<eng::SpritePtr> giftBox;
    std::vector<eng::SpritePtr> walk, walkGear;
    eng::SpritePtr whiteLight, lightRays, bulletOn, bulletOff, modeNormal, modeBigMap, sparkle,
        planetShadow, flake, roundRect, counterPlate, noticePlate, storyIcon, trophyIcon, chocoMan,
        jelly, crystal, gear, neonLight, television, coin;
    std::array<eng::SpritePtr, 2> trafficLight;
    std::array<eng::SpritePtr, 5> sizePlate;  // 5x5 .. 9x9
};

MainArt LoadMainArt(eng::World& world);

// A sprite of the art kit's files drawn at `pixelsPerUnit`.
eng::SpritePtr MainSprite(eng::World& world, const std::string& name, float pixelsPerUnit = 2,
                          float border = 0);

eng::Object& SpriteImage(eng::Object& parent, const std::string& name, const eng::SpritePtr& sprite,
                         eng::Vec2 pos, eng::Vec2 size);

// The chapter stage list over the whole canvas; returns the panel object.
eng::Object& BuildStageList(eng::World& world, eng::Object& canvas, const MainArt& art,
                            MainManager& manager);
// The reward panel (inactive).
eng::Object& BuildRewardPanel(eng::World& world, eng::Object& canvas, const MainArt& art,
                              MainManager& manager);

}  // namespace tessera
