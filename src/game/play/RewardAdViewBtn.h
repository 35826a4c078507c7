// The reward offer: a small figure carrying a present walks across the top of the board and
// back; tapping it shows a rewarded video, and a finished video opens the present.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

class RewardAdViewBtn : public eng::Behaviour<RewardAdViewBtn> {
  public:
    static constexpr float walkSeconds = 15;

    eng::Ref<eng::Object> btnRect, adObjRect, catObjRect, catsArmRect, presentObjRect;
    eng::Ref<eng::Object> presentBoomObj;
    eng::Ref<eng::Image> presentBoomImg;
    std::vector<eng::SpritePtr> boomSprSet;
    std::vector<eng::Ref<eng::Object>> coinEventObjSet;
    eng::Ref<eng::Button> myBtn;
    bool isLeft = false;
    bool paying = false;  // the reward event runs

    void GetRewardEvent();
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void on_enable() override;

  private:
    eng::Routine RewardEventRoutine();
    void WaveArm(float degrees);
    void ReturnLeg();
};
