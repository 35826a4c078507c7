/*
 * Paints pictures in code and hands them out as sprites, so that asking twice for the same picture
 * costs one painting. The public functions turn their arguments into a key and a painting lambda,
 * and Once runs the lambda on the first request for that key. Engine colours are converted on the
 * way: to art colours for the painter, to tuples for the key.
 */
#include "scenes/StorySprites.h"

#include <map>
#include <string>
#include <tuple>

#include "scenes/GameArt.h"

namespace tessera {

namespace {

art::Color ArtColor(eng::Color c) {
    return {c.r, c.g, c.b, c.a};
}

int paintCount = 0;

// Paints once for each distinct key.
template <class Key, class Paint>
eng::SpritePtr Once(const Key& key, const char* name, float pixelsPerUnit, Paint paint) {
    // The lambda's type is part of the instantiation and differs at each call site, so each sprite
    // function gets a cache of its own. That is why the hand, the stars and the cat can all use
    // key 0 without clashing.
    static std::map<Key, eng::SpritePtr> cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        ++paintCount;
        it = cache.emplace(key, ArtImageSprite(paint(), pixelsPerUnit, name)).first;
    }
    return it->second;
}

using ColorKey = std::tuple<float, float, float, float>;
ColorKey KeyOf(eng::Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

int StorySpritePaintCount() {
    return paintCount;
}

eng::SpritePtr StorySprite(art::StoryPicture picture) {
    return Once(static_cast<int>(picture), "story", 1,
                [picture] { return art::RenderStoryPicture(picture); });
}

eng::SpritePtr OptionButtonSprite(int size, eng::Color face, art::OptionIcon icon, bool off) {
    // Whatever the lambda captures has to be in the key too, or the first picture painted would be
    // returned for other arguments.
    return Once(std::tuple{size, KeyOf(face), static_cast<int>(icon), off}, "option button", 1,
                [=] { return art::RenderOptionButton(size, ArtColor(face), icon, off); });
}

eng::SpritePtr CardSprite(int width, int height, int margin) {
    return Once(std::tuple{width, height, margin}, "card", 1,
                [=] { return art::RenderCard(width, height, margin); });
}

eng::SpritePtr PointingHandSprite() {
    return Once(0, "hand", 1, [] { return art::RenderPointingHand(150); });
}

eng::SpritePtr RatingStarsSprite() {
    return Once(0, "stars", 1, [] { return art::RenderRatingStars(520, 150); });
}

eng::SpritePtr NappingCatSprite() {
    return Once(0, "napping cat", 1, [] { return art::RenderNappingCat(260); });
}

eng::SpritePtr TurnTipSprite(eng::Color block) {
    return Once(KeyOf(block), "turn tip", 1,
                [=] { return art::RenderTurnTip(240, ArtColor(block)); });
}

eng::SpritePtr EmptyCellTipSprite(eng::Color cell, eng::Color hatch) {
    return Once(std::tuple{KeyOf(cell), KeyOf(hatch)}, "empty cell tip", 1,
                [=] { return art::RenderEmptyCellTip(240, ArtColor(cell), ArtColor(hatch)); });
}

eng::SpritePtr CutOutDimSprite(eng::Vec2 size, eng::Vec2 holeCentre, eng::Vec2 holeHalf,
                               float radius) {
    // Serves as the painter's scale and as the sprite's pixels per unit: at 0.25, 100 pixels span
    // 400 units.
    constexpr float scale = 0.25f;
    // With size.y 100 and holeCentre.y 20, the hole's image y is 50 - 20 = 30, above the middle.
    return Once(
        std::tuple{size.x, size.y, holeCentre.x, holeCentre.y, holeHalf.x, holeHalf.y, radius},
        "dim", scale, [=] {
            // The hole is given from the sprite's centre, y upwards; images run downwards.
            const art::Vec centre{size.x / 2 + holeCentre.x, size.y / 2 - holeCentre.y};
            return art::RenderCutOutDim({size.x, size.y}, centre, {holeHalf.x, holeHalf.y}, radius,
                                        scale);
        });
}

}  // namespace tessera
