// The replay popup: a strip of twelve buttons for the current chapter's big maps, a preview of
// the selected map's event with its story line, swiping, a slideshow, and the full replay.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Widgets.h"
#include "game/common/PopupDelegate.h"

class BigMapClearEventPanel;
class ReplayBtn;

class ReplayPopup : public eng::Behaviour<ReplayPopup> {
  public:
    static constexpr int kButtons = 12;
    static constexpr float kSlideSeconds = 5;

    eng::Ref<eng::Object> bigMapReplayViewPanel;
    eng::Ref<BigMapClearEventPanel> bigMapClearEventPanel;
    eng::Ref<eng::Object> BtnSetScrollView;
    eng::Ref<eng::Object> AutoMaxViewPosition, AutoMinViewPosition;
    std::vector<eng::Ref<ReplayBtn>> replayBtnSet;
    eng::RoutineHandle AutoPlayAnimationRoutine;
    eng::Ref<eng::Image> autoPlayBtnImg;
    eng::SpritePtr playBtnSprite, pauseBtnSprite;
    int curSelectedBtn = 0;
    bool autoPlayOn = false;

    // What a button's selection sets: the story line, the position text, the frame, the
    // replay button, and the map a tap on the preview replays (none: not complete).
    eng::Ref<eng::Text> ReplayDiscText;
    eng::Ref<eng::Text> curSelectedNumText;
    eng::Ref<eng::Object> selectFrame;
    eng::Ref<eng::Button> replayBtn;
    eng::Ref<eng::Object> touchArea;  // the ReplayDragObj over the preview
    std::optional<std::string> curSelectedStage;
    // The stage list's close, as the list wires it. Closing gives back `belowBack` instead,
    // since the popup also opens from the bare main screen, where no list is open.
    popupOnDelegate stageMenuOff;
    // What the back-key slot held when the popup opened.
    popupOnDelegate belowBack;

    void ClosePopup();
    void ShowClearEventReplay();
    void AutoPlayOn();
    void DragImageSetting(bool isNext);
    void RestartAutoPlay();
    void ShowReplayText(const std::string& text);

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void on_enable() override;

  private:
    eng::Routine AutoPlayRoutine();
    void ScrollStrip(eng::Vec2 to);
};
