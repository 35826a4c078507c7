// The panel that holds every big map's story event and plays one: full-screen after the last
// zone, as a small preview inside the replay popup, and full-screen again as a replay.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"

class BigMapClearEvent;
class BigMapStageSetting;
class ReplayPopup;

class BigMapClearEventPanel : public eng::Behaviour<BigMapClearEventPanel> {
  public:
    // The small form inside the replay popup.
    static constexpr float kPreviewScale = 0.42f;
    static constexpr float kPreviewY = 100;

    std::vector<eng::Ref<BigMapClearEvent>> bigMapClearEventSet;
    eng::Ref<eng::Object> notCompletedObj;
    eng::Ref<eng::Image> myImg;
    eng::Ref<eng::Object> myRect;
    bool clearEventEnd = false;
    eng::Ref<BigMapStageSetting> bigMapStageSetting;
    eng::Ref<ReplayPopup> replayPopup;
    bool isReplayPanel = false;
    std::string curReplayStage;

    void AllObjectSetActiveFalse();
    // Starts the completion event after the last zone (the ClearAnimation routine).
    void StartClearAnimation();
    void CloseClearEventPopup();
    void ReplayClearAnimationStart(const std::string& animationStage);
    void ExitReplayEventPopup();
    void ReplayPopUpOn();
    // The preview of a big map; returns its story text (empty when no event belongs to it).
    std::string ClearReplayImageSet(const std::string& mapKey);
    void NotClearReplayImageSet();

    // The event shown now (active), or null.
    BigMapClearEvent* ShownEvent() const;

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void on_enable() override;
    void update() override;

  private:
    eng::Routine ClearAnimation();
    eng::Routine ReplayRoutine();
    void CurStageEventStart(const std::string& mapKey);
    void BackdropTouches(bool on);
    eng::RoutineHandle running;
};
