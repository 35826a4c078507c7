// The game scene's options panel: a toggle that fans out the music, effects and easy-mode
// switches, with the one-time introduction of easy mode.
#pragma once

#include "engine/Graphic.h"
#include "engine/Routine.h"

class OptionManager : public eng::Behaviour<OptionManager> {
  public:
    eng::Ref<eng::Object> soundBtnRect, bgmBtnRect, easyModeBtnRect;
    eng::Vec2 soundBtnStartAnchoredPos, bgmBtnStartAnchoredPos, easyModeBtnStartAnchoredPos;
    eng::Ref<eng::Image> optionOnOffImage;
    eng::SpritePtr optionOffSprite, optionOnSprite;
    eng::Ref<eng::Image> soundOptionImage, bgmOptionImage, easyModeOptionImage;
    eng::SpritePtr soundOffSprite, soundOnSprite, bgmOffSprite, bgmOnSprite;
    eng::SpritePtr easyModeOffSprite, easyModeOnSprite, easyModeDisableSprite;
    eng::Ref<eng::Object> tipPanel;
    eng::Color fadeOutColor{1, 1, 1, 0};
    bool isOptionOn = false;
    eng::Ref<eng::Object> EasyModeTutorialObj;

    void OptionPositionSetting();
    void OptionStartSetting();
    void OptionOnOff();
    void OptionOn();
    void OptionOff();
    void MenuOptionOff();
    void BgmModeSetting(bool change);
    void SoundModeSetting(bool change);
    void EasyModeSetting(bool change);
    void BtnClickSoundPlay();
    // The back key while the panel is open: closes the easy-mode pointer, if it shows, and the
    // panel; the next press opens the pause popup.
    void BackKeyClose();

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void start() override;

  private:
    eng::Routine EasyModeIntroduction();
    // The open panel takes the back key, and gives it back to the pause popup when it closes
    // (unless a popup opened over it has taken the key meanwhile).
    void TakeBackKey();
    void ReturnBackKey();
};
