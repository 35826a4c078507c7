// The long-lived data controller: the content catalogs, the progress record, the state carried
// from one scene to the next, and the back-key slot.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/PopupDelegate.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "engine/Texture.h"

class DataBase : public Singleton<DataBase> {
  public:
    static constexpr int maxChapter = 4;
    static constexpr int startCoin = 20;
    static constexpr int adViewCoin = 3;

    // Per chapter, the ordered map keys of its normal pictures and big maps.
    struct ChapterMapKeySet {
        std::vector<std::string> normalMapKeySet;
        std::vector<std::string> bigMapKeySet;
    };

    std::optional<std::string> data;

    int curChapter = 0;
    int curStageNum = 1;
    std::string curStage = "1001";
    bool returnMain = false;
    bool playIntro = false;
    int bigMapZoneNum = 0;
    eng::TexturePtr normalMapAtlas, bigMapAtlas;
    std::array<ChapterMapKeySet, 4> mapKeySet;
    int rewardAdObjShowTime = 0;
    int curRewardAdObjShowTime = 0;
    int showAdViewObjMaxNum = 30;
    popupOnDelegate pupUpDelegate;
    bool stageClr = false;
    bool testMode = false;
    bool gameSkipMode = false;
    std::array<float, 3> bigMapStartPosSave{0, 0, 0};
    std::vector<int> prevNormalStageClearNum, prevBigMapStageClearNum;

    eng::Routine Start();

  protected:
    void start() override { start_routine(Start()); }
};
