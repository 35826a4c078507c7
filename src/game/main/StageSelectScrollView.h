// The paged view of a chapter's normal pictures: twelve stage buttons to a page, only the
// current page active, the page kept under "ChNNormalScrollPos".
#pragma once

#include <vector>

#include "game/main/ScrollSnap.h"

class StageSelectScrollView : public eng::Behaviour<StageSelectScrollView, ScrollSnap> {
  public:
    std::vector<eng::Ref<eng::Object>> childObjSet;

    void ChildObjSetting();
    void ChangeBulletsInfo(int currentScreen) override;
    void SavePlayerPref() {}

  protected:
    void start() override;
};
