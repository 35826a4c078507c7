// The clear popup: shows the solved picture, its name and the three ways on, with its own
// build-up each time it is shown.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "engine/Texture.h"

class GameManager;
class ClearScreenEft;

class ClearPopupEvent : public eng::Behaviour<ClearPopupEvent> {
  public:
    eng::Ref<GameManager> gameManager;
    eng::Ref<eng::Object> listBtnRect, homeBtnRect, nextBtnRect;
    eng::Ref<eng::Object> clearTextRect, clearImageRect, clearCatsArmRect;
    eng::Ref<eng::Image> bgImg;
    eng::Ref<ClearScreenEft> clearScreenEftObj;
    eng::Ref<eng::Image> clearImg;
    eng::Ref<eng::Text> clearText;
    eng::Ref<eng::Object> clearEftObj;
    eng::SpritePtr clueImg;
    std::string clueStr;
    eng::RoutineHandle clearEventRoutine;
    // The caption shrinks between these sizes to fit its box in one or two lines.
    float captionMaxFontSize = 64, captionMinFontSize = 36;

    // The picture as a sprite: picture pixels in their colours, everything else transparent.
    static eng::SpritePtr MakeClueSprite(const GameManager& gm);

  protected:
    void on_enable() override;

  private:
    eng::Routine ClearEvent();
    void ResetLook();
    void PlayEntrance();
    void RevealPicture();
    std::string Caption() const;
    // The caption broken into the lines that fit its box; sets the caption's font size.
    std::string FittedCaption();
};
