// The coin counter: shows the player's coin balance.
#pragma once

#include "engine/Component.h"
#include "engine/Graphic.h"

class CoinViewObj : public eng::Behaviour<CoinViewObj> {
  public:
    eng::Ref<eng::Text> coinText;
    int curCoin = 0;

    void SettingCoinNum(int coin);
    void remap_refs(const eng::CloneMap& map) override { map.remap(coinText); }
};
