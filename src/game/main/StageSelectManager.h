// The chapter stage list: slides up over the main screen, shows the chapter's normal pictures
// (paged) or its big maps, remembers the view per chapter, and closes with the back key.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "game/common/PopupDelegate.h"
#include "logic/PrefKeys.h"

class StageSelectManager : public eng::Behaviour<StageSelectManager> {
  public:
    eng::Ref<eng::Image> myImage;
    // The chapter's title, drawn as text in the player's language.
    eng::Ref<eng::Text> planetNameTitleImg;
    eng::Ref<eng::Image> curSelectedStageModeBtnImg;
    std::array<eng::SpritePtr, 2> curSelectedStageBtnSprSet;
    eng::Ref<eng::Object> stageMenuRect;
    // The sliding part's anchored y when hidden and when shown (UI units of our canvas).
    static constexpr float hiddenY = -1700;
    static constexpr float shownY = -170;
    std::vector<eng::Ref<eng::Object>> normalStageSelectView;
    std::vector<eng::Ref<eng::Object>> bigMapStageSelectView;
    int onBigMapStageView = 0;
    std::string playerPrefDataSpr = PrefKey::BigMapViewPrefix;
    std::string getPlayerPrefDataStr;
    eng::Ref<eng::Object> BigMapPanel;
    eng::Ref<eng::Object> replayBtnObj;
    eng::Ref<eng::Object> replayPopupObj;
    bool isFirstStart = true;
    eng::Ref<eng::Button> myBtn;
    // The main-screen tutorial; while there is none, its step is skipped.
    eng::Ref<eng::Object> tutorialManager;
    std::function<void()> Tutorial2Start;
    eng::Ref<eng::Object> bigMapTutorialObj;
    eng::Ref<eng::Object> bigMapStageTutorialObj;
    // The two mode buttons, lit by the view shown.
    std::array<eng::Ref<eng::Image>, 2> modeBtnImg;

    void StageMenuOn();
    void StageMenuOff();
    void ChangeStageView();
    void ChangeStageModeBtn(int onBigMap);
    void ReplayPopupOnBtn();
    void BtnClickSoundPlay();
    void ViewSizeCheck();
    // A big-map button's tap: opens that big map's board out of the button.
    void BigMapStageOn(const std::string& mapKey);
    // Turns the normal view of a chapter to a page, whether or not its pager has started yet.
    void TurnNormalPage(int chapter, int page);
    // Whether the list is open (shown or sliding in), for the driver.
    bool IsOpen() const { return open_; }

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void on_enable() override;
    void start() override;

  private:
    // Fits the chapter title into the room its row leaves: its own box, narrowed so that it
    // clears the close button, the big-map view's replay button and the mode buttons.
    void FitTitle();

    bool open_ = false;
    BackKeyHold backKey;  // what the back key did before the list opened
    // The title's box as the scene lays it out (centre x, width), taken at the first fit.
    float titleX_ = 0;
    float titleWidth_ = 0;
};
