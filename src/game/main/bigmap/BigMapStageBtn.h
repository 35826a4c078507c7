// A big-map button of the chapter stage list: the clear picture once the map is complete,
// otherwise the zone size and how many zones are done; a tap opens the board out of it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "logic/MapData.h"

class BigMapStageSetting;

class BigMapStageBtn : public eng::Behaviour<BigMapStageBtn> {
  public:
    int stageNum = 0;
    eng::Ref<eng::Object> nameBoard;
    eng::Ref<eng::Text> imageName;
    eng::Ref<eng::Image> btnImg;
    eng::Ref<eng::Image> mapSizeImg;
    MapData mapData;
    std::string mapKey;
    eng::Ref<BigMapStageSetting> bigMapStageSetting;

    void BtnSetting(const std::string& key);
    void OnClick();

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    // Set up each time it is shown, with the progress of that moment (once the catalogs are
    // read: the first scene is built before that).
    void on_enable() override;
    void start() override { on_enable(); }
};
