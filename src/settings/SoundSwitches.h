// The music and effect switch buttons of the main screen.
#pragma once

#include "engine/Graphic.h"

// Two buttons of the same build, one for music and one for effects, each with an image and a
// sprite per state. On start they pass false, which shows the stored mode and rewrites its volume
// without flipping it.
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
