// The coin counter of the game scene: four rolling digits and a floating label with the change.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Texture.h"

class CoinViewObj : public eng::Behaviour<CoinViewObj> {
  public:
    static constexpr float rollDistance = 27;

    std::array<eng::Ref<eng::Object>, 4> numRectSet;  // units, tens, hundreds, thousands
    std::array<eng::Ref<eng::Image>, 4> numImgSet;
    std::array<eng::SpritePtr, 10> numSprSet;
    eng::Ref<eng::Object> coinAnimationObj;  // may be absent: then no label is shown
    eng::Ref<eng::Text> coinAnimationText;
    eng::Ref<eng::CanvasGroup> coinAnimationCanvasGroup;
    int curCoinNum = 0;
    std::array<int, 4> numSet{0, 0, 0, 0};

    // The counter's first display: rolls from 0 to the stored balance without the label.
    void Init();
    void SettingCoinNum(int nextCoinNum);
    void GetCoinAnimationPlay(const std::string& getCoinNum);

    void remap_refs(const eng::CloneMap& map) override {
        for (auto& r : numRectSet) {
            map.remap(r);
        }
        for (auto& r : numImgSet) {
            map.remap(r);
        }
        map.remap(coinAnimationObj);
        map.remap(coinAnimationText);
        map.remap(coinAnimationCanvasGroup);
    }
};
