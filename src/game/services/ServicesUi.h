// Shared pieces of the services' screens: art-kit sprites painted once a world, and a screen laid
// over whatever scene is showing.
#pragma once

#include <functional>
#include <string>

#include "art/Image.h"
#include "engine/Object.h"
#include "engine/Texture.h"

namespace eng {
class World;
}
struct popupOnDelegate;

namespace tessera {

// The sprite of an art-kit picture of `width` x `height` pixels, painted on a painting thread
// from the first time the world is asked for `key` (or when first drawn, if sooner); the key
// names everything the picture is painted from.
eng::SpritePtr ServicesSprite(eng::World& world, const std::string& key, int width, int height,
                              std::function<art::Image()> paint);

// A new root canvas drawn over the current scene, with a backdrop that takes every touch.
eng::Object& OverlayScreen(eng::World& world, const std::string& name, eng::Color backdrop);

// A rounded panel of the art kit (nine-sliced) of the given size and colour.
eng::Object& RoundPanel(eng::Object& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                        eng::Color color);

// A screen that comes to the front takes the back key, keeping what it replaces in `below`;
// closing gives `below` back.
void TakeBackKey(popupOnDelegate& below, popupOnDelegate mine);
void GiveBackKey(const popupOnDelegate& below);

// An image object showing a sprite.
eng::Object& SpriteObj(eng::Object& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                       eng::SpritePtr sprite);

}  // namespace tessera
