// The sprites of the game scene: the art kit's files, and blocks drawn at run time.
#pragma once

#include <functional>
#include <string>

#include "art/Image.h"
#include "engine/Texture.h"
#include "logic/TileData.h"

namespace eng {
class World;
}
class SpriteData;

namespace tessera {

struct GameArt {
    eng::SpritePtr cell, handle, overlap, overlapInside, sideShadow, effect, coin, panel, button,
        tray;
    eng::SpritePtr buttonPressed, roundButton, roundButtonPressed;
    eng::SpritePtr shadowCell;  // one cell of the landing shadow: a tinted fill with an outline
};

// A picture painted with the art kit as a sprite covering it whole.
eng::SpritePtr ArtImageSprite(const art::Image& image, float pixelsPerUnit,
                              const std::string& name);
// The same for a picture of `width` x `height` pixels painted on a painting thread from now on,
// or when first drawn if that comes sooner: `paint` may use only the art kit and the values it
// holds.
eng::SpritePtr LaterArtSprite(int width, int height, float pixelsPerUnit, const std::string& name,
                              std::function<art::Image()> paint);

// A block sprite for a shape in a chapter's colour (color -1: the tray's slot marker), drawn by
// the world's painter of that chapter.
eng::SpritePtr DrawBlockSprite(eng::World& world, const TileData& shape, int chapter, int color);

// The same block kept while its chapter is in front: a new game scene reuses every block drawn
// before.
// The key names the shape's cells, so a shape the editor changes is drawn anew.
eng::SpritePtr BlockSprite(eng::World& world, const TileData& shape, int chapter, int color);
std::string BlockSpriteKey(const TileData& shape, int chapter, int color);
// The same key added to the end of `out`: a walk over many blocks reuses one string for them.
void AppendBlockSpriteKey(std::string& out, const TileData& shape, int chapter, int color);
// What the keys of every block picture of a chapter start with.
std::string BlockSpriteKeyPrefix(int chapter);

// The turning handle's ring, painted once a world.
eng::SpritePtr HandleSprite(eng::World& world);

// A sprite of the art kit's files ("ch1/planet", "ui/coin"), or none when it is missing.
eng::SpritePtr LoadArtSprite(eng::World& world, const std::string& name, float border = 0);

// Fills the sprite registry (frames per chapter, block drawing) and returns the scene's sprites
// for a chapter (0..3).
GameArt LoadGameArt(eng::World& world, SpriteData& sprites, int chapter);

}  // namespace tessera
