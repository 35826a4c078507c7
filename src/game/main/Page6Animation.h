// The story's last page, played on the main screen as its intro panel: the little ship blinks
// in three times as it comes in to land, the panel fades out, the main music starts and, on a
// first start, the tutorial begins.
#pragma once

#include "engine/Graphic.h"
#include "game/intro/IntroPage.h"

class TutorialManager;

class Page6Animation : public eng::Behaviour<Page6Animation, IntroPage> {
  public:
    eng::Ref<eng::CanvasGroup> myGroup;
    ObjRef planetRect, planetPosRect;
    eng::Ref<eng::Image> firstSpaceShipImg, secondSpaceShipImg, thirdSpaceShipImg;
    ObjRef thirdSpaceShipRect;
    eng::Ref<TutorialManager> tutorialManager;

    void ExitIntro();
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void start() override;
    void StartState() override;
    eng::Routine PlayStep(int step) override;
    void SettleLastStep() override {}
    void Finish() override;
    void FinishNow() override;
    eng::Routine Closing() override;

  private:
    eng::Routine PlayAnimation1();
    eng::Routine PlayAnimation2();
    eng::Routine PlayAnimation3();
    eng::Routine Blink(const eng::Ref<eng::Image>& ship);
    void FadeOut();
    bool exited = false;
};

// The planet's scale on page 6 for a screen of that height-to-width ratio.
float Page6PlanetScale(float ratio);
