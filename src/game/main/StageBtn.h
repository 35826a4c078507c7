// One stage button of the list: the cleared picture with its name, or the board-size plate;
// a tap chooses the stage and lets the held game scene in.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "logic/MapData.h"

class MainManager;

class StageBtn : public eng::Behaviour<StageBtn> {
  public:
    enum class STAGESETTING { None = 0, NonClear = 1, Clear = 2 };

    std::string stageNum;
    eng::Ref<eng::Object> nameBoard;
    eng::Ref<eng::Text> imageName;
    eng::Ref<eng::Image> mapSizeImg;
    eng::Ref<eng::Image> clrImg;
    std::optional<MapData> mapData;
    std::string mapKey;
    STAGESETTING stageSetting = STAGESETTING::None;
    eng::Ref<MainManager> mainManager;

    void BtnSetting(const std::string& key);
    void BtnSettingStart() { BtnSetting(stageNum); }
    void OnClick();

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    // Set up when it first runs: the catalogs are read by then.
    void start() override { BtnSetting(stageNum); }
};
