// The sprites of the story, the tutorial and the small screens around play, painted by the art
// kit once a world and shared by every scene after.
#pragma once

#include <optional>

#include "art/OptionArt.h"
#include "art/StoryArt.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scenes.h"
#include "engine/Texture.h"

namespace eng {
class World;
}

namespace tessera {

eng::SpritePtr StorySprite(eng::World& world, art::StoryPicture picture);
// Paints the story pictures not painted yet ahead of the story, a band of a picture a step (a
// few milliseconds each); the step returns false once every one is there.
eng::SceneStep PaintStorySpritesAhead(eng::World& world);
// The story picture's sprite if it is painted already, else null.
eng::SpritePtr PaintedStorySprite(eng::World& world, art::StoryPicture picture);
// Hands every story picture not painted yet to the painting threads, all at once: the story
// paints its pictures when it is opened, not ahead for a player who may never open it.
void PaintStorySpritesOnThreads(eng::World& world);
// Releases the story pictures nothing shows any more: the story keeps them only while it is open.
void ReleaseStorySprites(eng::World& world);

// A story picture that an image takes when it first shows, painted by then in all but a hurried
// story; with `dropWhenHidden` it lets go of it when hidden, so a panel that shows once does not
// hold its pictures for the screen's life.
class LateStoryPicture : public eng::Behaviour<LateStoryPicture> {
  public:
    std::optional<art::StoryPicture> picture;  // set just after it is added, under a hidden page
    bool dropWhenHidden = false;

  protected:
    void on_enable() override;
    void on_disable() override;
};
// A round option switch of `size` UI units in a colour.
eng::SpritePtr OptionButtonSprite(eng::World& world, int size, eng::Color face,
                                  art::OptionIcon icon, bool off);
// An option switch of `size` UI units that cannot be used where it shows.
eng::SpritePtr UnavailableOptionButtonSprite(eng::World& world, int size, art::OptionIcon icon);
// A card of `width` x `height` UI units; the sprite is `margin` larger on each side.
eng::SpritePtr CardSprite(eng::World& world, int width, int height, int margin);
eng::SpritePtr PointingHandSprite(eng::World& world);
eng::SpritePtr RatingStarsSprite(eng::World& world);
eng::SpritePtr NappingCatSprite(eng::World& world);
eng::SpritePtr TurnTipSprite(eng::World& world, eng::Color block);
eng::SpritePtr EmptyCellTipSprite(eng::World& world, eng::Color cell, eng::Color hatch);
// A dimmed screen of `size` UI units with a rounded hole (its centre measured from the sprite's
// centre, y upwards); drawn at a quarter resolution, so its
// soft rim is a few units wide.
eng::SpritePtr CutOutDimSprite(eng::World& world, eng::Vec2 size, eng::Vec2 holeCentre,
                               eng::Vec2 holeHalf, float radius);

// How many of these pictures the world painted at the moment they were asked for (pictures
// painted ahead are not counted): a picture painted late shows here.
int StorySpritePaintCount(eng::World& world);

}  // namespace tessera
