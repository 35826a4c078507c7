// The stand-in video: about five seconds of playing tips painted with the art kit, a countdown
// and a close button. Played to the end it earns the reward; closed early it does not.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "game/common/PopupDelegate.h"

class RewardVideoScreen : public eng::Behaviour<RewardVideoScreen> {
  public:
    static constexpr float duration = 5;

    std::vector<eng::Ref<eng::Object>> panels;  // one tip each, shown in turn
    eng::Ref<eng::Text> countdownText;
    eng::Ref<eng::Object> closeButton;
    eng::Ref<eng::Object> progressBar;
    float elapsed = 0;
    bool rewarded = false;
    std::function<void()> onStarted, onRewarded, onClosed;
    popupOnDelegate belowBack;  // the back key closes the video, as its button does

    // The close button: ends the video now, rewarded or not.
    void Close();
    void remap_refs(const eng::CloneMap& map) override {
        for (auto& p : panels) {
            map.remap(p);
        }
        map.remap(countdownText);
        map.remap(closeButton);
        map.remap(progressBar);
    }

  protected:
    // The game's time stands still while the video shows (the video runs on real time): the
    // offer does not walk on and its clock does not count.
    void on_enable() override;
    void on_disable() override { GiveTimeBack(); }
    void start() override;
    void update() override;

  private:
    void ShowPanel(std::size_t index);
    void GiveTimeBack();
    bool closed_ = false;
    bool holdsTime_ = false;
    float gameTimeScale_ = 1;
};

namespace eng {
class World;
}
// Builds the video's screen over the current scene; it starts playing on its first frame.
RewardVideoScreen& OpenRewardVideo(eng::World& world);
