// The loading screen of the first start: the seven letters of "LOADING" jumping in a wave.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class LoadingObj : public eng::Behaviour<LoadingObj> {
  public:
    eng::Ref<eng::Object> img_L, img_O, img_A, img_D, img_I, img_N, img_G;

    void LoadingAniStart();
    void CloseLoadingImg();
    void remap_refs(const eng::CloneMap& map) override {
        for (auto* r : {&img_L, &img_O, &img_A, &img_D, &img_I, &img_N, &img_G}) {
            map.remap(*r);
        }
    }

  protected:
    void on_enable() override;
};
