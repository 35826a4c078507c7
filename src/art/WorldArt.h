// The art of the main screen and the stage list: planet object groups, ornaments, the gift
// box and its lights, page bullets and arrows, mode icons, the walking character and particles.
#pragma once

#include <vector>

#include "art/Image.h"
#include "art/Palette.h"
#include "art/SpriteCatalog.h"

namespace art {

constexpr int kPlanetObjectGroups = 5;
constexpr int kGiftBoxFrames = 4;
constexpr int kWalkFrames = 4;

// The picture of object group 0..4 of a chapter's planet.
Image RenderPlanetObject(Chapter chapter, int group);
// Frame 0 is the closed box, the last one the open box.
Image RenderGiftBox(int frame);
Image RenderWhiteLight();
Image RenderLightRays();
Image RenderBullet(bool on);
// An arrow on a round plate.
Image RenderArrow(Chapter chapter, bool left);
// The list's two mode icons: a grid of small pictures, or one big picture in zones.
Image RenderModeIcon(bool bigMap);
Image RenderSparkle();
Image RenderPlanetShadow();
// The walking character, frame 0..3; the gear variant wears a brass helmet.
Image RenderWalkFrame(int frame, bool gear);
// Ornaments of the planets.
Image RenderChocoMan();
Image RenderJelly();
Image RenderCrystal();
Image RenderTrafficLight(bool red);
Image RenderOrnamentGear();
Image RenderNeonLight();
Image RenderTelevision();
// A soft round flake for the falling background particles.
Image RenderFlake();

// The main screen's night sky.
Image RenderMainBackground();

// A white rounded plate for tinted, nine-sliced labels; the story and achievement icons.
Image RenderRoundRect();
// A white rounded plate of its own size, for plates too small to slice cleanly.
Image RenderPlate(int width, int height);
Image RenderStoryIcon();
Image RenderTrophyIcon();

// Every sprite above with its file name.
void AddWorldSprites(std::vector<SpriteAsset>& out);

}  // namespace art
