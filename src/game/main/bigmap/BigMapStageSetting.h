// The big-map board: the 5 x 5 grid of zone buttons over a big map (2 x 2 for the tutorial map
// "10001"), revealing each cleared zone's part of the picture, and completing the map.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Widgets.h"
#include "game/common/PopupDelegate.h"
#include "logic/MapData.h"

class BigMapClearEventPanel;

class BigMapStageSetting : public eng::Behaviour<BigMapStageSetting> {
  public:
    static constexpr int kGridButtons = 25;
    static constexpr const char* kTutorialMap = "10001";
    // A grid line is this many UI units times 1 / screen height: 2 pixels on a portrait screen.
    static constexpr float kLinePixelsTimesHeight = 3840;

    std::string key;
    MapData mapData;
    // Entries 0..24: the 5 x 5 grid (entry = zone index); 25..28: zones 1, 2, 6, 7 of "10001".
    std::vector<eng::Ref<eng::Object>> bigMapBtnSet;
    eng::Ref<eng::Text> mapName;
    eng::SpritePtr nonClearBtnImg, nonClearBtnTouchImg, disableBtnImg;
    std::vector<eng::Ref<eng::Object>> heightLineSet, widthLineSet;
    eng::Ref<eng::Object> myParentObj;
    eng::Ref<eng::Object> callObj;
    std::vector<eng::Ref<eng::Button>> myStageBtn;
    std::vector<eng::Ref<eng::Image>> myStageBtnImg;
    eng::Ref<eng::Text> curStageClearNumText, maxStageNumText;
    eng::Ref<eng::Object> completeImg;
    eng::Ref<eng::Object> bigMapClearEventPanel;
    eng::Ref<eng::Object> Bigmap5x5Obj, Bigmap2x2Obj;
    eng::Ref<eng::Object> clearStageParticleObj;
    eng::Ref<eng::Object> tutorialClickObj;
    // The stage list's pointer at the first big-map button, hidden when "10001" opens.
    eng::Ref<eng::Object> bigMapStageTutorialObj;

    // The stage list's close (installed in the back-key slot when the board closes) and the main
    // screen's way into the game scene (releases the held load): set by whoever holds them.
    popupOnDelegate stageMenuOff;
    std::function<void(const std::string& key, int zone)> goGameScene;

    void BigMapSettingStart(const std::string& _key);
    void ClearBigMapSetting(int bigMapSize);
    void NonClearBigMapSetting(int bigMapSize);
    void ClearButtonSetting(int btnNum);
    void DisableButtonSetting(int btnNum);
    void NonClearButtonSetting(int btnNum);
    void LineSizeSet();
    void MapObjReset();
    void MapClearEvent();
    void OnClick(int num);
    void OpenBigMapPanel(eng::Object* _callObj);
    void CloseBigMapPanel();

    // Button entry of a zone index on this board, and the zone index of an entry.
    static int EntryOfZone(const std::string& mapKey, int zoneIndex);
    static int ZoneOfEntry(int entry);

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void awake() override;
    void on_enable() override;

  private:
    void NameShown();
    std::vector<eng::Ref<eng::Object>> AllLines() const;
};
