// The music and effect switch buttons of the main screen, and the switch logic they share with
// the game scene's options panel.
#pragma once

#include "engine/Graphic.h"

namespace eng {
class World;
}

// Flips the stored mode when asked and derives the volume key from it ("BgmMode" and
// "BgmVolume", or "SoundMode" and "EftVolume"); true when the switch is now off.
bool ApplySoundSwitch(eng::World& world, bool change, const char* modeKey, const char* volumeKey);
// The same for music and effects, applied to the sound controller at once.
bool ApplyMusicSwitch(eng::World& world, bool change);
bool ApplyEffectSwitch(eng::World& world, bool change);

class MusicOnOffBtn : public eng::Behaviour<MusicOnOffBtn> {
  public:
    eng::Ref<eng::Image> myImg;
    eng::SpritePtr onSpr, offSpr;

    void BgmModeSetting(bool change);
    void remap_refs(const eng::CloneMap& map) override { map.remap(myImg); }

  protected:
    void start() override { BgmModeSetting(false); }
};

class SoundOnOffBtn : public eng::Behaviour<SoundOnOffBtn> {
  public:
    eng::Ref<eng::Image> myImg;
    eng::SpritePtr onSpr, offSpr;

    void SoundModeSetting(bool change);
    void remap_refs(const eng::CloneMap& map) override { map.remap(myImg); }

  protected:
    void start() override { SoundModeSetting(false); }
};
