// The big-map screens of the main scene: the board, the completion event over it and the replay
// popup with its own event panel, opened from the chapter stage list's big-map view.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/common/PopupDelegate.h"

namespace eng {
class World;
class Object;
}  // namespace eng
class BigMapStageSetting;
class BigMapClearEventPanel;
class ReplayPopup;

// Holds the screens for the driver and for whoever opens them; lives on an always-active child
// of the canvas.
class BigMapScreens : public eng::Behaviour<BigMapScreens> {
  public:
    eng::Ref<eng::Object> view;  // what holds the big-map buttons: the stage list
    eng::Ref<eng::Object> viewReplayBtn, viewCloseBtn;
    eng::Ref<BigMapStageSetting> board;
    eng::Ref<eng::Object> boardPanel;
    eng::Ref<eng::Object> closeBtn;
    eng::Ref<BigMapClearEventPanel> eventPanel;
    eng::Ref<ReplayPopup> replay;
    eng::Ref<BigMapClearEventPanel> replayPanel;
    eng::Ref<eng::Object> replayCloseBtn, autoPlayBtn;
    // Builds what needs the catalogs (read when the data controller first runs).
    std::function<void()> lateBuild;
    // Open the chapter stage list in its big-map view for a chapter, and close it.
    std::function<void(int chapter)> showList;
    std::function<void()> hideList;

    // Shows the twelve big-map buttons of a chapter (0..3): the list in its big-map view.
    void ShowView(int chapter);
    void HideView();
    // The back-key action of the list: closes it.
    popupOnDelegate ViewClose();
    void ShowReplay();

  protected:
    void start() override;
};

namespace tessera {

// Builds every big-map screen into the main scene's canvas; a zone's button calls `goGameScene`,
// which enters the game scene with the zone chosen.
BigMapScreens& BuildBigMapUi(eng::World& world, eng::Object& canvas,
                             std::function<void()> goGameScene);

// Makes an existing card (with a "Name" text child) the big-map button of a map key: its
// picture (or plate and zone count) goes on it, and a tap on it opens `board`.
void AttachBigMapStageBtn(eng::World& world, eng::Object& card, const std::string& key,
                          BigMapStageSetting& board);
// The round button with the replay icon that opens the replay popup.
eng::Object& BuildReplayPopupOnBtn(eng::Object& parent, eng::Vec2 pos,
                                   std::function<void()> onClick);

}  // namespace tessera
