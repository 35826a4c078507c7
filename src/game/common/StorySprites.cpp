#include "game/common/StorySprites.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "game/common/GameArt.h"

namespace tessera {

namespace {

art::Color ArtColor(eng::Color c) {
    return {c.r, c.g, c.b, c.a};
}

int paintCount = 0;

// One picture of `width` x `height` pixels for each distinct key, painted on a painting thread
// from its first asking.
template <class Key, class Paint>
eng::SpritePtr Once(const Key& key, const char* name, float pixelsPerUnit, int width, int height,
                    Paint paint) {
    static std::map<Key, eng::SpritePtr> cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        ++paintCount;
        it = cache.emplace(key, LaterArtSprite(width, height, pixelsPerUnit, name, paint)).first;
    }
    return it->second;
}

using ColorKey = std::tuple<float, float, float, float>;
ColorKey KeyOf(eng::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// The story pictures of the run, painted whole on demand or ahead in bands.
std::map<art::StoryPicture, eng::SpritePtr>& StoryCache() {
    static std::map<art::StoryPicture, eng::SpritePtr> cache;
    return cache;
}

// About this many pixels are painted a step: a band of a panel takes a few milliseconds.
constexpr int kStoryPixelsPerStep = 64 * 960;

// The pictures in the order the story first shows them; the main screen's night sky last.
using art::StoryPicture;
constexpr StoryPicture kAheadOrder[] = {
    StoryPicture::Bedroom,    StoryPicture::BrokenSky,   StoryPicture::BubbleLeft,
    StoryPicture::Telescope,  StoryPicture::StarMap,     StoryPicture::Workshop,
    StoryPicture::LaunchRoof, StoryPicture::ShipGlow,    StoryPicture::Ship,
    StoryPicture::CandyFall,  StoryPicture::CrystalFall, StoryPicture::GearFall,
    StoryPicture::NightTown,  StoryPicture::MeteorRing,  StoryPicture::Armchair,
    StoryPicture::ShipBeam,   StoryPicture::Cockpit,     StoryPicture::BubbleRight,
    StoryPicture::Flight,     StoryPicture::StarrySky,
};
static_assert(std::size(kAheadOrder) == art::kStoryPictureCount);
constexpr int kAheadCount = art::kStoryPictureCount;

// The story pictures not painted yet, painted ahead one band of rows a step, in the order the
// story shows them; a finished picture becomes its sprite in a step of its own.
class StoryPaintAhead {
  public:
    bool Step() {
        while (next < kAheadCount && Painted(kAheadOrder[next])) {
            ++next, canvas = {};  // painted whole meanwhile, or before
        }
        if (next == kAheadCount) {
            return false;
        }
        const StoryPicture picture = kAheadOrder[next];
        if (canvas.Empty()) {
            canvas = art::StoryPictureCanvas(picture);
            row = 0;
        }
        if (row < canvas.height) {
            canvas.clipTop = row;
            canvas.clipBottom = row + std::max(1, kStoryPixelsPerStep / canvas.width);
            art::PaintStoryPicture(picture, canvas);
            row = canvas.clipBottom;
            return true;
        }
        canvas.clipTop = 0, canvas.clipBottom = INT_MAX;
        StoryCache().emplace(picture, ArtImageSprite(canvas, 1, "story"));
        canvas = {};
        return ++next < kAheadCount;
    }

  private:
    static bool Painted(StoryPicture picture) { return StoryCache().count(picture) != 0; }

    int next = 0;
    art::Image canvas;
    int row = 0;
};

}  // namespace

eng::SceneStep PaintStorySpritesAhead() {
    auto ahead = std::make_shared<StoryPaintAhead>();
    return [ahead] { return ahead->Step(); };
}

eng::SpritePtr PaintedStorySprite(art::StoryPicture picture) {
    const auto& cache = StoryCache();
    const auto it = cache.find(picture);
    return it == cache.end() ? nullptr : it->second;
}

int StorySpritePaintCount() {
    return paintCount;
}

eng::SpritePtr StorySprite(art::StoryPicture picture) {
    auto& cache = StoryCache();
    auto it = cache.find(picture);
    if (it == cache.end()) {
        ++paintCount;
        const art::Vec size = art::StoryPictureSize(picture);
        it = cache
                 .emplace(
                     picture,
                     LaterArtSprite(static_cast<int>(size.x), static_cast<int>(size.y), 1, "story",
                                    [picture] { return art::RenderStoryPicture(picture); }))
                 .first;
    }
    return it->second;
}

eng::SpritePtr OptionButtonSprite(int size, eng::Color face, art::OptionIcon icon, bool off) {
    return Once(std::tuple{size, KeyOf(face), static_cast<int>(icon), off}, "option button", 1,
                size, size,
                [=] { return art::RenderOptionButton(size, ArtColor(face), icon, off); });
}

eng::SpritePtr CardSprite(int width, int height, int margin) {
    return Once(std::tuple{width, height, margin}, "card", 1, width + 2 * margin,
                height + 2 * margin, [=] { return art::RenderCard(width, height, margin); });
}

eng::SpritePtr PointingHandSprite() {
    return Once(0, "hand", 1, 150, 150, [] { return art::RenderPointingHand(150); });
}

eng::SpritePtr RatingStarsSprite() {
    return Once(0, "stars", 1, 520, 150, [] { return art::RenderRatingStars(520, 150); });
}

eng::SpritePtr NappingCatSprite() {
    return Once(0, "napping cat", 1, 260, 260, [] { return art::RenderNappingCat(260); });
}

eng::SpritePtr TurnTipSprite(eng::Color block) {
    return Once(KeyOf(block), "turn tip", 1, 240, 240,
                [=] { return art::RenderTurnTip(240, ArtColor(block)); });
}

eng::SpritePtr EmptyCellTipSprite(eng::Color cell, eng::Color hatch) {
    return Once(std::tuple{KeyOf(cell), KeyOf(hatch)}, "empty cell tip", 1, 240, 240,
                [=] { return art::RenderEmptyCellTip(240, ArtColor(cell), ArtColor(hatch)); });
}

eng::SpritePtr CutOutDimSprite(eng::Vec2 size, eng::Vec2 holeCentre, eng::Vec2 holeHalf,
                               float radius) {
    constexpr float scale = 0.25f;
    return Once(
        std::tuple{size.x, size.y, holeCentre.x, holeCentre.y, holeHalf.x, holeHalf.y, radius},
        "dim", scale, static_cast<int>(std::ceil(size.x * scale)),
        static_cast<int>(std::ceil(size.y * scale)), [=] {
            // The hole is given from the sprite's centre, y upwards; images run downwards.
            const art::Vec centre{size.x / 2 + holeCentre.x, size.y / 2 - holeCentre.y};
            return art::RenderCutOutDim({size.x, size.y}, centre, {holeHalf.x, holeHalf.y}, radius,
                                        scale);
        });
}

}  // namespace tessera
