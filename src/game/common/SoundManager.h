// Plays the game's music and sound effects and applies the player's two switches.
#pragma once

#include "engine/Audio.h"
#include "game/common/Singleton.h"

// Holds the two audio sources, their cached volumes and the clips that tessera::SetupSoundManager
// fills in. The sources are components of this object, added in awake; until then both play
// methods return without doing anything. Both references are remapped on cloning, so a new
// reference member needs a line there too.
class SoundManager : public Singleton<SoundManager> {
  public:
    eng::Ref<eng::AudioSource> bgmOutput;
    eng::Ref<eng::AudioSource> eftOutput;
    float bgmVolume = 1;
    float eftVolume = 1;

    eng::ClipPtr bgm_Intro, bgm_Main, bgm_Game;
    eng::ClipPtr ui_Swipe, game_TouchBlock, game_GlassDistroy, game_Clear, game_CatPunch;
    eng::ClipPtr main_GetNewStoryImg, main_GetNewStoryBgSound, main_GetNewObj,
        main_GetNewObjEftSound;
    eng::ClipPtr eft_Btn_Click;

    void playBGM(const eng::ClipPtr& source);
    void playEFT(const eng::ClipPtr& source);
    void btnClick();
    void bgmVolumeSetting();
    void eftVolumeSetting();

    void remap_refs(const eng::CloneMap& map) override {
        map.remap(bgmOutput);
        map.remap(eftOutput);
    }

  protected:
    void awake() override;
};
