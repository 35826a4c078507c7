// The reward for a completed page: the gift box shakes and opens, the new object shows in its
// lights, flies to its place on the planet, and the planet's group pops in.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Texture.h"

class MainManager;

class GetNewObjPanel : public eng::Behaviour<GetNewObjPanel> {
  public:
    eng::Ref<MainManager> mainManager;
    eng::Ref<eng::Object> myRect;
    eng::Ref<eng::Image> myImg;
    eng::Ref<eng::Object> giftBoxRect;
    eng::Ref<eng::Image> giftBoxImg;
    std::vector<eng::SpritePtr> giftBoxAnimationSprSet;
    eng::Ref<eng::Object> getNewItemSetRect;
    eng::Ref<eng::Image> whiteLightImg;
    eng::Ref<eng::Object> yellowLightRect;
    eng::Ref<eng::Image> newObjImg;
    eng::Ref<eng::Object> newObjRect;
    eng::Ref<eng::ParticleBurst> getNewItemParticle;
    int curChapter = 0;
    int newObjNum = 0;
    eng::Ref<eng::Object> ratePopupObj;
    // What the sequence is doing now, for the driver: "box", "open", "fly", "pop", "done".
    const char* step = "done";

    eng::Routine GetNewItemAnimation();
    // Fills the back-key slot so that the back key is ignored during the reward.
    void ClosePopup() {}

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void on_enable() override;
};
