// Pictures made once per world for the story and the small screens around play: the story
// pictures, option switches, cards and tips.
#include "game/common/StorySprites.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/World.h"
#include "game/common/GameArt.h"
#include "game/common/PictureKey.h"

namespace tessera {

namespace {

using art::StoryPicture;

art::Color ArtColor(eng::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// How many of these pictures the world painted at the moment they were asked for; those painted
// ahead are not counted.
struct PaintTally {
    int count = 0;
};

// Kept with the world's resources and not in a static, so two worlds count separately.
PaintTally& Tally(eng::World& world) {
    return *world.resources().kept().get<PaintTally>("story sprites",
                                                     [] { return std::make_shared<PaintTally>(); });
}

// One picture of `width` x `height` pixels for each distinct key, painted on a painting thread
// from its first asking.
template <class Paint>
eng::SpritePtr Once(eng::World& world, const std::string& key, const char* name,
                    float pixelsPerUnit, int width, int height, Paint paint) {
    // The maker runs only for a key not seen yet, so the tally counts pictures and not requests.
    // Every value that changes the picture must be part of the key, or two different pictures
    // would share one sprite.
    return world.resources().painted(key, [&] {
        ++Tally(world).count;
        return LaterArtSprite(width, height, pixelsPerUnit, name, std::move(paint));
    });
}

// Painting ahead, painting on threads and plain asking all use this key, which is how a picture
// made one way is found by the others.
std::string StoryKey(StoryPicture picture) {
    return PictureKey("story picture", static_cast<int>(picture));
}

// About this many pixels are painted a step: a band of a panel takes a few milliseconds.
constexpr int kStoryPixelsPerStep = 64 * 960;

// The pictures in the order the story first shows them; the main screen's night sky last.
constexpr StoryPicture kAheadOrder[] = {
    StoryPicture::Bedroom,    StoryPicture::BrokenSky,   StoryPicture::BubbleLeft,
    StoryPicture::Telescope,  StoryPicture::StarMap,     StoryPicture::Workshop,
    StoryPicture::LaunchRoof, StoryPicture::ShipGlow,    StoryPicture::Ship,
    StoryPicture::CandyFall,  StoryPicture::CrystalFall, StoryPicture::GearFall,
    StoryPicture::NightTown,  StoryPicture::MeteorRing,  StoryPicture::Armchair,
    StoryPicture::ShipBeam,   StoryPicture::Cockpit,     StoryPicture::BubbleRight,
    StoryPicture::Flight,     StoryPicture::StarrySky,
};
// Compares counts only: it catches a picture left off the list, but not one listed twice in place
// of another.
static_assert(std::size(kAheadOrder) == art::kStoryPictureCount);
constexpr int kAheadCount = art::kStoryPictureCount;

// The story pictures not painted yet, painted ahead one band of rows a step, in the order the
// story shows them; a finished picture becomes its sprite in a step of its own.
class StoryPaintAhead {
  public:
    explicit StoryPaintAhead(eng::World& world) : world(world) {}

    // Does at most one band of painting or one finished sprite per call, and returns true while
    // there may be more to do.
    bool Step() {
        // A picture can also be made elsewhere between two steps. Its half-painted canvas is
        // dropped here, or the next picture would carry on with it.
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
            // A canvas 960 pixels wide gets 64 rows a step, one 640 wide gets 96. At least one row
            // is taken, so even a very wide canvas moves on.
            canvas.clipBottom = row + std::max(1, kStoryPixelsPerStep / canvas.width);
            art::PaintStoryPicture(picture, canvas);
            // The last band may end below the picture; the row then fails the test above, and the
            // next step makes the sprite.
            row = canvas.clipBottom;
            return true;
        }
        // Opens the clip again, so the finished image does not keep the limits of its last band.
        canvas.clipTop = 0, canvas.clipBottom = INT_MAX;
        world.resources().painted(StoryKey(picture),
                                  [this] { return ArtImageSprite(canvas, 1, "story"); });
        canvas = {};
        // Already false after the last picture in the list, which saves an empty step.
        return ++next < kAheadCount;
    }

  private:
    bool Painted(StoryPicture picture) const {
        return world.resources().has_painted(StoryKey(picture));
    }

    eng::World& world;
    // Only ever rises, so a picture released after its turn is not painted again by this run.
    int next = 0;
    art::Image canvas;
    int row = 0;
};

}  // namespace

eng::SceneStep PaintStorySpritesAhead(eng::World& world) {
    // The returned step shares ownership of the painter, which keeps its place between calls. The
    // world is held by reference and must outlive the step.
    auto ahead = std::make_shared<StoryPaintAhead>(world);
    return [ahead] { return ahead->Step(); };
}

// Only looks the picture up and starts no painting; StorySprite is the call that does.
eng::SpritePtr PaintedStorySprite(eng::World& world, art::StoryPicture picture) {
    return world.resources().find_painted(StoryKey(picture));
}

void PaintStorySpritesOnThreads(eng::World& world) {
    for (const StoryPicture picture : kAheadOrder) {
        const art::Vec size = art::StoryPictureSize(picture);
        // Goes straight to the resources and not through Once, so these pictures stay out of the
        // tally. The painter copies the picture's name, as it may run after the loop has moved on.
        world.resources().painted(StoryKey(picture), [&] {
            return LaterArtSprite(static_cast<int>(size.x), static_cast<int>(size.y), 1, "story",
                                  [picture] { return art::RenderStoryPicture(picture); });
        });
    }
}

void ReleaseStorySprites(eng::World& world) {
    world.resources().release_unused(PictureKey("story picture") + "|");
}

// Fills the image only when it has no sprite, so one set by other code is kept. A picture already
// painted is taken first; otherwise StorySprite asks for it, and that asking is counted.
void LateStoryPicture::on_enable() {
    eng::Image* img = object().get_component<eng::Image>();
    if (picture && img && !img->sprite) {
        img->sprite = PaintedStorySprite(world(), *picture);
        if (!img->sprite) {
            img->sprite = StorySprite(world(), *picture);
        }
    }
}

void LateStoryPicture::on_disable() {
    eng::Image* img = object().get_component<eng::Image>();
    if (dropWhenHidden && picture && img) {
        // The image lets go of its sprite before the release, which is meant for unused pictures
        // only. The empty sprite also makes the next on_enable fetch the picture again.
        img->sprite = nullptr;
        ReleaseStorySprites(world());
    }
}

// Counts what went through Once, so option buttons, cards and tips are included as well as story
// pictures.
int StorySpritePaintCount(eng::World& world) {
    return Tally(world).count;
}

eng::SpritePtr StorySprite(eng::World& world, art::StoryPicture picture) {
    const art::Vec size = art::StoryPictureSize(picture);
    return Once(world, StoryKey(picture), "story", 1, static_cast<int>(size.x),
                static_cast<int>(size.y), [picture] { return art::RenderStoryPicture(picture); });
}

eng::SpritePtr OptionButtonSprite(eng::World& world, int size, eng::Color face,
                                  art::OptionIcon icon, bool off) {
    // The painter captures by value because it may run on a painting thread after this call has
    // returned.
    return Once(world, PictureKey("option button", size, face, static_cast<int>(icon), off),
                "option button", 1, size, size,
                [=] { return art::RenderOptionButton(size, ArtColor(face), icon, off); });
}

eng::SpritePtr UnavailableOptionButtonSprite(eng::World& world, int size, art::OptionIcon icon) {
    // Has a key family of its own, so it cannot be mistaken for the normal button of the same size
    // and icon.
    return Once(world, PictureKey("unavailable option button", size, static_cast<int>(icon)),
                "option button", 1, size, size,
                [=] { return art::RenderUnavailableOptionButton(size, icon); });
}

// The margin is added on both sides: a 400 x 300 card with margin 20 makes a sprite of 440 x 340
// pixels.
eng::SpritePtr CardSprite(eng::World& world, int width, int height, int margin) {
    return Once(world, PictureKey("story card", width, height, margin), "card", 1,
                width + 2 * margin, height + 2 * margin,
                [=] { return art::RenderCard(width, height, margin); });
}

// The size stands in the key, the sprite's dimensions and the painter's argument, and these must
// change together.
eng::SpritePtr PointingHandSprite(eng::World& world) {
    return Once(world, PictureKey("pointing hand", 150), "hand", 1, 150, 150,
                [] { return art::RenderPointingHand(150); });
}

eng::SpritePtr RatingStarsSprite(eng::World& world) {
    return Once(world, PictureKey("rating stars", 520, 150), "stars", 1, 520, 150,
                [] { return art::RenderRatingStars(520, 150); });
}

eng::SpritePtr NappingCatSprite(eng::World& world) {
    return Once(world, PictureKey("napping cat", 260), "napping cat", 1, 260, 260,
                [] { return art::RenderNappingCat(260); });
}

// The block colour is part of the key, so each new colour makes another picture.
eng::SpritePtr TurnTipSprite(eng::World& world, eng::Color block) {
    return Once(world, PictureKey("turn tip", 240, block), "turn tip", 1, 240, 240,
                [=] { return art::RenderTurnTip(240, ArtColor(block)); });
}

eng::SpritePtr EmptyCellTipSprite(eng::World& world, eng::Color cell, eng::Color hatch) {
    return Once(world, PictureKey("empty cell tip", 240, cell, hatch), "empty cell tip", 1, 240,
                240, [=] { return art::RenderEmptyCellTip(240, ArtColor(cell), ArtColor(hatch)); });
}

eng::SpritePtr CutOutDimSprite(eng::World& world, eng::Vec2 size, eng::Vec2 holeCentre,
                               eng::Vec2 holeHalf, float radius) {
    // Painted at a quarter of the size and shown at a quarter pixel per unit, so 1080 x 1920 units
    // need only 270 x 480 pixels. Rounding up keeps the far edges covered: 1081 units give 271
    // pixels.
    constexpr float scale = 0.25f;
    return Once(world,
                PictureKey("cut-out dim", size.x, size.y, holeCentre.x, holeCentre.y, holeHalf.x,
                           holeHalf.y, radius, scale),
                "dim", scale, static_cast<int>(std::ceil(size.x * scale)),
                static_cast<int>(std::ceil(size.y * scale)), [=] {
                    // The hole is given from the sprite's centre, y upwards; images run downwards.
                    const art::Vec centre{size.x / 2 + holeCentre.x, size.y / 2 - holeCentre.y};
                    // For a size of 1000 x 800 and a hole at (100, 50) the centre becomes (600,
                    // 350). Size, centre and hole are passed unscaled, together with the scale.
                    return art::RenderCutOutDim({size.x, size.y}, centre, {holeHalf.x, holeHalf.y},
                                                radius, scale);
                });
}

}  // namespace tessera
