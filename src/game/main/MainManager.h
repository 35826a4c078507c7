// The main screen's controller: its start routine, the progress counts and planet objects,
// the reward for a completed page, achievements, the counters of the chapter in front, the
// held load of the game scene, and the back key (the slot, or press twice to quit).
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Scenes.h"

class GetNewObjPanel;
class PlanetScaleSetting;

class MainManager : public eng::Behaviour<MainManager> {
  public:
    eng::Ref<eng::Object> stageSelectPanel;
    eng::Ref<eng::Object> introPanel;
    eng::Ref<eng::Object> getNewObjEventPanel;
    eng::Ref<GetNewObjPanel> getNewObjPanel;
    std::vector<eng::Ref<PlanetScaleSetting>> planetObjSetting;
    std::vector<int> curNormalStageClearNum;
    std::vector<int> curBigMapStageClearNum;
    eng::Ref<eng::Text> normalClearNumCheckText, bigMapClearNumCheckText;
    std::shared_ptr<eng::SceneLoad> mySceneOperation;
    // The first-start panel: shown on the very first start; none until it is built.
    eng::Ref<eng::Object> firstStartLoadingPanel;
    eng::Ref<eng::Object> clearStageParticleObj;
    eng::Ref<eng::Object> tutorialManagerObj;
    bool exitReady = false;
    eng::Ref<eng::Object> finishObj;

    void SaveStageClearNum();
    eng::Routine CheckGetNewObject(int chapterNum);
    void AchivementSetting();
    void StageSelectPanelOnBtn();
    void ChangeClearNumText();
    void GoGameSceneButton();
    void GoIntroSceneButton();
    void AchievementPanelOn();
    // "My pictures" over the main screen; a picture chosen there is played as a list's stage.
    void ShelfPanelOn();
    void BtnSoundPlay();
    eng::Routine FinishAni();

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void start() override;
    void update() override;
    // The drag threshold belongs to this screen's input; other scenes keep their own.
    void on_destroy() override;

  private:
    eng::Routine StartRoutine();
    float otherDragThreshold_ = -1;
};
